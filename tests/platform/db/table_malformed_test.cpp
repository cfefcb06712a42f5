/*
 * Damages the bytes of a small valid table, writes them to disk and opens the result, to pin down
 * how the table layer treats broken files. Structural damage must raise an EDatabaseError that
 * names the file and leave the table closed, while damaged cell values let the table open and
 * raise only when read as numbers. The tests share one pattern: Good describes the table, DbfBytes
 * turns it into bytes, a test changes some of them, Write stores them and Open reads them back.
 * Each Write replaces the same bad.dbf, so a case must open its table before the next one is
 * written.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/db/table.h"
#include "support/dbf_bytes.h"
#include "support/temp_drives.h"

namespace {

using db::TTable;
using testsupport::DbfSpec;
using testsupport::PutLe16;
using testsupport::PutLe32;

class TableMalformed : public ::testing::Test {
protected:
    testsupport::TempDrives drives;

    // The header takes 32 + 2 * 32 + 1 = 97 bytes and a record 1 + 8 + 10 = 19, the extra byte
    // being the deletion flag. The offsets used in the damage cases rest on this layout.
    static DbfSpec Good() {
        DbfSpec spec;
        spec.columns = {{"JH", 'C', 8}, {"DYDS", 'N', 10, 2}};
        spec.records = {{{"A", "1.50"}}, {{"B", "2.50"}}, {{"C", "3.50"}}};
        return spec;
    }
    void Write(const std::string& bytes) { testsupport::WriteBytes(drives.Host("d/Tessmark/bad.dbf"), bytes); }
    static void Open(TTable& t) {
        t.DatabaseName = "D:\\Tessmark";
        t.TableName = "bad.dbf";
        t.Open();
    }
};

TEST_F(TableMalformed, DamagedFilesRaiseAClearError) {
    const DbfSpec spec = Good();
    const std::size_t header = testsupport::DbfHeaderLength(spec);  // 97
    const std::size_t record = testsupport::DbfRecordLength(spec);  // 19
    // The reason is a fragment of the expected message, so the wording around it may change.
    struct Case {
        std::string name;
        std::function<void(std::string&)> damage;
        std::string reason;
    };
    // Offsets in the header: version at 0, record count at 4, header length at 8, record length at
    // 10. Field entries start at 32 and 64, each with its type at +11, length at +16 and decimals
    // at +17. For example, a length of 9 at 32 + 16 makes the fields add up to 1 + 9 + 10 = 20
    // against the 19 stated.
    const std::vector<Case> cases = {
        {"empty file", [](std::string& b) { b.clear(); }, "header is truncated"},
        {"cut inside the header", [](std::string& b) { b.resize(20); }, "header is truncated"},
        {"cut inside the field list", [](std::string& b) { b.resize(50); }, "header is truncated"},
        {"unknown version", [](std::string& b) { b[0] = 0x04; }, "not a dBASE or FoxPro table"},
        {"text file", [](std::string& b) { b = std::string(200, 'x'); }, "not a dBASE or FoxPro table"},
        {"header length too small", [](std::string& b) { PutLe16(b, 8, 16); }, "too small"},
        {"header length past the file", [](std::string& b) { PutLe16(b, 8, 60000); }, "header is truncated"},
        {"no terminator", [&](std::string& b) { b[header - 1] = ' '; }, "no terminator"},
        {"header length before the terminator", [](std::string& b) { PutLe16(b, 8, 96); }, "no terminator"},
        {"record length too long", [&](std::string& b) { PutLe16(b, 10, record + 1); }, "disagrees"},
        {"record length zero", [](std::string& b) { PutLe16(b, 10, 0); }, "disagrees"},
        {"field length disagrees", [](std::string& b) { b[32 + 16] = 9; }, "disagrees"},
        {"absurd record count", [](std::string& b) { PutLe32(b, 4, 0xFFFFFFFF); }, "past the end"},
        {"one record too many", [](std::string& b) { PutLe32(b, 4, 4); }, "past the end"},
        {"cut inside the last record", [](std::string& b) { b.resize(b.size() - 5); }, "past the end"},
        {"field of length zero", [](std::string& b) { b[32 + 16] = 0; }, "length 0"},
        {"integer field of length 10", [](std::string& b) { b[64 + 11] = 'I'; }, "not 4"},
        {"decimals beyond the length", [](std::string& b) { b[64 + 17] = 12; }, "decimals"},
        {"field without a name", [](std::string& b) { b.replace(32, 11, std::string(11, '\0')); }, "no name"},
        {"no fields", [](std::string& b) {
             // Keeps the rest of the header consistent, so that the missing fields are the one
             // thing to object to: 32 bytes and the terminator make 33, and a record is just its
             // deletion flag.
             b = b.substr(0, 32) + "\x0D";
             PutLe16(b, 8, 33);
             PutLe16(b, 10, 1);
             PutLe32(b, 4, 0);
         }, "no fields"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from undamaged bytes each time, so the cases do not add up.
        std::string bytes = testsupport::DbfBytes(spec);
        c.damage(bytes);
        Write(bytes);
        TTable t;
        try {
            Open(t);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const db::EDatabaseError& e) {
            EXPECT_NE(e.Message().find("D:\\Tessmark\\bad.dbf"), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find(c.reason), std::string::npos) << e.Message();
        }
        // A failed open must not leave the table half open.
        EXPECT_FALSE(t.Active());
    }
}

// Any single damaged header byte either opens or raises EDatabaseError; reading every field of
// every record then stays inside the file (checked by the sanitizer build).
TEST_F(TableMalformed, NoHeaderByteLeadsOutsideTheFile) {
    DbfSpec spec = Good();
    // The integer column adds a binary cell to the text ones, so both ways of decoding meet the
    // damaged headers. The header grows to 129 bytes, which makes 387 damaged files with three
    // values each.
    spec.columns.push_back({"CNT", 'I', 4});
    for (auto& r : spec.records) r.cells.push_back(testsupport::Le32(7));
    const std::string good = testsupport::DbfBytes(spec);
    const std::size_t header = testsupport::DbfHeaderLength(spec);
    for (std::size_t at = 0; at < header; ++at) {
        for (const char value : {'\x00', '\x7F', '\xFF'}) {
            std::string bytes = good;
            bytes[at] = value;
            Write(bytes);
            TTable t;
            try {
                Open(t);
            } catch (const db::EDatabaseError&) {
                // Being refused is a valid outcome here. An exception of another type is not
                // caught and fails the test.
                continue;
            }
            for (t.First(); !t.Eof(); t.Next())
                for (int i = 0; i < t.FieldCount(); ++i) {
                    try {
                        // A damaged type or length can make a cell unreadable as a number, so a
                        // conversion error is accepted. The values themselves are not checked.
                        t.Fields(i)->AsString();
                        t.Fields(i)->AsFloat();
                    } catch (const rtl::EConvertError&) {
                    }
                }
        }
    }
}

TEST_F(TableMalformed, TableObjectOpensAGoodFileAfterABadOne) {
    std::string bytes = testsupport::DbfBytes(Good());
    // 1000 records of 19 bytes would run far past the end of the file.
    PutLe32(bytes, 4, 1000);
    Write(bytes);
    TTable t;
    EXPECT_THROW(Open(t), db::EDatabaseError);
    Write(testsupport::DbfBytes(Good()));
    // The same object is used again, so nothing from the failed open may remain in it.
    Open(t);
    EXPECT_EQ(t.RecordCount(), 3);
}

TEST_F(TableMalformed, ExtraBytesAfterTheRecordsAreIgnored) {
    DbfSpec spec = Good();
    std::string bytes = testsupport::DbfBytes(spec) + std::string(7, 'z');
    PutLe32(bytes, 4, 2);  // fewer records than the file holds
    Write(bytes);
    TTable t;
    Open(t);
    EXPECT_EQ(t.RecordCount(), 2);
    t.Last();
    // The record count in the header decides where the table ends, so Last stops at B although C
    // still follows in the file.
    EXPECT_EQ(t.FieldByName("JH")->AsString(), "B");
}

TEST_F(TableMalformed, DamagedValuesReadAsTextAndRaiseAsNumbers) {
    DbfSpec spec;
    spec.columns = {{"N", 'N', 8, 2}, {"D", 'D', 8}};
    // The dates fail in different ways: one has letters for its month, the other has digits only
    // but a month of 13.
    spec.records = {{{"12.5x", "2024AB01"}}, {{"****", "20241301"}}};
    Write(testsupport::DbfBytes(spec));
    TTable t;
    Open(t);
    // Repeats the records in file order, because Next at the end of the body moves the table in
    // step with this list.
    for (const auto& [n, d] : std::vector<std::pair<std::string, std::string>>{{"12.5x", "2024AB01"}, {"****", "20241301"}}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(t.FieldByName("N")->AsString(), n);
        EXPECT_EQ(t.FieldByName("D")->AsString(), d);
        // The number before the stray x must not be taken as 12.5.
        EXPECT_THROW(t.FieldByName("N")->AsFloat(), rtl::EConvertError);
        EXPECT_THROW(t.FieldByName("D")->AsFloat(), rtl::EConvertError);
        // A variant falls back to the text, so copying a damaged value raises nothing and loses
        // nothing.
        EXPECT_EQ(t.FieldByName("N")->AsVariant().kind, db::TVariant::Text);
        t.Next();
    }
}

TEST_F(TableMalformed, AFolderIsNoTable) {
    // The folder carries the table's own name, so the path exists but cannot be read as a file.
    std::filesystem::create_directories(drives.Root() / "d" / "Tessmark" / "bad.dbf");
    TTable t;
    try {
        Open(t);
        ADD_FAILURE() << "no error";
    } catch (const db::EDatabaseError& e) {
        EXPECT_NE(e.Message().find("D:\\Tessmark\\bad.dbf"), std::string::npos) << e.Message();
    }
    EXPECT_FALSE(t.Active());
}

}  // namespace
