// The sample field's unit table as written: the wells' order, the marked records, and how far
// down it the neighbour search reaches.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "field/faults.h"
#include "field/model.h"
#include "field/output.h"
#include "platform/core/db/table.h"
#include "support/temp_drives.h"

namespace {

struct Record {
    std::string jh, bz;
};

class SampleFieldTable : public testing::Test {
protected:
    SampleFieldTable() {
        path = drives.Host("daa073.DBF").string();
        field::WriteUnitTable(sample, path);
        db::TTable table;
        table.TableName = path;
        table.Open();
        for (table.First(); !table.Eof(); table.Next())
            records.push_back({table.FieldByName("JH")->AsString(), table.FieldByName("BZ")->AsString()});
        table.Close();
    }

    // The wells in the order their first records stand in the table.
    std::vector<std::string> WellOrder() const {
        std::vector<std::string> order;
        for (const Record& r : records)
            if (order.empty() || order.back() != r.jh) order.push_back(r.jh);
        return order;
    }

    testsupport::TempDrives drives;
    const field::Field sample = field::BuildField(2018);
    std::string path;
    std::vector<Record> records;
};

std::vector<std::string> GridNames(int firstRow, int firstColumn, int lastRow, int lastColumn) {
    std::vector<std::string> names;
    for (int row = 1; row <= 5; ++row)
        for (int column = 21; column <= 25; ++column)
            if ((row > firstRow || (row == firstRow && column >= firstColumn)) &&
                (row < lastRow || (row == lastRow && column <= lastColumn)))
                names.push_back("N8-" + std::to_string(row) + "-" + std::to_string(column));
    return names;
}

// Each well's 56 units (less those a fault cut out) in one block, the wells in the order of their names; one "F" record
// (N8-1-22's, ahead of its units) and a closing "W" record for every well but N8-2-24.
TEST_F(SampleFieldTable, ListsTheWellsInNameOrderWithTheirMarkedRecords) {
    EXPECT_EQ(WellOrder(), GridNames(1, 21, 5, 25));
    ASSERT_EQ(sample.units.size(), 56u);
    ASSERT_EQ(records.size(), 25u * 56u + 24u + 1u - field::UnitsCutOut(sample));
    std::vector<std::string> closed, marked;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].bz == "W") closed.push_back(records[i].jh);
        if (records[i].bz == "F") {
            marked.push_back(records[i].jh);
            EXPECT_TRUE(i > 0 && records[i - 1].jh != records[i].jh) << "the F record opens its well's block";
        }
        if (records[i].bz == "W" && i + 1 < records.size()) {
            EXPECT_NE(records[i + 1].jh, records[i].jh) << "the W record closes its well's block";
        }
    }
    std::vector<std::string> expectClosed = GridNames(1, 21, 5, 25);
    std::erase(expectClosed, "N8-2-24");
    EXPECT_EQ(closed, expectClosed);
    EXPECT_EQ(marked, std::vector<std::string>{"N8-1-22"});
}

// The neighbour search takes as its end mark the JH of the record 200 before the last one and
// stops at that well's first record: 1,421 records put the mark in N8-5-22's block, so the
// search reaches the wells from N8-1-21 to N8-5-21 and never N8-5-22 to N8-5-25.
TEST_F(SampleFieldTable, NeighbourSearchReachesTheWellsBeforeTheEndMark) {
    db::TTable table;
    table.TableName = path;
    table.Open();
    table.Last();
    table.MoveBy(-200);
    const std::string mark = table.FieldByName("JH")->AsString();
    table.Close();
    EXPECT_EQ(mark, "N8-5-22");
    EXPECT_EQ(field::NeighbourSearchEndMark(field::UnitTableRecords(sample)), mark);

    std::vector<std::string> reached;
    for (const std::string& jh : WellOrder()) {
        if (jh == mark) break;
        reached.push_back(jh);
    }
    EXPECT_EQ(reached, GridNames(1, 21, 5, 21));

    // The vote needs three neighbours that count: every well keeps at least four reachable
    // wells of its row or column (N8-5-21 the fewest, its column).
    const std::set<std::string> reachable(reached.begin(), reached.end());
    for (const field::Well& w : sample.wells) {
        int count = 0;
        for (const field::Well& other : sample.wells)
            if (other.name != w.name && (other.row == w.row || other.column == w.column) && reachable.count(other.name))
                ++count;
        EXPECT_GE(count, 4) << w.name;
    }
}

// The end mark is the record 200 before the last one, or the first record of a table of 201
// records or fewer.
TEST(SampleFieldEndMark, IsTheRecord200BeforeTheLastOne) {
    auto record = [](const char* jh) { return field::UnitRecord{1, jh, "S1", "1", "1000.00", ""}; };
    std::vector<field::UnitRecord> records(200, record("A-1-1"));
    records.insert(records.begin(), record("B-1-1"));
    EXPECT_EQ(field::NeighbourSearchEndMark(records), "B-1-1");
    records.insert(records.begin(), record("C-1-1"));
    EXPECT_EQ(field::NeighbourSearchEndMark(records), "B-1-1");
    const std::vector<field::UnitRecord> shortTable = {record("C-1-1"), record("A-1-1"), record("A-1-1")};
    EXPECT_EQ(field::NeighbourSearchEndMark(shortTable), "C-1-1");
}

}  // namespace
