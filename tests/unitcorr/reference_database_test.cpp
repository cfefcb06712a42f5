// The layer-database stages on the database the system's own export makes: sample-field wells
// loaded as old wells (LA1Click, then N15Click, which writes their unit windows), copies and odd
// entries beside them, the candidate list file of the searches, and the three stages with one
// of the exported wells as the new well.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "field/model.h"
#include "field/output.h"
#include "platform/core/rtl/gbk.h"
#include "platform/core/rtl/paths.h"
#include "support/temp_drives.h"
#include "unitcorr/loaded_pair.h"
#include "unitcorr/reference_window_file.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUnitFolder = "D:\\Tessmark\\测井数据及分层数据库\\沉积单元数据库\\";
constexpr const char* kNewWell = "N8-2-24";
constexpr const char* kOldWell = "N8-2-25";
const std::vector<std::string> kExported = {"N8-2-24", "N8-2-25", "N8-2-21", "N8-1-24", "N8-3-23", "N8-5-25"};

class ReferenceDatabase : public testing::Test {
protected:
    static void SetUpTestSuite() {
        drives = new testsupport::TempDrives;
        fld = new field::Field(field::BuildField(2018));
        field::WriteField(*fld);
        testapp::MainWindow w;
        ui::headless::ScriptedDialogs dialogs;
        for (const std::string& name : kExported) {
            dialogs.QueueOpen(LaPath(name));
            ASSERT_TRUE(ui::RunHandler([&] { w.form->LA1Click(); }));
            dialogs.QueueOpen(rtl::HostPath(std::string(field::kNeighbourCurveFolder) + field::kUnitTableName));
            ASSERT_TRUE(ui::RunHandler([&] { w.form->N15Click(); }));
        }
        // Beside the exports in S11 and S12: junk, an empty file, a folder and a dangling
        // symlink; in S11 also copies under a GBK and a mixed-case name.
        for (const char* label : {"S11", "S12"}) {
            const fs::path folder = Host(label);
            testsupport::WriteBytes(folder / "n8-2-2junk.dat", "not a window\r\n");
            testsupport::WriteBytes(folder / "n8-2-empty.dat", "");
            fs::create_directories(folder / "n8-2-folder");
            fs::create_symlink(folder / "gone.dat", folder / "n8-2-24link.dat");
        }
        const fs::path s11 = Host("S11");
        fs::copy_file(s11 / "n8-2-24S11.dat", s11 / "王n8-2-24S11.dat");
        fs::copy_file(s11 / "n8-2-24S11.dat", s11 / "N8-2-26S11.DAT");
        // JCJC: nineteen copies make 25 files for the new well's prefixes.
        const fs::path jc = Host("JCJC");
        for (int k = 0; k < 19; ++k)
            fs::copy_file(jc / "n8-5-25JCJC.dat", jc / ("n8-9-" + std::to_string(10 + k) + "JCJC.dat"));
    }
    static void TearDownTestSuite() {
        delete fld;
        delete drives;
    }

    static std::string LaPath(const std::string& name) {
        return rtl::HostPath(std::string(field::kNeighbourCurveFolder) + fld->wells[fld->FindWell(name)].FileStem() + ".la");
    }
    static fs::path Host(const std::string& label) { return rtl::HostPath(kUnitFolder + label); }
    static std::string ListFile() { return testsupport::ReadBytes(drives->Root() / "d/001.txt"); }
    static std::string ListBytes(const std::string& label, const std::vector<std::string>& names) {
        std::string bytes;
        for (const std::string& n : names) bytes += rtl::Utf8ToGbk(kUnitFolder + label + "\\" + n) + "\r\n";
        return bytes;
    }

