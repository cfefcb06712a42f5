// Errors of the table layer name the table's file, and failed writes never pass as success.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/db/table.h"
#include "support/in_child.h"
#include "support/dbf_bytes.h"
#include "support/temp_drives.h"

namespace {

namespace fs = std::filesystem;
using db::TTable;
using testsupport::DbfSpec;
using testsupport::InChild;

// Each test starts from a two-record table on disk and keeps its bytes in kOld, so that a failed
// write can be checked against the exact old content.
class TableErrors : public ::testing::Test {
protected:
    void SetUp() override {
        DbfSpec spec;
        // DS holds six characters, two of them decimals, so the largest value that fits is 999.99.
        spec.columns = {{"JH", 'C', 4}, {"DS", 'N', 6, 2}};
        spec.records = {{{"W1", "1.50"}}, {{"W2", "2.50"}}};
        kOld = testsupport::DbfBytes(spec);
        testsupport::WriteBytes(At("d/Tessmark/DAA073.dbf"), kOld);
    }
    fs::path At(const std::string& relative) const { return drives.Root() / relative; }
    std::string Bytes(const std::string& relative) const { return testsupport::ReadBytes(At(relative)); }
    // The table as the user names it: another case than the file on disk.
    static void Name(TTable& t) {
        t.DatabaseName = "D:\\Tessmark";
        t.TableName = "daa073.DBF";
    }
    // The fields differ from those on disk, Dyds against DS and a wider Jh, so a table that did
    // get replaced would no longer equal kOld.
    static void Define(TTable& t) {
        Name(t);
        t.FieldDefs.Clear();
        t.FieldDefs.Add("Jh", db::ftString, 16);
        t.FieldDefs.Add("Dyds", db::ftFloat);
    }
    // The message of the EDatabaseError `op` raises, "" when it raises none.
    static std::string ErrorOf(const std::function<void()>& op) {
        try {
            op();
        } catch (const db::EDatabaseError& e) {
            return e.Message();
        }
        return "";
    }
    // Lists the folder in whatever order the file system gives, which is enough while one entry is
    // expected.
    std::vector<std::string> Entries(const std::string& relative) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(At(relative))) names.push_back(entry.path().filename().string());
        return names;
    }

    std::string kOld;
    testsupport::TempDrives drives;
};

