// The unit reader, the neighbour search and the selection from the marker, on small daa073
// tables and a neighbour folder holding LA files for some of the names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/rtl/gbk.h"
#include "support/dbf_bytes.h"
#include "support/temp_drives.h"
#include "unitcorr/neighbour_units.h"

namespace uc = unitcorr;
using testsupport::DbfUnitRecord;

namespace {

// The path handed to the code under test; WriteTable reaches the same file through drives.Host.
constexpr const char* kTable = "D:\\Tessmark\\曲线\\daa073.DBF";

struct UnitTableFixture : ::testing::Test {
    testsupport::TempDrives drives;

    void WriteTable(const std::vector<DbfUnitRecord>& records) {
        testsupport::WriteBytes(drives.Host("d/Tessmark/曲线/daa073.DBF"),
                                testsupport::DbfBytes(testsupport::UnitTableSpec(records)));
    }
    // One byte is enough, since the search asks only that the file is there and does not need a
    // readable curve file.
    void WriteLa(const std::string& stem) { testsupport::WriteBytes(drives.Host("d/Tessmark/曲线/" + stem + ".la"), "x"); }
};

// n records of one well, units U1, U2, ...
void AddWell(std::vector<DbfUnitRecord>& records, const std::string& jh, int n) {
    // The third and fourth fields are joined by the unit reader, so record i = 0 becomes unit "U1"
    // with its top at 1000.00.
    for (int i = 0; i < n; ++i)
        records.push_back({jh, std::to_string(i + 1), "U", std::to_string(i + 1), std::to_string(1000 + i) + ".00", ""});
}

// The order of the wells is part of the test. The end mark is the well of the record 200 places
// before the last: the wells before the filler hold 15 records, the table 266, so the mark is
// record 66, inside the filler. Changing the filler's size moves it.
std::vector<DbfUnitRecord> SearchTable() {
    std::vector<DbfUnitRecord> r;
    AddWell(r, "P1-Q2-X9", 2);   // P-Q-X: in
    AddWell(r, "X9-Q2-R3", 2);   // X-Q-R: out
    AddWell(r, "P1-Q2-R3", 2);   // the target: out
    AddWell(r, "P1-Y5-R3", 2);   // P-Y-R: in
    AddWell(r, "P1-Q2", 1);      // short: out
    AddWell(r, "P1-ABCDE", 1);   // two parts: out, no error
    AddWell(r, "P1-Q2-Z7", 1);   // no LA file: out
    AddWell(r, "P1-Q2-X:1", 1);  // no file name: out
    AddWell(r, "P1-Q2-X9", 2);   // a second block: listed once
    AddWell(r, "P1-Q2-W8", 1);   // in
    AddWell(r, "ZZ-FILLER-1", 250);  // holds the end mark
    AddWell(r, "P1-Q2-V6", 1);   // after the end mark: never reached
    return r;
}

}  // namespace

// Every candidate except P1-Q2-Z7 gets an LA file, so the others that are left out fail for their
// names or their place in the table. The names come back in table order and in the table's upper
// case, though the target and the files are in lower case.
TEST_F(UnitTableFixture, NeighbourSearchByNameParts) {
    WriteTable(SearchTable());
    for (const char* stem : {"p1-q2-x9", "x9-q2-r3", "p1-q2-r3", "p1-y5-r3", "p1-q2", "p1-abcde", "p1-q2-x:1", "p1-q2-w8",
                             "p1-q2-v6"})
        WriteLa(stem);
    EXPECT_EQ(uc::FindNeighbourNames(kTable, "p1-q2-r3"), (std::vector<std::string>{"P1-Q2-X9", "P1-Y5-R3", "P1-Q2-W8"}));
    // The target's name as given, in any case.
    EXPECT_EQ(uc::FindNeighbourNames(kTable, "P1-Q2-R3").size(), 3u);
    // A target name of fewer parts finds nothing and raises nothing.
    EXPECT_TRUE(uc::FindNeighbourNames(kTable, "p1").empty());
}