    // The old well N8-2-25 and the new well, with the command's parameters, the old well's
    // window frames and marker indices.
    void LoadWells() {
        dialogs.QueueOpen(LaPath(kOldWell));
        ASSERT_TRUE(ui::RunHandler([&] { f.LA1Click(); }));
        dialogs.QueueOpen(rtl::HostPath(std::string(field::kNeighbourCurveFolder) + field::kUnitTableName));
        ASSERT_TRUE(ui::RunHandler([&] { f.N15Click(); }));
        dialogs.QueueOpen(LaPath(kNewWell));
        ASSERT_TRUE(ui::RunHandler([&] { f.LA2Click(); }));
        unitcorrtest::PrepareLoadedPair(f);
    }
    // The new well's top of old unit i, from the field.
    float TrueTop(int i) const {
        const field::Well& well = fld->wells[fld->FindWell(kNewWell)];
        return static_cast<float>(well.tops[fld->FindUnit(f.OldLayerNames[i])]);
    }
    // Every unit's results at its true top but unit i's, which starts at `start`.
    void TrueTopsBut(int i, float start) {
        for (int k = 0; k < f.OldLayerCount; ++k) f.CandidateTops[k] = f.AcceptedTops[k] = f.FinalTops[k] = TrueTop(k);
        f.CandidateTops[i] = f.AcceptedTops[i] = f.FinalTops[i] = start;
    }

    static testsupport::TempDrives* drives;
    static field::Field* fld;
    ui::headless::ScriptedDialogs dialogs;
    testapp::MainWindow w;
    TForm1Data& f = *w.form;
};

testsupport::TempDrives* ReferenceDatabase::drives = nullptr;
field::Field* ReferenceDatabase::fld = nullptr;