TEST_F(TableErrors, ErrorsAboutAnOpenTableStartWithItsFileName) {
    TTable t;
    Name(t);
    t.Open();
    // The cases share one open table and run in order, each starting from the state the one before
    // left: "too wide" ends with an insert pending, and "empty" relies on that.
    const struct {
        const char* what;
        std::function<void()> op;
        std::string message;
    } cases[] = {
        {"missing field", [&] { t.FieldByName("Dyds"); }, "daa073.DBF: Field 'Dyds' not found"},
        {"field index", [&] { t.Fields(5); }, "daa073.DBF: Field index out of range (5)"},
        {"not editing", [&] { t.FieldByName("JH")->SetAsString("x"); },
         "daa073.DBF: Dataset not in edit or insert mode"},
        {"too wide", [&] {
             // 123456.00 takes nine characters against the six of DS.
             t.Insert();
             t.FieldByName("DS")->SetAsFloat(123456.0);
         }, "daa073.DBF: Value '123456.00' does not fit field 'DS'"},
        {"empty", [&] {
             // Cancel drops the insert left by the case before. Two deletes then use up W1 and W2,
             // so the third finds the table empty.
             t.Cancel();
             t.Delete();
             t.Delete();
             t.Delete();
         }, "daa073.DBF: Cannot perform this operation on an empty dataset"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message = ErrorOf(c.op);
        // Compares the start of the message only, so further text after it is accepted.
        EXPECT_EQ(message.substr(0, c.message.size()), c.message) << message;
    }
}

TEST_F(TableErrors, CreateTableRefusesAFolderInTheWay) {
    // The inner folder keeps folder.dbf from being empty, so it cannot simply be removed to make
    // room. The table name differs in case, so the clash has to be found without regard to case.
    fs::create_directories(At("d/Tessmark/folder.dbf/inner"));
    TTable t;
    Define(t);
    t.TableName = "Folder.dbf";
    const std::string message = ErrorOf([&] { t.CreateTable(); });
    // rfind with position 0 matches at the start of the text only, so this is a test for a prefix.
    EXPECT_EQ(message.rfind("Cannot create table 'D:\\Tessmark\\Folder.dbf'", 0), 0u) << message;
    EXPECT_TRUE(fs::is_directory(At("d/Tessmark/folder.dbf/inner")));
}

// Files in the child cannot grow past 64 bytes, so the new header fails half-way.
TEST_F(TableErrors, CreateTableFailingHalfWayKeepsTheOldFile) {
    // The size limit holds for the whole process, so the work runs in a child and hands its
    // message back as a string. Two field entries need 32 + 2 * 32 + 1 = 97 bytes of header, which
    // is more than the 64 allowed.
    const std::string message = InChild([&] {
        testsupport::LimitFileSize(64);
        TTable t;
        Define(t);
        return ErrorOf([&] { t.CreateTable(); });
    });
    EXPECT_EQ(message.rfind("Cannot create table 'D:\\Tessmark\\daa073.DBF'", 0), 0u) << message;
    EXPECT_NE(message.find("File too large"), std::string::npos) << message;
    EXPECT_EQ(Bytes("d/Tessmark/DAA073.dbf"), kOld);
    EXPECT_EQ(Entries("d/Tessmark"), std::vector<std::string>{"DAA073.dbf"}) << "no temporary file is left";
}

// Run without root's rights, so that the permissions count in CI too.
TEST_F(TableErrors, CreateTableInAReadOnlyFolderKeepsTheOldFile) {
    fs::permissions(drives.Root(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    // The file itself stays writable, so writing over it in place would succeed and lose the old
    // records. The refusal has to come from the folder.
    fs::permissions(At("d/Tessmark/DAA073.dbf"), fs::perms::all);
    fs::permissions(At("d/Tessmark"), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const std::string message = InChild([&] {
        // The child cannot skip the test for its parent, so it returns a marker text that the
        // parent turns into a skip.
        if (!testsupport::DropRoot()) return std::string(testsupport::kCannotDropRoot);
        TTable t;
        Define(t);
        return ErrorOf([&] { t.CreateTable(); });
    });
    // Comes before the skip and the checks, so that the folder is writable again for clean-up
    // whichever way the test ends.
    fs::permissions(At("d/Tessmark"), fs::perms::all);
    if (message == testsupport::kCannotDropRoot) GTEST_SKIP() << message;
    EXPECT_EQ(message.rfind("Cannot create table 'D:\\Tessmark\\daa073.DBF'", 0), 0u) << message;
    EXPECT_EQ(Bytes("d/Tessmark/DAA073.dbf"), kOld);
    EXPECT_EQ(Entries("d/Tessmark"), std::vector<std::string>{"DAA073.dbf"});
}

// The file in the child cannot grow by a whole record: Post raises, the record stays pending,
// and Close raises again rather than dropping it.
TEST_F(TableErrors, FailedRecordWriteRaisesNamingTheFile) {
    const std::string messages = InChild([&] {
        // A record takes 1 + 4 + 6 = 11 bytes, so three bytes of room let a part of it through at
        // most.
        testsupport::LimitFileSize(kOld.size() + 3);
        TTable t;
        Name(t);
        t.Open();
        t.Insert();
        t.FieldByName("JH")->SetAsString("W3");
        return ErrorOf([&] { t.Post(); }) + "|" + ErrorOf([&] { t.Close(); });
    });
    const std::string expected = "Cannot write table 'D:\\Tessmark\\daa073.DBF': File too large";
    EXPECT_EQ(messages, expected + "|" + expected);
    // Opens the table afresh in the parent, so the count comes from the file and not from the
    // child's memory.
    TTable t;
    Name(t);
    t.Open();
    EXPECT_EQ(t.RecordCount(), 2) << "the header still counts the records written";
}

}  // namespace
