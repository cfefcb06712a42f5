// Every way the run-time writes a file whole writes beside the target and renames: a write that
// cannot start or fails half-way leaves the previous file byte for byte, and no temporary file.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/rtl/exceptions.h"
#include "platform/core/rtl/paths.h"
#include "platform/core/rtl/stringlist.h"
#include "platform/core/rtl/textfile.h"
#include "support/in_child.h"
#include "support/temp_drives.h"

namespace {

namespace fs = std::filesystem;
using testsupport::InChild;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

const char kSource[] = "D:\\source.txt";  // what the copy writer copies

// One way of writing a file whole, reduced to plain function pointers so that the same checks can
// run over all rows of kWriters. The lambdas in that table capture nothing, which is what lets
// them convert to these pointers.
struct Writer {
    const char* name;
    // Writes `text` (no line ends) as the file at `path`; false when it failed.
    bool (*write)(const std::string& path, const std::string& text);
    // The file's bytes after a successful write.
    std::string (*bytes)(const std::string& text);
};

// GoogleTest finds this overload through the argument's namespace and prints the writer's name in
// messages instead of the raw bytes of the struct.
void PrintTo(const Writer& writer, std::ostream* os) { *os << writer.name; }

std::string Same(const std::string& text) { return text; }

// The copy row ignores its text argument and reads kSource, so the text has to be staged there
// before the call. SaveToFile is the one row whose file differs from the text: it ends the single
// line with CR LF.
const Writer kWriters[] = {
    {"TextWriter",
     [](const std::string& path, const std::string& text) {
         rtl::TextWriter w;
         if (!w.Open(path)) return false;
         w.Printf("%s", text.substr(0, 10).c_str());
         // The text is split so that Printf and Write both feed one file. The min matters for
         // short text: "new" gives substr(3), which is empty, where substr(10) would throw
         // std::out_of_range.
         w.Write(text.substr(std::min<std::size_t>(10, text.size())));
         return w.Close();
     },
     Same},
    {"WriteWholeFile", [](const std::string& path, const std::string& text) { return rtl::WriteWholeFile(path, text); },
     Same},
    {"SaveToFile",
     [](const std::string& path, const std::string& text) {
         rtl::TStringList list;
         list.Add(text);
         // This writer reports failure by exception, turned into false here. Another exception
         // type is not caught and fails the test.
         try {
             list.SaveToFile(path);
             return true;
         } catch (const rtl::EFCreateError&) {
             return false;
         }
     },
     [](const std::string& text) { return text + "\r\n"; }},
    {"CopyFile", [](const std::string& path, const std::string&) { return rtl::CopyFile(kSource, path); }, Same},
};

// Each test runs once per row of kWriters, on its own temporary drives with a good.txt already in
// d/out. Results are read through host paths from At, so the checks do not rely on the drive path
// handling that the writers use.
class WriteBesideThenRename : public ::testing::TestWithParam<Writer> {
protected:
    void SetUp() override {
        fs::create_directories(At("d/out"));
        WriteBytes(At("d/out/good.txt"), kGood);
    }
    fs::path At(const std::string& relative) const { return drives.Root() / relative; }
    // Writes `text` through the writer under test, the copy's source first.
    void Stage(const std::string& text) const { WriteBytes(At("d/source.txt"), text); }
    bool Write(const std::string& path, const std::string& text) const {
        Stage(text);
        return GetParam().write(path, text);
    }
    // Directory iteration has no fixed order, hence the sort. Hidden names are included, so a
    // leftover temporary file would show up whatever it is called.
    std::vector<std::string> Entries(const std::string& relative) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(At(relative))) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    const std::string kGood = "the previous good file\r\nline 2\r\n";
    const std::string kLong = std::string(100000, 'n');
    testsupport::TempDrives drives;
};

TEST_P(WriteBesideThenRename, ReplacesTheWholeFile) {
    // The path differs from good.txt in case only. The folder listing below shows that the
    // existing file was replaced and no GOOD.TXT was added next to it.
    ASSERT_TRUE(Write("D:\\OUT\\GOOD.TXT", "new"));
    EXPECT_EQ(ReadBytes(At("d/out/good.txt")), GetParam().bytes("new"));
    ASSERT_TRUE(Write("D:\\out\\fresh.txt", kLong));
    EXPECT_EQ(ReadBytes(At("d/out/fresh.txt")), GetParam().bytes(kLong));
    EXPECT_EQ(Entries("d/out"), (std::vector<std::string>{"fresh.txt", "good.txt"})) << "no temporary file is left";
}

TEST_P(WriteBesideThenRename, KeepsThePermissionsOfTheFileItReplaces) {
    // This is mode 0640, neither the 0600 of an mkstemp file nor the usual 0644 of a new one, so a
    // match shows that the mode was carried over.
    const fs::perms perms = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(At("d/out/good.txt"), perms);
    Stage("new");
    fs::permissions(At("d/source.txt"), perms);  // a copy takes its source's permissions
    // Calls the writer directly, because Write would stage the source once more after its
    // permissions were set.
    ASSERT_TRUE(GetParam().write("D:\\out\\good.txt", "new"));
    EXPECT_EQ(fs::status(At("d/out/good.txt")).permissions(), perms);
}