// "Seven characters or more" counts the name's GBK bytes: 北 is two of them (three in UTF-8).
TEST_F(UnitTableFixture, NamesOfFewerThanSevenGbkBytesAreNoNeighbours) {
    const std::string bei = rtl::GbkToUtf8("\xB1\xB1");
    std::vector<DbfUnitRecord> r;
    AddWell(r, "A-B-XY", 1);         // six characters: out
    AddWell(r, "A-B-XYZ", 1);        // seven: in
    AddWell(r, "\xB1\xB1-Q-X", 1);   // six bytes: out
    AddWell(r, "\xB1\xB1-Q-XY", 1);  // seven: in
    AddWell(r, "ZZ-FILLER-1", 250);
    WriteTable(r);
    for (const std::string& stem : {std::string("a-b-xy"), std::string("a-b-xyz"), bei + "-q-x", bei + "-q-xy"})
        WriteLa(stem);
    EXPECT_EQ(uc::FindNeighbourNames(kTable, "a-b-cdef"), (std::vector<std::string>{"A-B-XYZ"}));
    EXPECT_EQ(uc::FindNeighbourNames(kTable, bei + "-q-r"), (std::vector<std::string>{bei + "-Q-XY"}));
}

// The first part must agree, and with it the second or the third. "p-q" passes here, yet P1-Q2 is
// left out of the search above although its LA file exists, so the search has a further rule
// against short names.
TEST_F(UnitTableFixture, NameParts) {
    const struct {
        const char* jh;
        const char* target;
        bool shares;
    } cases[] = {
        {"p-q-x", "p-q-r", true}, {"p-y-r", "p-q-r", true}, {"x-q-r", "p-q-r", false}, {"p-y-z", "p-q-r", false},
        {"p-q", "p-q-r", true},   {"p-z", "p-q-r", false},  {"p", "p-q-r", false},     {"p-q-r", "p", false},
    };
    for (const auto& c : cases) EXPECT_EQ(uc::SharesNameParts(c.jh, c.target), c.shares) << c.jh << " / " << c.target;
}

// Of the 21 candidates, A11 to A31, the last is dropped. The table has 271 records and its end
// mark is record 71, in the filler, so it is the limit of twenty that stops the search and not the
// mark.
TEST_F(UnitTableFixture, TwentyNeighboursAtMost) {
    std::vector<DbfUnitRecord> r;
    for (int i = 1; i <= 21; ++i) {
        const std::string name = "P1-Q2-A" + std::to_string(10 + i);
        AddWell(r, name, 1);
        WriteLa("p1-q2-a" + std::to_string(10 + i));
    }
    AddWell(r, "ZZ-FILLER-1", 250);
    WriteTable(r);
    const std::vector<std::string> found = uc::FindNeighbourNames(kTable, "p1-q2-r3");
    ASSERT_EQ(found.size(), 20u);
    EXPECT_EQ(found.front(), "P1-Q2-A11");
    EXPECT_EQ(found.back(), "P1-Q2-A30");
}

// With 201 records the mark is the very first record, 201 - 200 = 1, so the search ends before it
// takes a name; 150 records are too few to have a mark.
TEST_F(UnitTableFixture, SmallTablesGiveNoNeighbours) {
    for (int total : {201, 150}) {
        std::vector<DbfUnitRecord> r;
        AddWell(r, "P1-Q2-X9", 2);
        AddWell(r, "ZZ-FILLER-1", total - 2);
        WriteTable(r);
        WriteLa("p1-q2-x9");
        EXPECT_TRUE(uc::FindNeighbourNames(kTable, "p1-q2-r3").empty()) << total;
    }
    WriteTable({});
    EXPECT_TRUE(uc::FindNeighbourNames(kTable, "p1-q2-r3").empty()) << "no records";
    // 202 records: the end mark is the second record's well, so the first well is reached.
    std::vector<DbfUnitRecord> r;
    AddWell(r, "P1-Q2-X9", 1);
    AddWell(r, "ZZ-FILLER-1", 201);
    WriteTable(r);
    EXPECT_EQ(uc::FindNeighbourNames(kTable, "p1-q2-r3"), (std::vector<std::string>{"P1-Q2-X9"}));
}