TEST_F(ReferenceDatabase, ListFileOfEachSearch) {
    struct Case {
        const char* laName;
        std::string label;
        std::vector<std::string> names;
    };
    const std::vector<std::string> all = {"n8-1-24S11.dat", "n8-2-21S11.dat", "n8-2-24link.dat", "n8-2-24S11.dat",
                                          "n8-2-25S11.dat", "N8-2-26S11.DAT", "n8-2-2junk.dat",  "n8-2-empty.dat",
                                          "n8-2-folder",    "n8-3-23S11.dat", "n8-5-25S11.dat",  "王n8-2-24S11.dat"};
    const Case cases[] = {
        // "n8-2-2", "n8-2-", "n8-", then "n" and "n8" find nothing new; 王 is no match.
        {"N8-2-24.la", "S11",
         {"n8-2-21S11.dat", "n8-2-24link.dat", "n8-2-24S11.dat", "n8-2-25S11.dat", "N8-2-26S11.DAT", "n8-2-2junk.dat",
          "n8-2-empty.dat", "n8-2-folder", "n8-1-24S11.dat", "n8-3-23S11.dat", "n8-5-25S11.dat"}},
        // "w1", "w", "", "", "w1": every entry in the listing's order.
        {"W12.la", "S11", all},
        // "王" and its lead byte alone: the GBK copy first.
        {"王1.la", "S11", {"王n8-2-24S11.dat", "n8-1-24S11.dat", "n8-2-21S11.dat", "n8-2-24link.dat", "n8-2-24S11.dat",
                           "n8-2-25S11.dat", "N8-2-26S11.DAT", "n8-2-2junk.dat", "n8-2-empty.dat", "n8-2-folder",
                           "n8-3-23S11.dat", "n8-5-25S11.dat"}},
        {"N8-2-24.la", "NOPE", {}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> paths = f.ReferenceFileSearch(c.label, 2, c.laName);
        ASSERT_EQ(paths.size(), c.names.size()) << c.laName;
        for (std::size_t k = 0; k < paths.size(); ++k) EXPECT_EQ(paths[k], kUnitFolder + c.label + "\\" + c.names[k]);
        EXPECT_EQ(ListFile(), ListBytes(c.label, c.names)) << c.laName;
    }
    // 25 matches: all written, 20 counted by the re-match.
    EXPECT_EQ(f.ReferenceFileSearch("JCJC", 2, "N8-2-24.la").size(), 25u);
    int lines = 0;
    for (const char ch : ListFile()) lines += ch == '\n';
    EXPECT_EQ(lines, 25);
}

TEST_F(ReferenceDatabase, OddEntriesCountByEachStagesRule) {
    LoadWells();
    auto& s = f.UnitMatch;
    ASSERT_EQ(f.OldLayerNames[0], "S11");
    ASSERT_EQ(f.OldLayerNames[1], "S12");
    // S12: six exports and four entries that do not open. The vote tries all ten, the re-match
    // counts the six it reads.
    TrueTopsBut(1, TrueTop(1));
    s.SearchStartDepth[1] = TrueTop(0);
    f.ReSearchIndex = 1;
    f.VoteUnitFromNeighbourReferences();
    EXPECT_EQ(s.ReferenceFileCount, 10);
    TrueTopsBut(1, TrueTop(0) - 1.0f);
    f.RematchUnitFromNeighbourReferences();
    EXPECT_EQ(s.ReferenceFileCount, 6);
    EXPECT_EQ(f.CandidateCounts[1], 10);
    // S11: eleven paths, so up to eleven files; the seven that open are read, the last in the
    // list's order last.
    f.ReSearchIndex = 0;
    f.MatchMarkerFromNeighbourReferences();
    const auto last = unitcorr::ReadReferenceWindowFile(rtl::HostPath(std::string(kUnitFolder) + "S11\\n8-5-25S11.dat"));
    ASSERT_TRUE(last);
    EXPECT_EQ(s.WindowFileStart[0], last->Start);
    EXPECT_EQ(s.WindowFileEnd[0], last->End);
    EXPECT_EQ(s.ReferenceSampleCount[0], last->SampleCount);
}

TEST_F(ReferenceDatabase, StagesFindTheNewWellsTops) {
    LoadWells();
    auto& s = f.UnitMatch;
    // The vote of every unit, from the true top of the unit above.
    int voted = 0, votedClose = 0;
    for (int i = 1; i < f.OldLayerCount; ++i) {
        TrueTopsBut(i, 0);
        s.SearchStartDepth[i] = TrueTop(i - 1);
        f.ReSearchIndex = i;
        f.VoteUnitFromNeighbourReferences();
        ++voted;
        votedClose += std::fabs(f.FinalTops[i] - TrueTop(i)) < 0.1f;
    }
    // The re-match of every unit but the last, from a candidate above the unit above.
    int rematched = 0, accepted = 0, acceptedClose = 0, acceptedNear = 0;
    for (int i = 1; i + 1 < f.OldLayerCount; ++i) {
        TrueTopsBut(i, TrueTop(i - 1) - 1.0f);
        s.BelowMarkerNewTop[i] = TrueTop(i + 1);
        s.BelowMarkerOldDistance[i] = f.OldTopsCopy[i + 1] - f.OldTopsCopy[i];
        f.ReSearchIndex = i;
        f.RematchUnitFromNeighbourReferences();
        ++rematched;
        if (f.MatchFlag != 3) continue;
        ++accepted;
        acceptedClose += std::fabs(f.FinalTops[i] - TrueTop(i)) < 0.1f;
        acceptedNear += std::fabs(f.FinalTops[i] - TrueTop(i)) < 0.3f;
    }
    // The six marker matches in the command's order, each from nothing.
    int markers = 0, markersClose = 0;
    TrueTopsBut(0, TrueTop(0));
    for (const int m : {s.JcIndex, s.S11Index, s.S37Index, s.P27aIndex, s.G110bIndex, s.G120Index}) {
        f.CandidateTops[m] = f.AcceptedTops[m] = 0;
        f.ReSearchIndex = m;
        f.MatchMarkerFromNeighbourReferences();
        s.KernelColumn = 5;
        ++markers;
        markersClose += std::fabs(f.AcceptedTops[m] - TrueTop(m)) < 0.1f;
    }
    RecordProperty("voted", voted);
    RecordProperty("voted_within_0.1m", votedClose);
    RecordProperty("rematched", rematched);
    RecordProperty("rematch_accepted", accepted);
    RecordProperty("accepted_within_0.1m", acceptedClose);
    RecordProperty("accepted_within_0.3m", acceptedNear);
    RecordProperty("markers_within_0.1m", markersClose);
    EXPECT_GE(voted, 50);
    EXPECT_GE(votedClose * 10, voted * 8);
    EXPECT_GE(accepted * 2, rematched);
    EXPECT_GE(acceptedClose * 2, accepted);
    EXPECT_GE(acceptedNear * 4, accepted * 3);
    EXPECT_EQ(markersClose, markers);
}

}  // namespace