TEST_P(WriteBesideThenRename, RefusesWhatCannotBeCreated) {
    fs::create_directories(At("d/out/folder/inner"));
    // Opening a FIFO for writing normally blocks until a reader comes, and renaming over it would
    // turn it into a plain file. The writer has to refuse it without doing either.
    ASSERT_EQ(mkfifo(At("d/out/pipe").c_str(), 0600), 0);
    for (const char* path : {"D:\\out\\folder", "D:\\out\\pipe", "D:\\missing\\x.txt", "D:\\out\\"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(Write(path, "new"));
    }
    EXPECT_TRUE(fs::is_directory(At("d/out/folder/inner")));
    EXPECT_TRUE(fs::is_fifo(At("d/out/pipe")));
    EXPECT_FALSE(fs::exists(At("d/missing")));
    EXPECT_EQ(Entries("d/out"), (std::vector<std::string>{"folder", "good.txt", "pipe"}));
    EXPECT_EQ(Entries("d/out/folder"), std::vector<std::string>{"inner"});
}

// Run without root's rights, so that the permissions count in CI too.
TEST_P(WriteBesideThenRename, ReadOnlyFolderOrFileKeepsTheGoodFile) {
    // After giving up root the child may count as "others", so the drive root must let others pass
    // through, or each write would fail for the wrong reason.
    fs::permissions(drives.Root(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    fs::create_directories(At("d/open"));
    WriteBytes(At("d/open/good.txt"), kGood);
    fs::permissions(At("d/open"), fs::perms::all);
    // A read-only file in a writable folder: rename needs rights on the folder only and would
    // succeed, so the refusal has to come from looking at the file itself.
    fs::permissions(At("d/open/good.txt"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(At("d/out/good.txt"), fs::perms::all);
    // The reverse case: good.txt is writable but its folder is not, so no temporary file can be
    // made beside it. Falling back to writing in place would succeed and be caught here.
    fs::permissions(At("d/out"), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    Stage("new");
    // The child hands its findings back as text, since a failed EXPECT there would be recorded
    // only in the child process.
    const std::string result = InChild([&] {
        if (!testsupport::DropRoot()) return std::string(testsupport::kCannotDropRoot);
        std::string failures;
        for (const char* path : {"D:\\out\\good.txt", "D:\\out\\new.txt", "D:\\open\\good.txt"})
            if (GetParam().write(path, "new")) failures += std::string(path) + " was written; ";
        return failures;
    });
    // Comes before the skip and the checks, so that the folder can be cleaned up however the test
    // ends.
    fs::permissions(At("d/out"), fs::perms::all);
    if (result == testsupport::kCannotDropRoot) GTEST_SKIP() << result;
    EXPECT_EQ(result, "");
    EXPECT_EQ(ReadBytes(At("d/out/good.txt")), kGood);
    EXPECT_EQ(ReadBytes(At("d/open/good.txt")), kGood);
    EXPECT_EQ(Entries("d/out"), std::vector<std::string>{"good.txt"});
    EXPECT_EQ(Entries("d/open"), std::vector<std::string>{"good.txt"});
}

// Files in the child cannot grow past 4 KiB, so the long text fails half-way.
TEST_P(WriteBesideThenRename, WriteFailingHalfWayKeepsTheGoodFile) {
    // Staged in the parent, where no limit holds: the source has 100000 bytes and could not be
    // written under the child's limit of 4096.
    Stage(kLong);
    const std::string result = InChild([&] {
        testsupport::LimitFileSize(4096);
        return std::string(GetParam().write("D:\\out\\good.txt", kLong) ? "written" : "refused");
    });
    EXPECT_EQ(result, "refused");
    EXPECT_EQ(ReadBytes(At("d/out/good.txt")), kGood);
    EXPECT_EQ(Entries("d/out"), std::vector<std::string>{"good.txt"});
}

// The writer's name becomes the last part of the test name, so names in kWriters must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Writers, WriteBesideThenRename, ::testing::ValuesIn(kWriters),
                         [](const auto& info) { return std::string(info.param.name); });

class TextWriterCommit : public ::testing::Test {
protected:
    void SetUp() override { WriteBytes(At("d/w.txt"), "good"); }
    fs::path At(const std::string& relative) const { return drives.Root() / relative; }
    testsupport::TempDrives drives;
};

TEST_F(TextWriterCommit, OnlyCloseReplacesTheFile) {
    {
        // The block makes the writer's destructor run without a Close, which has to drop the text
        // and leave the old file in place.
        rtl::TextWriter w;
        ASSERT_TRUE(w.Open("D:\\w.txt"));
        w.Write("partial");
        EXPECT_EQ(ReadBytes(At("d/w.txt")), "good") << "nothing shows before Close";
    }  // not closed: abandoned
    EXPECT_EQ(ReadBytes(At("d/w.txt")), "good");

    rtl::TextWriter w;
    ASSERT_TRUE(w.Open("D:\\w.txt"));
    w.Write("first");
    ASSERT_TRUE(w.Open("D:\\w.txt")) << "opening again abandons the first";
    w.Write("second");
    EXPECT_TRUE(w.Close());
    EXPECT_FALSE(w.IsOpen());
    EXPECT_FALSE(w.Close()) << "nothing open to close";
    EXPECT_EQ(ReadBytes(At("d/w.txt")), "second");
    // Only w.txt remains in the folder, so neither of the two abandoned writes left a temporary
    // file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(At("d")), fs::directory_iterator()), 1);
}

}  // namespace