// Reading starts at the first record of the well, in any case of letters, and ends where another
// well begins, so Z1 in the later block is not taken. Inside the block a repeated label keeps its
// first top, and records with the name "0" or with a zero or empty depth are skipped. That leaves
// four of the eight records; the "W" in the last field does not exclude S24.
TEST_F(UnitTableFixture, UnitReaderTakesTheWellsOwnFirstBlock) {
    std::vector<DbfUnitRecord> r = {
        {"B1-2-7", "1", "S1", "1", "990.00", ""},
        {"b1-2-3", "1", "S1", "1", "1000.00", ""},
        {"B1-2-3", "2", "S1", "1", "1000.50", ""},  // the same label again
        {"B1-2-3", "3", "0", "X", "1001.00", ""},   // YCZMC "0"
        {"B1-2-3", "4", "JC", "", "1002.00", ""},
        {"B1-2-3", "5", "S2", "1", "0", ""},       // DYDS 0
        {"B1-2-3", "6", "S2", "2", "", ""},        // DYDS empty
        {"B1-2-3", "7", "S2", "3", "1010.25", ""},
        {"B1-2-3", "8", "S2", "4", "1020.00", "W"},
        {"B1-9-3", "1", "Q1", "1", "1100.00", ""},  // the next well
        {"B1-2-3", "1", "Z1", "1", "1200.00", ""},  // a second block
    };
    WriteTable(r);
    uc::Unit units;
    uc::ReadWellUnits(kTable, "b1-2-3", units);
    ASSERT_EQ(units.Count, 4);
    EXPECT_EQ((std::vector<std::string>(units.Names.begin(), units.Names.begin() + 4)),
              (std::vector<std::string>{"S11", "JC", "S23", "S24"}));
    EXPECT_FLOAT_EQ(units.Tops[0], 1000.0f);
    EXPECT_FLOAT_EQ(units.Tops[2], 1010.25f);
    EXPECT_FLOAT_EQ(units.Tops[3], 1020.0f);

    uc::Unit none;
    // A well that is not in the table and a table that does not exist both end in a count of 0,
    // without an exception.
    uc::ReadWellUnits(kTable, "b1-5-5", none);
    EXPECT_EQ(none.Count, 0);
    uc::ReadWellUnits("D:\\Tessmark\\曲线\\missing.DBF", "b1-2-3", none);
    EXPECT_EQ(none.Count, 0);
}

// The 60 records beyond the capacity are ignored and the first 200 stay in place.
TEST_F(UnitTableFixture, UnitReaderHoldsTwoHundredUnits) {
    std::vector<DbfUnitRecord> r;
    AddWell(r, "B1-2-3", 260);
    WriteTable(r);
    uc::Unit units;
    uc::ReadWellUnits(kTable, "B1-2-3", units);
    EXPECT_EQ(units.Count, 200);
    EXPECT_EQ(units.Names[199], "U200");
}

TEST(SelectUnitsFromJC, FromTheMarkerToTheLastUnit) {
    const struct {
        std::vector<std::string> names;
        std::vector<std::string> selected;
    } cases[] = {
        {{"S11", "JC", "S21", "S22"}, {"JC", "S21", "S22"}},
        {{"S11", "jcjc", "S21"}, {"jcjc", "S21"}},
        {{"S11", "S12", "JC"}, {"JC"}},
        {{"S11", "S12"}, {"S11", "S12"}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        uc::TNeighbourPicking picking;
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            picking.OldUnitRecord.Names[i] = c.names[i];
            picking.OldUnitRecord.Tops[i] = 1000.0f + static_cast<float>(i);
        }
        picking.OldUnitRecord.Count = static_cast<int>(c.names.size());
        uc::SelectUnitsFromJC(picking);
        ASSERT_EQ(picking.SelectedUnitCount, static_cast<int>(c.selected.size()));
        for (std::size_t i = 0; i < c.selected.size(); ++i) EXPECT_EQ(picking.SelectedUnitNames[i], c.selected[i]);
    }
}
