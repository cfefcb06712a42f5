// Table saves whose file cannot be written: each shows one error naming the file, and the file
// that was there before stays byte for byte, with nothing left beside it. The cases are a folder
// where the file should be, a read-only folder and a write that fails half-way, for each save:
// N16Click's small-layer table, the dialog save's unit table and small-layer result table, and
// the fixed unit save.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "support/in_child.h"
#include "support/dbf_bytes.h"
#include "support/temp_drives.h"

namespace {

namespace fs = std::filesystem;

struct Save {
    const char* name;
    // The file the save writes, relative to the drives root, and how the error names it.
    const char* relative;
    const char* named;  // empty: the host path
    // Sets up the window and the dialog answers, then runs the command as the event loop does.
    std::function<void(TForm1Data&, ui::headless::ScriptedDialogs&, const std::string& host)> arrange;
    std::function<void(TForm1Data&)> command;
};

void AskFor(ui::headless::ScriptedDialogs& dialogs, const std::string& host) { dialogs.QueueSave(host); }

const Save kSaves[] = {
    {"SmallLayerTable", "d/out/layers.dbf", "",
     [](TForm1Data& f, ui::headless::ScriptedDialogs& d, const std::string& host) {
         f.ResultCount = 2;
         AskFor(d, host);
     },
     [](TForm1Data& f) { f.N16Click(); }},
    {"UnitTable", "d/out/units.dbf", "",
     [](TForm1Data& f, ui::headless::ScriptedDialogs& d, const std::string& host) {
         f.SaveUnitList.Yczmc[0] = "S1";
         SaveKind = 2;
         AskFor(d, host);
     },
     [](TForm1Data& f) { f.N22Click(); }},
    {"SmallLayerResultTable", "d/out/result.dbf", "",
     [](TForm1Data& f, ui::headless::ScriptedDialogs& d, const std::string& host) {
         SmallLayerTablePath = (fs::path(host).parent_path().parent_path() / "source.dbf").string();
         testsupport::WriteBytes(SmallLayerTablePath,
                                 testsupport::DbfBytes(testsupport::SmallLayerTableSpec(
                                     {{testsupport::SmallLayerCells("S11", "1500.00")},
                                      {testsupport::SmallLayerCells("S12", "1510.00")}})));
         SaveKind = 1;
         f.ResultNames[0] = "S11";
         f.ResultCount = 1;
         AskFor(d, host);
     },
     [](TForm1Data& f) { f.N22Click(); }},
    {"FixedUnitTable", "d/Tessmark/w9.dbf", "D:\\Tessmark\\w9.dbf",
     [](TForm1Data& f, ui::headless::ScriptedDialogs&, const std::string&) { f.NewLaFileName = "w9.la"; },
     [](TForm1Data& f) { f.AutoSaveNewWellUnits(); }},
};

class FailingTableSaves : public testing::TestWithParam<Save> {
protected:
    void SetUp() override {
        host = (drives.Root() / GetParam().relative).string();
        fs::create_directories(fs::path(host).parent_path());
        GetParam().arrange(f, dialogs, host);
    }
    std::string Named() const { return *GetParam().named ? GetParam().named : host; }
    fs::path Folder() const { return fs::path(host).parent_path(); }
    std::vector<std::string> Entries(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Runs the save as the event loop does; the errors it showed, one a line.
    std::string SaveAndReport() {
        ui::RunHandler([this] { GetParam().command(f); });
        std::string out;
        for (const std::string& e : dialogs.Errors()) out += e + "\n";
        return out;
    }
    // One error, naming the file.
    void ExpectOneErrorNamingTheFile(const std::string& errors) const {
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_NE(errors.find(Named()), std::string::npos) << errors;
    }
    void PutGoodFile() { testsupport::WriteBytes(host, kGood); }

    const std::string kGood = "a good table that must not be touched";
    testsupport::TempDrives drives;
    ui::headless::ScriptedDialogs dialogs;
    testapp::MainWindow w;
    TForm1Data& f = *w.form;
    std::string host;
};

TEST_P(FailingTableSaves, FolderWhereTheFileShouldBe) {
    fs::create_directories(fs::path(host) / "inner");
    const std::string name = fs::path(host).filename().string();
    ExpectOneErrorNamingTheFile(SaveAndReport());
    EXPECT_EQ(Entries(host), std::vector<std::string>{"inner"});
    EXPECT_EQ(Entries(Folder()), std::vector<std::string>{name});
}

// Without root's rights, so that the folder's permissions count in CI too.
TEST_P(FailingTableSaves, ReadOnlyFolderKeepsTheGoodFile) {
    PutGoodFile();
    const fs::perms open = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                           fs::perms::others_exec;
    for (fs::path p = Folder(); p != drives.Root().parent_path(); p = p.parent_path()) fs::permissions(p, open);
    fs::permissions(Folder(), open & ~fs::perms::owner_write);
    const std::string errors = testsupport::InChild([&] {
        if (!testsupport::DropRoot()) return std::string(testsupport::kCannotDropRoot);
        return SaveAndReport();
    });
    fs::permissions(Folder(), fs::perms::all);
    if (errors == testsupport::kCannotDropRoot) GTEST_SKIP() << errors;
    ExpectOneErrorNamingTheFile(errors);
    EXPECT_EQ(testsupport::ReadBytes(host), kGood);
    EXPECT_EQ(Entries(Folder()), std::vector<std::string>{fs::path(host).filename().string()});
}

// Files in the child cannot grow past 1 KiB, so the new table fails half-way.
TEST_P(FailingTableSaves, WriteFailingHalfWayKeepsTheGoodFile) {
    PutGoodFile();
    const std::string errors = testsupport::InChild([&] {
        testsupport::LimitFileSize(1024);
        return SaveAndReport();
    });
    ExpectOneErrorNamingTheFile(errors);
    EXPECT_NE(errors.find("File too large"), std::string::npos) << errors;
    EXPECT_EQ(testsupport::ReadBytes(host), kGood);
    EXPECT_EQ(Entries(Folder()), std::vector<std::string>{fs::path(host).filename().string()});
}

INSTANTIATE_TEST_SUITE_P(Saves, FailingTableSaves, testing::ValuesIn(kSaves),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
