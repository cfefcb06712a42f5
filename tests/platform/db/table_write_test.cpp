/*
 * Drives db::TTable through creating, inserting, editing, deleting and reopening .dbf tables, and
 * judges the results mainly by the raw bytes left on disk. The fixture fixes the clock and makes a
 * folder on a temporary D: drive; a test then reaches one file by two names, the program's path
 * for the table and a host path for the bytes. Expected offsets follow the dBase III layout: 32
 * header bytes, 32 per column, a 0x0D mark, records that begin with a one-byte deletion flag, then
 * 0x1A. Two tests also let dbfread read the finished file, so a mistake shared by TTable's writer
 * and reader would still show.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/db/table.h"
#include "platform/core/rtl/datetime.h"
#include "platform/core/rtl/floatfmt.h"
#include "support/dbf_bytes.h"
#include "support/python.h"
#include "support/temp_drives.h"

namespace {

using namespace std::string_literals;
using db::TTable;
using testsupport::DbfSpec;
using Strings = std::vector<std::string>;

// Names and text are passed to the table as ordinary literals but land in the file as GBK, two
// bytes for a Chinese character, so the expected bytes are spelled out here.
const std::string kJhwGbk = "\xBE\xAE\xBA\xC5\xCD\xE2";        // 井号外
const std::string kPuyizuGbk = "\xC6\xCF\xD2\xBB\xD7\xE9";     // 葡一组
const std::string kPuyiGbk = "\xC6\xCF\xD2\xBB";               // 葡一
const std::string kBeizhuGbk = "\xB1\xB8\xD7\xA2";             // 备注
const std::string kJingGbk = "\xBE\xAE";                       // 井

// The casts to unsigned char keep bytes from 0x80 up from being sign-extended into the higher
// bits. The top byte is widened to 32 unsigned bits before its shift by 24, which could otherwise
// reach the sign bit of an int. The caller must make sure that at + 3 lies inside the string.
std::uint32_t Le32At(const std::string& b, std::size_t at) {
    return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8 |
           static_cast<unsigned char>(b[at + 2]) << 16 | static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
// Low byte first: A1 00 gives 161, the header length of a table with four columns.
std::uint32_t Le16At(const std::string& b, std::size_t at) {
    return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}

// googletest builds a new fixture object for each test, so the drives belong to one test, while
// the clock set in SetUp lives outside the object and has to be put back by hand.
class TableWrite : public ::testing::Test {
protected:
    testsupport::TempDrives drives;

    void SetUp() override {
        std::tm local{};
        // tm_year counts from 1900 and tm_mon from 0, so these fields mean 5 March 2024. Noon
        // keeps the local date well away from midnight, and tests compare that date with the
        // header bytes.
        local.tm_year = 2024 - 1900;
        local.tm_mon = 2;
        local.tm_mday = 5;
        local.tm_hour = 12;
        // A negative value lets mktime work out whether daylight saving time applies in the
        // machine's zone.
        local.tm_isdst = -1;
        rtl::SetClockForTests(std::chrono::system_clock::from_time_t(std::mktime(&local)));
        // The folder has to exist before a table is created, since CreateTable raises an error for
        // a missing one.
        std::filesystem::create_directories(drives.Root() / "d" / "Tessmark");
    }
    // Without this the fixed time would stay in force for tests that run later in the same
    // process.
    void TearDown() override { rtl::SetClockForTests(std::nullopt); }

    // Must point at the same folder that Name gives the table as D:\Tessmark, or the byte checks
    // would look at another file.
    std::filesystem::path Host(const std::string& file) { return drives.Host("d/Tessmark/" + file); }
    std::string FileBytes(const std::string& file) { return testsupport::ReadBytes(Host(file)); }
    void Name(TTable& t, const std::string& file) {
        t.DatabaseName = "D:\\Tessmark";
        t.TableName = file;
    }
    // Leaves the table closed, so callers open it themselves. Clearing the definitions first lets
    // one TTable be used for several attempts, even after one that threw. Integer and float
    // columns are given size 0 because their stored widths are fixed at 11 and 20.
    void Create(TTable& t, const std::string& file,
                const std::vector<std::tuple<std::string, db::TFieldType, int>>& defs) {
        Name(t, file);
        t.TableType = db::ttFoxPro;
        t.FieldDefs.Clear();
        for (const auto& [name, type, size] : defs) t.FieldDefs.Add(name, type, size, false);
        t.CreateTable();
    }
};

TEST_F(TableWrite, CreateTableWritesADBaseIIIHeaderWithTheGbkMark) {
    TTable t;
    Create(t, "new.dbf", {{"Xh", db::ftInteger, 0}, {"Jh", db::ftString, 16}, {"井号外", db::ftString, 10},
                          {"Dyds", db::ftFloat, 0}});
    const std::string b = FileBytes("new.dbf");
    // With four columns this is 32 + 128 + 1 + 1 = 162 bytes: header, descriptors, 0x0D and 0x1A.
    // It is an ASSERT because the reads below index into the string.
    ASSERT_EQ(b.size(), 32u + 4 * 32 + 1 + 1);
    EXPECT_EQ(b[0], '\x03');
    // The year is stored as years since 1900, and 0x7C is 124.
    EXPECT_EQ(b.substr(1, 3), "\x7C\x03\x05"s);  // 2024-03-05
    EXPECT_EQ(Le32At(b, 4), 0u);
    // The header length counts everything before the first record: 32 + 4 * 32 + 1 = 161.
    EXPECT_EQ(Le16At(b, 8), 161u);
    // The leading 1 is the deletion flag, which makes a record of 58 bytes.
    EXPECT_EQ(Le16At(b, 10), 1u + 11 + 16 + 10 + 20);
    // 0x7A is 122, the code page number dbfread reports in the later tests.
    EXPECT_EQ(b[29], '\x7A');
    struct Descriptor {
        std::string name;
        char type;
        int length, decimals;
    };
    // Names are stored in upper case and in GBK. Integer and float columns share the type letter N
    // and differ in width and decimals.
    const std::vector<Descriptor> expected = {
        {"XH", 'N', 11, 0}, {"JH", 'C', 16, 0}, {kJhwGbk, 'C', 10, 0}, {"DYDS", 'N', 20, 4}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string d = b.substr(32 + 32 * i, 32);
        // The name slot has 11 bytes padded with NULs, and the longest accepted name has 10, so at
        // least one NUL ends it.
        EXPECT_EQ(d.substr(0, 11), expected[i].name + std::string(11 - expected[i].name.size(), '\0'));
        EXPECT_EQ(d[11], expected[i].type);
        EXPECT_EQ(static_cast<unsigned char>(d[16]), expected[i].length);
        EXPECT_EQ(static_cast<unsigned char>(d[17]), expected[i].decimals);
    }
    EXPECT_EQ(b[160], '\x0D');
    EXPECT_EQ(b[161], '\x1A');

    t.Open();
    EXPECT_EQ(t.RecordCount(), 0);
    EXPECT_TRUE(t.Eof() && t.Bof());
    // Both numeric columns are N in the file, yet they come back as different types. The lookup of
    // "jh" below also shows that field names match without regard to case.
    EXPECT_EQ(t.FieldByName("Xh")->DataType(), db::ftInteger);
    EXPECT_EQ(t.FieldByName("Dyds")->DataType(), db::ftFloat);
    EXPECT_EQ(t.FieldByName("jh")->Size(), 16);
}

TEST_F(TableWrite, FieldNameRules) {
    struct Case {
        std::string name;
        std::string stored;  // GBK bytes, empty when creation fails
    };
    // The limit of 10 counts GBK bytes, not characters. Five Chinese characters fill it exactly,
    // so one more letter makes 11 and is refused, just like eleven plain letters.
    const std::vector<Case> cases = {
        {"xh", "XH"},
        {"jh井", "JH" + kJingGbk},
        {"小层界限外", "\xD0\xA1\xB2\xE3\xBD\xE7\xCF\xDE\xCD\xE2"},  // 10 bytes
        {"abcdefghij", "ABCDEFGHIJ"},
        {"小层界限外a", ""},
        {"abcdefghijk", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTable t;
        if (c.stored.empty()) {
            EXPECT_THROW(Create(t, "n.dbf", {{c.name, db::ftString, 4}}), db::EDatabaseError);
            continue;
        }
        Create(t, "n.dbf", {{c.name, db::ftString, 4}});
        EXPECT_EQ(FileBytes("n.dbf").substr(32, 11), c.stored + std::string(11 - c.stored.size(), '\0'));
    }
    TTable t;
    // Jh and JH would both be stored as JH, so they count as duplicates. The next lines refuse the
    // string sizes 0 and 255 and a table without columns.
    EXPECT_THROW(Create(t, "n.dbf", {{"Jh", db::ftString, 4}, {"JH", db::ftString, 4}}), db::EDatabaseError);
    EXPECT_THROW(Create(t, "n.dbf", {{"Jh", db::ftString, 0}}), db::EDatabaseError);
    EXPECT_THROW(Create(t, "n.dbf", {{"Jh", db::ftString, 255}}), db::EDatabaseError);
    EXPECT_THROW(Create(t, "n.dbf", {}), db::EDatabaseError);
}

TEST_F(TableWrite, AnInsertedRecordIsStoredByTheNextMove) {
    TTable t;
    Create(t, "s.dbf", {{"Jh", db::ftString, 4}, {"Xh", db::ftInteger, 0}});
    t.Open();
    // The header is 97 bytes and a record 16: flag, four bytes of text and eleven of number.
    const std::size_t header = 32 + 2 * 32 + 1, record = 1 + 4 + 11;

    t.Insert();
    t.FieldByName("Jh")->SetAsString("A");
    t.FieldByName("Xh")->SetAsInteger(1);
    EXPECT_EQ(t.FieldByName("Jh")->AsString(), "A");  // the pending record reads back
    EXPECT_EQ(Le32At(FileBytes("s.dbf"), 4), 0u);    // nothing stored yet
    // Next first stores the pending record, then tries to move past it. As it is the last one, the
    // table ends up at Eof with a count of 1.
    t.Next();
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.RecordCount(), 1);
    std::string b = FileBytes("s.dbf");  // written through while the table is open
    EXPECT_EQ(Le32At(b, 4), 1u);
    // Text is padded on the right and numbers on the left, so A is followed by 3 + 10 = 13 spaces
    // before the 1.
    EXPECT_EQ(b.substr(header), " A             1\x1A");

    t.Append();
    t.FieldByName("Jh")->SetAsString("B");
    t.First();  // stores, then goes to the first record
    EXPECT_EQ(t.FieldByName("Jh")->AsString(), "A");
    EXPECT_TRUE(t.Bof());

    // The cursor stands on A, but the new record still goes to the end of the file, after B.
    t.Insert();
    t.FieldByName("Jh")->SetAsString("C");
    t.Close();  // stores the pending record
    b = FileBytes("s.dbf");
    EXPECT_EQ(Le32At(b, 4), 3u);
    ASSERT_EQ(b.size(), header + 3 * record + 1);
    // Xh was not assigned in these two records, so its eleven bytes stay blank and join the three
    // that pad the text: 14 spaces.
    EXPECT_EQ(b.substr(header + record), " B" + std::string(14, ' ') + " C" + std::string(14, ' ') + "\x1A");

    t.Open();
    Strings seen;
    // A blank number reads back as an empty string and not as 0, hence "B" and "C" in the result.
    for (t.First(); !t.Eof(); t.Next()) seen.push_back(t.FieldByName("Jh")->AsString() + t.FieldByName("Xh")->AsString());
    EXPECT_EQ(seen, (Strings{"A1", "B", "C"}));
}

TEST_F(TableWrite, InsertAppendsAtTheEndOfAnExistingFile) {
    DbfSpec spec;
    spec.columns = {{"JH", 'C', 2}};
    spec.records = {{{"A"}}, {{"B"}}, {{"C"}}};
    testsupport::WriteBytes(Host("e.dbf"), testsupport::DbfBytes(spec));
    TTable t;
    Name(t, "e.dbf");
    t.Open();
    t.First();
    t.Insert();
    t.FieldByName("JH")->SetAsString("N");
    t.Next();
    // Eof is raised while the last record remains the current one, so its field can still be read.
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.FieldByName("JH")->AsString(), "N");
    EXPECT_EQ(t.RecordCount(), 4);
    const std::string b = FileBytes("e.dbf");
    // The new record overwrites the old 0x1A, and a fresh one follows it.
    EXPECT_EQ(b.substr(testsupport::DbfHeaderLength(spec)), " A  B  C  N \x1A");
    EXPECT_EQ(Le32At(b, 4), 4u);
}

TEST_F(TableWrite, ValuesAreEncodedIntoTheirFields) {
    enum Setter { Text, Float, Integer };
    struct Case {
        std::string field;
        Setter setter;
        std::string text;
        double number;
        std::string raw;  // the field's bytes in the file
    };
    // Text for a numeric column keeps its own decimals once the outer spaces are trimmed, while
    // SetAsFloat and SetAsInteger write four decimals into F. Cutting "abc葡一组" (9 bytes) at 8
    // would split 组, so 7 bytes and a space are stored. 0.03125 is an exact tie at four decimals
    // and becomes 0.0313; rounding to even would give 0.0312.
    const std::vector<Case> cases = {
        {"S", Text, "葡一组", 0, kPuyizuGbk + "  "},
        {"S", Text, "葡一组备注", 0, kPuyizuGbk + "\xB1\xB8"},  // cut to 8 bytes
        {"S", Text, "abc葡一组", 0, "abc" + kPuyiGbk + " "},     // cut at a character boundary
        {"S", Text, "  lead", 0, "  lead  "},
        {"S", Text, "", 0, "        "},
        {"S", Float, "", 1023.5, "1023.5  "},
        {"S", Integer, "", 12, "12      "},
        {"I", Integer, "", -42, "        -42"},
        {"I", Text, "7", 0, "          7"},
        {"I", Float, "", 3.0, "          3"},
        {"I", Float, "", 2.5, "          3"},  // half away from zero
        {"F", Text, "1523.5", 0, std::string(14, ' ') + "1523.5"},
        {"F", Text, " 12.0 ", 0, std::string(16, ' ') + "12.0"},
        {"F", Text, "", 0, std::string(20, ' ')},
        {"F", Float, "", 1023.5, std::string(11, ' ') + "1023.5000"},
        {"F", Float, "", 0.03125, std::string(14, ' ') + "0.0313"},
        {"F", Float, "", -0.03125, std::string(13, ' ') + "-0.0313"},
        {"F", Integer, "", 5, std::string(14, ' ') + "5.0000"},
    };
    TTable t;
    Create(t, "v.dbf", {{"S", db::ftString, 8}, {"I", db::ftInteger, 0}, {"F", db::ftFloat, 0}});
    t.Open();
    const std::size_t header = 32 + 3 * 32 + 1, record = 1 + 8 + 11 + 20;
    // Offset and length inside the record, after the flag byte: S fills 1 to 8, I 9 to 19 and F 20
    // to 39.
    const std::map<std::string, std::pair<std::size_t, std::size_t>> where = {
        {"S", {1, 8}}, {"I", {9, 11}}, {"F", {20, 20}}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << c.field << " " << c.text << " " << c.number);
        // One record per case, added at the end, puts case i at header + i * record. Post has to
        // come before the file is read, because a pending record is not on disk yet.
        t.Insert();
        db::TField* f = t.FieldByName(c.field);
        switch (c.setter) {
        case Text: f->SetAsString(c.text); break;
        case Float: f->SetAsFloat(c.number); break;
        case Integer: f->SetAsInteger(static_cast<int>(c.number)); break;
        }
        t.Post();
        const auto [offset, length] = where.at(c.field);
        EXPECT_EQ(FileBytes("v.dbf").substr(header + i * record + offset, length), c.raw);
    }
}

TEST_F(TableWrite, ValuesThatDoNotFitRaise) {
    TTable t;
    Create(t, "v.dbf", {{"S", db::ftString, 8}, {"I", db::ftInteger, 0}, {"F", db::ftFloat, 0}});
    t.Open();
    EXPECT_THROW(t.FieldByName("S")->SetAsString("x"), db::EDatabaseError);  // not inserting
    t.Insert();
    // Text that is no number fails in the conversion and raises EConvertError. Numbers that are
    // valid but too wide for the column, in the list further down, raise EDatabaseError instead.
    const std::vector<std::pair<std::string, std::function<void()>>> convert = {
        {"abc", [&] { t.FieldByName("F")->SetAsString("abc"); }},
        {"1.5.2", [&] { t.FieldByName("F")->SetAsString("1.5.2"); }},
        {"12a", [&] { t.FieldByName("I")->SetAsString("12a"); }},
    };
    for (const auto& [name, op] : convert) {
        SCOPED_TRACE(name);
        EXPECT_THROW(op(), rtl::EConvertError);
    }
    const std::vector<std::pair<std::string, std::function<void()>>> wide = {
        {"12 digits", [&] { t.FieldByName("I")->SetAsString("123456789012"); }},
        {"21 characters", [&] { t.FieldByName("F")->SetAsString("12345678901234567.125"); }},
        {"1e16", [&] { t.FieldByName("F")->SetAsFloat(1e16); }},  // 22 characters with 4 decimals
        {"integer", [&] { t.FieldByName("I")->SetAsFloat(1e12); }},
    };
    for (const auto& [name, op] : wide) {
        SCOPED_TRACE(name);
        EXPECT_THROW(op(), db::EDatabaseError);
    }
    t.Post();  // the failed assignments left the record blank
    EXPECT_EQ(t.FieldByName("F")->AsString(), "");
    EXPECT_EQ(t.FieldByName("I")->AsString(), "");
}

TEST_F(TableWrite, DeleteMarksTheRecordAndMovesToTheNext) {
    DbfSpec spec;
    spec.columns = {{"JH", 'C', 2}};
    spec.records = {{{"A"}}, {{"B"}}, {{"C"}}, {{"D"}}};
    testsupport::WriteBytes(Host("d.dbf"), testsupport::DbfBytes(spec));
    const std::size_t header = testsupport::DbfHeaderLength(spec);
    TTable t;
    Name(t, "d.dbf");
    t.Open();
    t.Next();
    t.Delete();  // B
    EXPECT_EQ(t.FieldByName("JH")->AsString(), "C");
    EXPECT_FALSE(t.Eof());
    EXPECT_EQ(t.RecordCount(), 3);
    // Deleting only turns the flag from a space into *; the data bytes of B stay where they are.
    EXPECT_EQ(FileBytes("d.dbf").substr(header), " A *B  C  D \x1A");
    t.Last();
    t.Delete();  // D: there is no next record
    // With nothing behind D the cursor falls back to C, the nearest record left, and Eof reports
    // that there was no next one.
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.FieldByName("JH")->AsString(), "C");
    t.First();
    t.Delete();
    // The first call removes A and moves to C, so this one removes C and leaves no record to stand
    // on. A further Delete then raises an error.
    t.Delete();
    EXPECT_TRUE(t.Eof() && t.Bof());
    EXPECT_EQ(t.RecordCount(), 0);
    EXPECT_THROW(t.Delete(), db::EDatabaseError);
    t.Close();
    const std::string b = FileBytes("d.dbf");
    EXPECT_EQ(Le32At(b, 4), 4u);  // deleted records stay in the file
    EXPECT_EQ(b.substr(header), "*A *B *C *D \x1A");
    t.Open();
    // RecordCount leaves out marked records, so it is 0 although the header still says 4.
    EXPECT_EQ(t.RecordCount(), 0);
}

TEST_F(TableWrite, EditPostsInPlaceAndCancelDiscards) {
    DbfSpec spec;
    // An old date in the starting file makes the update of the header date visible after Post.
    spec.year = 100;  // 2000-01-05
    spec.columns = {{"JH", 'C', 2}, {"DYDS", 'N', 6, 1}};
    spec.records = {{{"A", "1.0"}}, {{"B", "2.0"}}};
    testsupport::WriteBytes(Host("e.dbf"), testsupport::DbfBytes(spec));
    const std::size_t header = testsupport::DbfHeaderLength(spec);
    TTable t;
    Name(t, "e.dbf");
    t.Open();
    t.Next();
    t.Edit();
    t.FieldByName("Dyds")->SetAsString("25.5");
    t.Post();
    std::string b = FileBytes("e.dbf");
    // Only the bytes of B's number change: 25.5 is right-aligned in the six-byte column, and A
    // stays untouched.
    EXPECT_EQ(b.substr(header), " A    1.0 B   25.5\x1A");
    EXPECT_EQ(b.substr(1, 3), "\x7C\x03\x05"s);  // the date of the change

    t.Insert();
    t.FieldByName("JH")->SetAsString("X");
    t.Cancel();
    // Cancelling an insert returns to the record that was current before it.
    EXPECT_EQ(t.FieldByName("JH")->AsString(), "B");
    t.Edit();
    t.FieldByName("JH")->SetAsString("Y");
    t.Cancel();
    t.Close();
    // The close must not store either cancelled record, so the bytes equal those after the Post.
    EXPECT_EQ(FileBytes("e.dbf").substr(header), " A    1.0 B   25.5\x1A");
}

// The saved-unit layout: rows inserted one by one, each stored by the following move, then read
// back by dbfread.
TEST_F(TableWrite, SavedUnitTableReadsBackWithDbfread) {
    const Strings wells = {"杏", "葡", "萨", "高"};
    const Strings groups = {"葡一组", "葡二组", "萨尔图", "高台子"};
    const Strings units = {"葡I1", "葡I2", "萨II3", "高I4"};
    TTable t;
    Create(t, "daa073.dbf", {{"Xh", db::ftInteger, 0}, {"Jh", db::ftString, 16}, {"Yczmc", db::ftString, 8},
                             {"Dymc", db::ftString, 8}, {"Dyds", db::ftFloat, 0}, {"Bz", db::ftString, 8}});
    t.Open();
    // The first lines dbfread should report are the file facts and the columns; the loop appends
    // one line for each row.
    Strings expected = {"version 3 codepage 122 records 196 deleted 0", "field XH N 11 0", "field JH C 16 0",
                        "field YCZMC C 8 0", "field DYMC C 8 0", "field DYDS N 20 4", "field BZ C 8 0"};
    for (int i = 0; i < 196; ++i) {
        const std::string jh = wells[i % 4] + std::to_string(i / 10) + "-" + std::to_string(i % 10) + "斜";
        const double depth = 1500 + i * 0.25;
        // FormatFloat("0.0") rounds the exact quarters half away from zero.
        const int tenths = (60000 + i * 10 + 2) / 4;
        // Ten times the depth is (60000 + 10i) / 4, and adding 2 before the integer division
        // rounds halves up. For i = 1 the depth 1500.25 gives 60012 / 4 = 15003, so "1500.3".
        const std::string depthText = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
        const std::string bz = i % 7 == 0 ? "备注" : "";
        t.Insert();
        t.FieldByName("Xh")->SetAsInteger(i + 1);
        t.FieldByName("Jh")->SetAsString(jh);
        t.FieldByName("Yczmc")->SetAsString(groups[i % 4]);
        t.FieldByName("Dymc")->SetAsString(units[i % 4]);
        t.FieldByName("Dyds")->SetAsString(rtl::FormatFloat("0.0", depth));
        t.FieldByName("Bz")->SetAsString(bz);
        t.Next();
        expected.push_back("row " + std::to_string(i + 1) + "\t" + jh + "\t" + groups[i % 4] + "\t" + units[i % 4] +
                           "\t" + depthText + "\t" + bz);
    }
    EXPECT_EQ(t.RecordCount(), 196);
    t.Close();

    const auto dump = testsupport::DumpWithDbfread(Host("daa073.dbf").string());
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    EXPECT_EQ(dump.lines, expected);
}

TEST_F(TableWrite, CreatingReplacesAnExistingFile) {
    DbfSpec spec;
    spec.columns = {{"OLD", 'C', 30}, {"N", 'N', 10, 2}};
    // Fifty records of 41 bytes make the old file far longer than the new one, so leftover bytes
    // would show in the size check.
    for (int i = 0; i < 50; ++i) spec.records.push_back({{"old row " + std::to_string(i), "1.00"}});
    testsupport::WriteBytes(Host("r.dbf"), testsupport::DbfBytes(spec));

    TTable t;
    Create(t, "r.dbf", {{"Jh", db::ftString, 16}, {"Dyds", db::ftFloat, 0}});
    EXPECT_EQ(FileBytes("r.dbf").size(), 32u + 2 * 32 + 1 + 1);
    t.Open();
    EXPECT_EQ(t.RecordCount(), 0);
    EXPECT_EQ(t.FieldCount(), 2);
    EXPECT_THROW(t.FieldByName("OLD"), db::EDatabaseError);
    EXPECT_THROW(t.CreateTable(), db::EDatabaseError);  // not while open
    t.Insert();
    t.FieldByName("Jh")->SetAsString("新井");
    t.FieldByName("Dyds")->SetAsString("12.5");
    // The inserted record is still pending here, and Close stores it before dbfread reads the
    // file.
    t.Close();

    const auto dump = testsupport::DumpWithDbfread(Host("r.dbf").string());
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    EXPECT_EQ(dump.output,
              "version 3 codepage 122 records 1 deleted 0\nfield JH C 16 0\nfield DYDS N 20 4\nrow 新井\t12.5\n");
}

TEST_F(TableWrite, CreateInAMissingFolderNamesTheTable) {
    TTable t;
    t.DatabaseName = "D:\\NoSuchFolder";
    t.TableName = "x.dbf";
    t.FieldDefs.Add("Jh", db::ftString, 4);
    try {
        t.CreateTable();
        // Without this line the test would pass when CreateTable throws nothing.
        ADD_FAILURE() << "no error";
    } catch (const db::EDatabaseError& e) {
        // The message has to name the table by the program's D: path, not by the host path behind
        // it.
        EXPECT_NE(e.Message().find("D:\\NoSuchFolder\\x.dbf"), std::string::npos) << e.Message();
    }
}

}  // namespace
