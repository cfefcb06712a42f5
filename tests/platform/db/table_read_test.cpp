/*
 * Checks what a table returns for files whose bytes are known: field names and types, cell values
 * as text, number and variant, movement between records, the way a path is found, and access after
 * closing. Most tests describe a table in a DbfSpec, write it to a temporary drive D:, open it and
 * compare whole columns with the expected text. Names and texts are stored as GBK and expected
 * back as UTF-8. The navigation tests keep one open table in their fixture, and one test takes its
 * files from a Python script instead, so the reader is also checked against another writer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/db/table.h"
#include "support/dbf_bytes.h"
#include "support/python.h"
#include "support/temp_drives.h"

namespace {

using namespace std::string_literals;
using db::TTable;
using testsupport::DbfBytes;
using testsupport::DbfColumn;
using testsupport::DbfRecord;
using testsupport::DbfSpec;

// GBK bytes of the names and texts used below.
const std::string kJhwGbk = "\xBE\xAE\xBA\xC5\xCD\xE2";                  // 井号外
const std::string kXcjxwGbk = "\xD0\xA1\xB2\xE3\xBD\xE7\xCF\xDE\xCD\xE2";  // 小层界限外
// The literal is split because a hex escape takes in the hex digits that follow, so the 1 would
// otherwise become part of the escape.
const std::string kXing11Gbk = "\xD0\xD3" "1-1";                          // 杏1-1
const std::string kNan2Gbk = "\xC4\xCF" "2";                              // 南2
const std::string kBei3Gbk = "\xB1\xB1" "3";                              // 北3
const std::string kPuyizuGbk = "\xC6\xCF\xD2\xBB\xD7\xE9";               // 葡一组

class TableRead : public ::testing::Test {
protected:
    testsupport::TempDrives drives;

    // Writes the fixture as D:\Tessmark\<file>.
    void Write(const std::string& file, const DbfSpec& spec) {
        testsupport::WriteBytes(drives.Host("d/Tessmark/" + file), DbfBytes(spec));
    }
    // Options such as TableType have to be set on the table before this call, since it opens the
    // table at once.
    void OpenTable(TTable& t, const std::string& file) {
        t.DatabaseName = "D:\\Tessmark";
        t.TableName = file;
        t.Open();
    }
    // AsString of one field over the whole table, walked the way the system walks it.
    static std::vector<std::string> Column(TTable& t, const std::string& field) {
        std::vector<std::string> out;
        // First rewinds the table, so several columns can be read one after another. Afterwards
        // the table is at Eof.
        for (t.First(); !t.Eof(); t.Next()) out.push_back(t.FieldByName(field)->AsString());
        return out;
    }
};

using Strings = std::vector<std::string>;

TEST_F(TableRead, DBaseIIIWithGbkNamesHidesDeletedAndReadsNumbers) {
    DbfSpec spec;
    spec.columns = {{kJhwGbk, 'C', 10}, {kXcjxwGbk, 'N', 8, 2}};
    // The third record is marked as deleted. It must vanish from the count and from the walk,
    // leaving three of four.
    spec.records = {{{kXing11Gbk, "1023.50"}},
                    {{"  " + kNan2Gbk, ""}},
                    {{"x", "1.00"}, true},
                    {{kBei3Gbk, "-0.25"}}};
    Write("a.dbf", spec);
    TTable t;
    OpenTable(t, "a.dbf");

    EXPECT_EQ(t.RecordCount(), 3);
    ASSERT_EQ(t.FieldCount(), 2);
    EXPECT_EQ(t.Fields(0)->FieldName(), "井号外");
    EXPECT_EQ(t.Fields(1)->FieldName(), "小层界限外");
    EXPECT_EQ(t.Fields(0)->DataType(), db::ftString);
    EXPECT_EQ(t.Fields(0)->Size(), 10);
    EXPECT_EQ(t.Fields(1)->DataType(), db::ftFloat);

    // Leading blanks belong to the value; the padding after it does not.
    EXPECT_EQ(Column(t, "井号外"), (Strings{"杏1-1", "  南2", "北3"}));
    // Text comes from the number and not from the stored digits, so 1023.50 loses its last zero,
    // while a blank cell stays empty.
    EXPECT_EQ(Column(t, "小层界限外"), (Strings{"1023.5", "", "-0.25"}));
    std::vector<double> numbers;
    for (t.First(); !t.Eof(); t.Next()) numbers.push_back(t.FieldByName("小层界限外")->AsFloat());
    // A blank number reads as 0, so AsFloat alone cannot tell it from a stored zero.
    EXPECT_EQ(numbers, (std::vector<double>{1023.5, 0, -0.25}));
}

TEST_F(TableRead, FieldNamesMatchWithoutAsciiCase) {
    DbfSpec spec;
    spec.columns = {{"JH", 'C', 8}, {"DYDS", 'N', 10, 1}, {kJhwGbk, 'C', 4}};
    spec.records = {{{"J1", "12.5", "w"}}};
    Write("a.dbf", spec);
    TTable t;
    OpenTable(t, "a.dbf");

    const std::vector<std::pair<std::string, std::string>> found = {
        {"Jh", "J1"}, {"jh", "J1"}, {"JH", "J1"}, {"Dyds", "12.5"}, {"dYDS", "12.5"}, {"井号外", "w"}};
    for (const auto& [name, value] : found) {
        SCOPED_TRACE(name);
        EXPECT_EQ(t.FieldByName(name)->AsString(), value);
    }
    // Near misses of real names: a prefix, a longer name, a trailing blank, a cut Chinese name and
    // the empty name. The whole name has to match.
    for (const std::string name : {"J", "JHX", "Dyds ", "井号", "井号外x", ""}) {
        SCOPED_TRACE(name);
        try {
            t.FieldByName(name);
            ADD_FAILURE() << "no error";
        } catch (const db::EDatabaseError& e) {
            // The name appears in the message as the caller wrote it, without trimming or a change
            // of case.
            EXPECT_EQ(e.Message(), "a.dbf: Field '" + name + "' not found");
        }
    }
}

TEST_F(TableRead, CharacterFieldsAreRightTrimmedOnly) {
    struct Case {
        std::string cell;
        std::string text;
        bool null;
    };
    // A cell is null when nothing is left after trimming, and zero bytes at its end are trimmed
    // like blanks. The s suffix keeps those zero bytes, which a plain literal would lose. The last
    // cell fills its field exactly: a blank, six GBK bytes and a blank.
    const std::vector<Case> cases = {
        {"  A1  ", "  A1", false},
        {"B2\0\0\0"s, "B2", false},
        {"   ", "", true},
        {"", "", true},
        {" " + kPuyizuGbk + " ", " 葡一组", false},
    };
    DbfSpec spec;
    spec.columns = {{"T", 'C', 8}};
    for (const Case& c : cases) spec.records.push_back({{c.cell}});
    Write("a.dbf", spec);
    TTable t;
    OpenTable(t, "a.dbf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        db::TField* f = t.FieldByName("t");
        EXPECT_EQ(f->AsString(), c.text);
        EXPECT_EQ(f->IsNull(), c.null);
        EXPECT_EQ(f->AsVariant().kind, c.null ? db::TVariant::Null : db::TVariant::Text);
        // Moves to the next record in step with the cases, which were written in the same order.
        t.Next();
    }
}

TEST_F(TableRead, NumericFieldsReadAsTheirValue) {
    struct Case {
        char type;
        int length, decimals;
        std::string cell;
        std::string text;
        double number;
        int integer;
        bool null;
    };
    // Text carries at most 15 significant digits, so 123456789012.3456 becomes 123456789012.346
    // while AsFloat keeps the full value. The smallest int is written as -2147483647 - 1 because
    // 2147483648 does not fit an int. A stored 0.00 is a value, but a blank cell is null.
    const std::vector<Case> cases = {
        {'N', 10, 2, "1023.50", "1023.5", 1023.5, 1024, false},
        {'N', 10, 2, "", "", 0, 0, true},
        {'N', 10, 2, "-0.25", "-0.25", -0.25, 0, false},
        {'N', 10, 2, "0.00", "0", 0, 0, false},
        {'N', 10, 2, "2.50", "2.5", 2.5, 2, false},  // AsInteger rounds half to even
        {'N', 10, 2, "3.50", "3.5", 3.5, 4, false},
        {'N', 5, 0, "12", "12", 12, 12, false},
        {'N', 12, 0, "-2147483648", "-2147483648", -2147483648.0, -2147483647 - 1, false},
        {'F', 12, 3, "3.250", "3.25", 3.25, 3, false},
        {'F', 12, 3, "   ", "", 0, 0, true},
        {'N', 20, 4, "123456789012.3456", "123456789012.346", 123456789012.3456, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        // Type, length and decimals change with the case, so each one needs a table of its own.
        DbfSpec spec;
        spec.columns = {{"V", c.type, c.length, c.decimals}};
        spec.records = {{{c.cell}}};
        Write("n.dbf", spec);
        TTable t;
        OpenTable(t, "n.dbf");
        db::TField* f = t.FieldByName("v");
        EXPECT_EQ(f->AsString(), c.text);
        EXPECT_EQ(f->AsFloat(), c.number);
        // Separates the one row whose value lies beyond the range of int. It must raise rather
        // than wrap or clamp, so its integer entry is not used.
        if (c.number < 3e9) {
            EXPECT_EQ(f->AsInteger(), c.integer);
        } else {
            EXPECT_THROW(f->AsInteger(), rtl::EConvertError);
        }
        EXPECT_EQ(f->IsNull(), c.null);
        const db::TVariant v = f->AsVariant();
        EXPECT_EQ(v.kind, c.null ? db::TVariant::Null : db::TVariant::Number);
        // The number of a null variant is left unchecked.
        if (!c.null) {
            EXPECT_EQ(v.number, c.number);
        }
    }
}

TEST_F(TableRead, FoxProNumericFloatAndIntegerFields) {
    DbfSpec spec;
    spec.version = 0xF5;
    spec.columns = {{"JH", 'C', 6}, {"DYDS", 'N', 10, 2}, {"HD", 'F', 12, 3}, {"CNT", 'I', 4}};
    // Integer cells are four raw bytes in little-endian order, not digits, so the cells here are
    // built with Le32. The values cover a negative number and the largest int.
    spec.records = {{{kNan2Gbk, "1500.25", "3.500", testsupport::Le32(-7)}},
                    {{kBei3Gbk, "", "-0.125", testsupport::Le32(2147483647)}}};
    Write("fox.dbf", spec);
    TTable t;
    // Set before the table is opened, since OpenTable opens it straight away.
    t.TableType = db::ttFoxPro;
    OpenTable(t, "fox.dbf");
    EXPECT_EQ(t.FieldByName("Cnt")->DataType(), db::ftInteger);
    EXPECT_EQ(Column(t, "Jh"), (Strings{"南2", "北3"}));
    EXPECT_EQ(Column(t, "Dyds"), (Strings{"1500.25", ""}));
    EXPECT_EQ(Column(t, "Hd"), (Strings{"3.5", "-0.125"}));
    EXPECT_EQ(Column(t, "Cnt"), (Strings{"-7", "2147483647"}));
    t.Last();
    EXPECT_EQ(t.FieldByName("cnt")->AsInteger(), 2147483647);
    EXPECT_EQ(t.FieldByName("hd")->AsFloat(), -0.125);
}

TEST_F(TableRead, VisualFoxProBinaryFieldsAndNullFlags) {
    DbfSpec spec;
    spec.version = 0x30;
    // The columns given 0x02 take one bit each in _NullFlags, in column order: NAME has bit 0 and
    // CNT bit 1.
    spec.columns = {{"NAME", 'C', 6, 0, 0x02},
                    {"VAL", 'B', 8},
                    {"PRICE", 'Y', 8},
                    {"CNT", 'I', 4, 0, 0x02},
                    {"_NullFlags", '0', 1, 0, 0x05}};
    using testsupport::Le32, testsupport::Le64, testsupport::LeDouble;
    // The s suffix matters for the single zero byte, since a plain literal would give an empty
    // cell. The last record has flags 3, so NAME and CNT are both null there. PRICE is stored as
    // ten-thousandths, so 12345 reads as 1.2345.
    spec.records = {{{kNan2Gbk, LeDouble(2.5), Le64(12345), Le32(5), "\x00"s}},
                    {{"", LeDouble(-1e10), Le64(-10000), Le32(0), "\x02"}, true},
                    {{"", LeDouble(0.1), Le64(0), Le32(9), "\x03"}}};
    Write("vfp.dbf", spec);
    TTable t;
    OpenTable(t, "vfp.dbf");

    ASSERT_EQ(t.FieldCount(), 4);  // _NullFlags is not a field of the table
    EXPECT_THROW(t.FieldByName("_NullFlags"), db::EDatabaseError);
    EXPECT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(t.FieldByName("val")->DataType(), db::ftFloat);
    EXPECT_EQ(t.FieldByName("price")->DataType(), db::ftCurrency);
    EXPECT_EQ(Column(t, "NAME"), (Strings{"南2", ""}));
    EXPECT_EQ(Column(t, "VAL"), (Strings{"2.5", "0.1"}));
    EXPECT_EQ(Column(t, "PRICE"), (Strings{"1.2345", "0"}));
    EXPECT_EQ(Column(t, "CNT"), (Strings{"5", ""}));  // 9 is flagged null
    t.Last();
    EXPECT_TRUE(t.FieldByName("NAME")->IsNull());
    EXPECT_TRUE(t.FieldByName("CNT")->IsNull());
    // The stored 9 must not show through: a null integer reads as 0.
    EXPECT_EQ(t.FieldByName("CNT")->AsInteger(), 0);
    // PRICE also holds 0, but it has no null flag, so here 0 is a real value.
    EXPECT_FALSE(t.FieldByName("PRICE")->IsNull());
}

TEST_F(TableRead, HeaderVariantsReadAlike) {
    // Six versions, each with and without the end marker, give twelve files of the same content.
    // None of these differences may change what is read.
    for (const std::uint8_t version : {0x03, 0x83, 0x8B, 0xF5, 0x30, 0x31}) {
        for (const bool endMarker : {true, false}) {
            SCOPED_TRACE(testing::Message() << "version " << int(version) << " end marker " << endMarker);
            DbfSpec spec;
            spec.version = version;
            spec.endMarker = endMarker;
            spec.columns = {{"JH", 'C', 8}, {"DYDS", 'N', 8, 1}};
            // The deleted record comes last, so a reader that counts it would give three records
            // and a third row.
            spec.records = {{{kXing11Gbk, "1.5"}}, {{"B", "-2.0"}}, {{"C", "3.0"}, true}};
            Write("v.dbf", spec);
            TTable t;
            OpenTable(t, "v.dbf");
            EXPECT_EQ(t.FieldCount(), 2);
            EXPECT_EQ(t.RecordCount(), 2);
            EXPECT_EQ(Column(t, "JH"), (Strings{"杏1-1", "B"}));
            EXPECT_EQ(Column(t, "DYDS"), (Strings{"1.5", "-2"}));
        }
    }
}

TEST_F(TableRead, DatesAndLogicals) {
    DbfSpec spec;
    spec.columns = {{"D", 'D', 8}, {"L", 'L', 1}};
    // An empty cell and eight zeros both stand for no date, and the question mark for an undecided
    // logical. Upper and lower case letters are both accepted.
    spec.records = {{{"20240105", "T"}}, {{"", "f"}}, {{"00000000", "?"}}, {{"18991230", "y"}}};
    Write("d.dbf", spec);
    TTable t;
    OpenTable(t, "d.dbf");
    EXPECT_EQ(t.FieldByName("d")->DataType(), db::ftDate);
    EXPECT_EQ(t.FieldByName("l")->DataType(), db::ftBoolean);
    // Day and month are shown without leading zeros.
    EXPECT_EQ(Column(t, "D"), (Strings{"2024/1/5", "", "", "1899/12/30"}));
    EXPECT_EQ(Column(t, "L"), (Strings{"True", "False", "", "True"}));
    t.First();
    EXPECT_EQ(t.FieldByName("D")->AsFloat(), 45296);  // days since 1899-12-30
    t.Last();
    // This is day zero itself and a real date, as its text above shows, although its number equals
    // that of a blank.
    EXPECT_EQ(t.FieldByName("D")->AsFloat(), 0);
}

// Fixtures written by the dbf module (tests/support/python/dbf_make.py).
TEST_F(TableRead, ReadsTablesWrittenByTheDbfModule) {
    struct Case {
        std::string kind;
        std::vector<std::string> fields;
        std::vector<Strings> rows;
    };
    const std::vector<Case> cases = {
        {"db3", {"井号外", "小层界限外"}, {{"杏1-1", "1023.5"}, {"南2", ""}, {"北3", "-0.25"}}},
        {"fp", {"JH", "DYDS", "HD", "BZ"}, {{"葡1", "1500.25", "3.5", ""}, {"葡2", "", "-0.125", ""}}},
        {"vfp", {"NAME", "CNT", "VAL", "PRICE"}, {{"甲", "5", "2.5", "1.25"}, {"", "-7", "-10000000000", "3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto path = drives.Host("d/Tessmark/" + c.kind + ".dbf");
        // The script runs outside the program, so it is given the host path and not the D: path.
        const auto made = testsupport::RunPython("dbf_make.py", {c.kind, path.string()});
        // Stops the test here with the script's output, since the table could not be opened
        // without the file.
        ASSERT_EQ(made.exitCode, 0) << made.output;
        TTable t;
        OpenTable(t, c.kind + ".dbf");
        // Has to hold before the loop below, which uses the table's field count to index the
        // expected names.
        ASSERT_EQ(t.FieldCount(), static_cast<int>(c.fields.size()));
        for (int i = 0; i < t.FieldCount(); ++i) EXPECT_EQ(t.Fields(i)->FieldName(), c.fields[i]);
        EXPECT_EQ(t.RecordCount(), static_cast<int>(c.rows.size()));
        std::vector<Strings> rows;
        for (t.First(); !t.Eof(); t.Next()) {
            Strings row;
            for (const std::string& f : c.fields) row.push_back(t.FieldByName(f)->AsString());
            rows.push_back(row);
        }
        EXPECT_EQ(rows, c.rows);
    }
}

// ---- navigation

class TableNavigation : public TableRead {
protected:
    // Shared by the helpers below, so a test opens its rows once and then moves this one table.
    TTable t;
    // Writes one record for each value, and an empty list gives a table without records.
    void OpenRows(const Strings& values) {
        DbfSpec spec;
        spec.columns = {{"JH", 'C', 4}};
        for (const std::string& v : values) spec.records.push_back({{v}});
        Write("nav.dbf", spec);
        OpenTable(t, "nav.dbf");
    }
    // Reads through the current record, so it shows where the table stands after a move.
    std::string Here() { return t.FieldByName("Jh")->AsString(); }
};

TEST_F(TableNavigation, EmptyTableIsAtEofAndBof) {
    OpenRows({});
    // With no records both ends are true at once, so a loop from either end stops before its first
    // step.
    EXPECT_TRUE(t.Eof());
    EXPECT_TRUE(t.Bof());
    t.First();
    EXPECT_TRUE(t.Eof() && t.Bof());
    t.Next();
    EXPECT_TRUE(t.Eof() && t.Bof());
    t.Last();
    EXPECT_TRUE(t.Eof() && t.Bof());
    // MoveBy returns the distance really moved, which is 0 here in both directions.
    EXPECT_EQ(t.MoveBy(3), 0);
    EXPECT_EQ(t.MoveBy(-3), 0);
    EXPECT_EQ(t.RecordCount(), 0);
    // Reading a field without a record gives an empty value and does not raise.
    EXPECT_EQ(Here(), "");
    EXPECT_EQ(t.FieldByName("Jh")->AsFloat(), 0);
}

TEST_F(TableNavigation, NextOnTheLastRecordSetsEofAndStays) {
    OpenRows({"A", "B", "C"});
    Strings seen;
    for (t.First(); !t.Eof(); t.Next()) seen.push_back(Here());
    EXPECT_EQ(seen, (Strings{"A", "B", "C"}));
    // The last Next only set Eof; the record did not change, so C can still be read after the
    // loop.
    EXPECT_EQ(Here(), "C");
    t.Next();
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(Here(), "C");
    // The table already stands on C while Eof is set, so one step back leads to B and not to C
    // again.
    t.Prior();  // leaves Eof and moves back
    EXPECT_FALSE(t.Eof());
    EXPECT_EQ(Here(), "B");
}

TEST_F(TableNavigation, PriorOnTheFirstRecordSetsBofAndStays) {
    OpenRows({"A", "B"});
    EXPECT_TRUE(t.Bof());  // Open goes to the first record
    t.Next();
    t.Prior();
    EXPECT_EQ(Here(), "A");
    // Reaching the first record does not set Bof. Only a further step that cannot move does, and
    // the backwards loop below needs this to visit A.
    EXPECT_FALSE(t.Bof());
    t.Prior();
    EXPECT_TRUE(t.Bof());
    EXPECT_EQ(Here(), "A");
    Strings backwards;
    for (t.Last(); !t.Bof(); t.Prior()) backwards.push_back(Here());
    EXPECT_EQ(backwards, (Strings{"B", "A"}));
}

TEST_F(TableNavigation, MoveByClampsAtBothEnds) {
    struct Case {
        bool fromLast;
        int distance;
        int moved;
        std::string at;
        bool eof, bof;
    };
    // The end flags tell a move that fits from one cut short. From A, a distance of 4 lands on E
    // with Eof false, while 10 also lands on E but moves 4 and sets Eof. A distance of 0 keeps the
    // Bof that First has set. The two extremes of int must be clamped without overflowing.
    const std::vector<Case> cases = {
        {false, 2, 2, "C", false, false},   {false, 4, 4, "E", false, false},
        {false, 10, 4, "E", true, false},   {false, -1, 0, "A", false, true},
        {false, 0, 0, "A", false, true},    {true, -2, -2, "C", false, false},
        {true, -4, -4, "A", false, false},  {true, -10, -4, "A", false, true},
        {true, 1, 0, "E", true, false},     {true, -1, -1, "D", false, false},
        {false, 2147483647, 4, "E", true, false}, {true, -2147483647 - 1, -4, "A", false, true},
    };
    OpenRows({"A", "B", "C", "D", "E"});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.fromLast ? "Last" : "First") << " MoveBy " << c.distance);
        // Starts each case at a known end, which also clears the flags left by the case before.
        c.fromLast ? t.Last() : t.First();
        EXPECT_EQ(t.MoveBy(c.distance), c.moved);
        EXPECT_EQ(Here(), c.at);
        EXPECT_EQ(t.Eof(), c.eof);
        EXPECT_EQ(t.Bof(), c.bof);
    }
}

// ---- the file opened

TEST_F(TableRead, OpensExactlyThePathGiven) {
    DbfSpec spec;
    spec.columns = {{"JH", 'C', 4}};
    spec.records = {{{"U"}}};
    Write("UNIT.DBF", spec);
    // The two files hold different values, so the value read shows which file was opened.
    spec.records = {{{"L"}}};
    Write("layer", spec);

    struct Case {
        std::string database, table, value;
    };
    // Host paths must work beside Windows ones, both as the folder and inside a full table name.
    const std::string hostDir = (drives.Root() / "d" / "Tessmark").string();
    const std::vector<Case> cases = {
        {"D:\\Tessmark", "UNIT.DBF", "U"},
        {"D:\\Tessmark\\", "unit.dbf", "U"},  // components resolved without regard to case
        {"d:\\tessmark", "layer", "L"},       // no extension added
        {"E:\\elsewhere", "D:\\Tessmark\\layer", "L"},  // a full table name ignores the folder
        {"", "D:\\Tessmark\\UNIT.DBF", "U"},
        {hostDir, "layer", "L"},
        {"", hostDir + "/UNIT.DBF", "U"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.database + " + " + c.table);
        TTable t;
        t.DatabaseName = c.database;
        t.TableName = c.table;
        t.Open();
        EXPECT_EQ(t.FieldByName("JH")->AsString(), c.value);
    }
}

TEST_F(TableRead, MissingFileNamesIt) {
    DbfSpec spec;
    spec.columns = {{"JH", 'C', 4}};
    Write("x.dbf", spec);
    // Two of the names are close to the existing x.dbf, so no extension may be added or completed
    // to find it.
    for (const std::string name : {"nope.dbf", "x", "x.db"}) {
        SCOPED_TRACE(name);
        TTable t;
        t.DatabaseName = "D:\\Tessmark";
        t.TableName = name;
        try {
            t.Open();
            ADD_FAILURE() << "no error";
        } catch (const db::EDatabaseError& e) {
            // The message must give the full path, not just the table name, so the user can see
            // where the file was sought.
            EXPECT_NE(e.Message().find("D:\\Tessmark\\" + name), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find("does not exist"), std::string::npos) << e.Message();
        }
        EXPECT_FALSE(t.Active());
    }
}

TEST_F(TableRead, ClosedTableRaisesOnEveryAccess) {
    DbfSpec spec;
    spec.columns = {{"JH", 'C', 4}};
    spec.records = {{{"A"}}};
    Write("c.dbf", spec);
    TTable t;
    OpenTable(t, "c.dbf");
    // Taken while the table is open and kept past Close, to check that the pointer stays usable as
    // an object and that its accessors raise.
    db::TField* held = t.FieldByName("JH");
    t.Close();
    EXPECT_FALSE(t.Active());

    const std::vector<std::pair<std::string, std::function<void()>>> operations = {
        {"First", [&] { t.First(); }},
        {"Next", [&] { t.Next(); }},
        {"Prior", [&] { t.Prior(); }},
        {"Last", [&] { t.Last(); }},
        {"MoveBy", [&] { t.MoveBy(1); }},
        {"RecordCount", [&] { t.RecordCount(); }},
        {"FieldByName", [&] { t.FieldByName("JH"); }},
        {"Fields", [&] { t.Fields(0); }},
        {"FieldCount", [&] { t.FieldCount(); }},
        {"Insert", [&] { t.Insert(); }},
        {"Append", [&] { t.Append(); }},
        {"Edit", [&] { t.Edit(); }},
        {"Post", [&] { t.Post(); }},
        {"Delete", [&] { t.Delete(); }},
        {"AsString", [&] { held->AsString(); }},
        {"AsFloat", [&] { held->AsFloat(); }},
        {"AsInteger", [&] { held->AsInteger(); }},
        {"AsVariant", [&] { held->AsVariant(); }},
        {"FieldName", [&] { held->FieldName(); }},
        {"SetAsString", [&] { held->SetAsString("x"); }},
    };
    for (const auto& [name, op] : operations) {
        SCOPED_TRACE(name);
        try {
            op();
            ADD_FAILURE() << "no error";
        } catch (const db::EDatabaseError& e) {
            // The message has no file name in front, unlike errors raised while the table is open.
            EXPECT_EQ(e.Message(), "Cannot perform this operation on a closed dataset");
        }
    }
    // These two do not raise on a closed table. Both are true, so a loop that tests Eof ends at
    // once.
    EXPECT_TRUE(t.Eof());
    EXPECT_TRUE(t.Bof());

    // The table keeps its folder and file name over Close, so activating it again needs no further
    // setup.
    t.SetActive(true);  // the held field works again once the table is open
    EXPECT_EQ(held->AsString(), "A");
}

}  // namespace
