// The layout of a connectivity block, on a sheet that records what is written to it, and the
// pairs read from such a sheet.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "multiwell/connectivity/connectivity_pairs.h"
#include "multiwell/connectivity/connectivity_sheet.h"
#include "platform/core/excel/excel.h"

namespace {

// A sheet that keeps the last value written to each cell, the merged and centred ranges and the
// column widths.
class RecordingSheet : public excel::TWorksheet {
public:
    const std::string& Name() const override { return name_; }
    excel::TCell Cells(int row, int column) const override {
        const auto at = values.find({row, column});
        return excel::TCell(at == values.end() ? "" : at->second);
    }
    void SetCellValue(int row, int column, const std::string& text) override { values[{row, column}] = text; }
    void MergeRange(std::string_view first, std::string_view last) override {
        merges.insert(std::string(first) + ":" + std::string(last));
    }
    void SetHorizontalAlignment(std::string_view first, std::string_view last, int alignment) override {
        aligned[std::string(first) + ":" + std::string(last)] = alignment;
    }
    void SetColumnWidth(int column, double width) override { widths[column] = width; }

    // The values of row `row`, columns first..last, "" for a cell never written.
    std::vector<std::string> Row(int row, int first, int last) const {
        std::vector<std::string> texts;
        for (int c = first; c <= last; ++c) texts.push_back(Cells(row, c).Value());
        return texts;
    }
    // Merges (each also centred) of the given ranges.
    bool MergedAndCentred(const std::string& range) const {
        const auto at = aligned.find(range);
        return merges.count(range) == 1 && at != aligned.end() && at->second == 3;
    }

    std::map<std::pair<int, int>, std::string> values;
    std::set<std::string> merges;
    std::map<std::string, int> aligned;
    std::map<int, double> widths;

private:
    std::string name_ = "Sheet1";
};

// A slot from its rows: key, Wx, sand, eff.
multiwell::TSlotRows Slot(const std::vector<std::array<std::string, 4>>& rows) {
    multiwell::TSlotRows slot;
    for (const auto& r : rows) {
        slot.keys.push_back(r[0]);
        slot.wx.push_back(r[1]);
        slot.sand.push_back(r[2]);
        slot.eff.push_back(r[3]);
    }
    return slot;
}

// A main well with unit S11 whole, S12 as sub-layers 1 and 2, S13 whole; w1 with S11 as
// sub-layers 1 to 3, S12 whole and no S13; w2 with S11 whole, no S12 and S13 sub-layer 1.
class ConnectivityBlockTest : public ::testing::Test {
protected:
    std::vector<multiwell::TSlotRows> slots = {
        Slot({{"S1#1#", "河道", "1", "0.5"}, {"S1#2#1", "席状", "2", "1"}, {"S1#2#2", "席状2", "3", "1.5"},
              {"S1#3#", "薄层", "4", "2"}}),
        Slot({{"S1#1#1", "w1a", "1.1", "0.1"}, {"S1#1#2", "w1b", "1.2", "0.2"}, {"S1#1#3", "w1c", "1.3", "0.3"},
              {"S1#2#", "w1d", "1.4", "0.4"}}),
        Slot({{"S1#1#", "w2a", "2.1", "1.1"}, {"S1#3#1", "w2b", "2.2", "1.2"}}),
    };
    std::vector<std::string> names = {"w1", "w2"};
    multiwell::TConnectivityBlock Block() const { return {"m1", names, slots}; }
    void Write(int startRow) { multiwell::WriteConnectivityBlock(sheet, Block(), startRow, centred); }
    RecordingSheet sheet;
    multiwell::TCentredArea centred;
};

TEST_F(ConnectivityBlockTest, TitlesHeadingsAndWidths) {
    Write(3);
    EXPECT_TRUE(sheet.MergedAndCentred("A1:H1"));
    EXPECT_TRUE(sheet.MergedAndCentred("I1:P1"));
    EXPECT_TRUE(sheet.MergedAndCentred("Q1:X1"));
    EXPECT_EQ(sheet.Cells(1, 1).Value(), "主井");
    EXPECT_EQ(sheet.Cells(1, 9).Value(), "连通井");
    EXPECT_EQ(sheet.Cells(1, 17).Value(), "连通井");
    const std::vector<std::string> headings = {"jh", "yczmc", "dymc", "dynscxh", "wx", "elsyhd", "yxhd", "skqk"};
    for (int b = 0; b < 3; ++b) EXPECT_EQ(sheet.Row(2, 8 * b + 1, 8 * b + 8), headings) << b;
    EXPECT_EQ(sheet.widths, (std::map<int, double>{{1, 16}, {9, 16}, {17, 16}}));
    // The whole area down to 20 rows below the last main row (row 8), one column past the blocks.
    EXPECT_EQ(sheet.aligned.at("A1:Y28"), 3);
}

TEST_F(ConnectivityBlockTest, MainRowsWidenedForSubLayersOfAWholeUnit) {
    EXPECT_EQ(multiwell::ConnectivityExtraRows(Block()), (std::vector<int>{2, 0, 0, 0}));
    Write(3);
    for (const char* range : {"A3:A5", "B3:B5", "C3:C5", "D3:D5", "E3:E5", "F3:F5", "G3:G5"})
        EXPECT_TRUE(sheet.MergedAndCentred(range)) << range;
    EXPECT_EQ(sheet.merges.count("H3:H5"), 0u);
    EXPECT_EQ(sheet.Row(3, 1, 8), (std::vector<std::string>{"m1", "S1", "1", "", "河道", "1", "0.5", ""}));
    EXPECT_EQ(sheet.Row(6, 1, 7), (std::vector<std::string>{"m1", "S1", "2", "1", "席状", "2", "1"}));
    EXPECT_EQ(sheet.Row(7, 1, 7), (std::vector<std::string>{"m1", "S1", "2", "2", "席状2", "3", "1.5"}));
    EXPECT_EQ(sheet.Row(8, 1, 7), (std::vector<std::string>{"m1", "S1", "3", "", "薄层", "4", "2"}));
}

TEST_F(ConnectivityBlockTest, ConnectedWellsBesideTheMainRows) {
    Write(3);
    // w1: the three sub-layers of S11 on the main row's three rows, Wx always the unit's first.
    EXPECT_EQ(sheet.Row(3, 9, 16), (std::vector<std::string>{"w1", "S1", "1", "1", "w1a", "1.1", "0.1", ""}));
    EXPECT_EQ(sheet.Row(4, 9, 15), (std::vector<std::string>{"w1", "S1", "1", "2", "w1a", "1.2", "0.2"}));
    EXPECT_EQ(sheet.Row(5, 9, 15), (std::vector<std::string>{"w1", "S1", "1", "3", "w1a", "1.3", "0.3"}));
    // w1's whole S12 against the main well's sub-layers 1 and 2: merged over both rows, written once.
    for (int c = 9; c <= 15; ++c) {
        const std::string column = std::string(1, static_cast<char>('A' + c - 1));
        EXPECT_TRUE(sheet.MergedAndCentred(column + "6:" + column + "7")) << column;
    }
    EXPECT_EQ(sheet.Row(6, 9, 15), (std::vector<std::string>{"w1", "S1", "2", "", "w1d", "1.4", "0.4"}));
    EXPECT_EQ(sheet.Row(7, 9, 15), std::vector<std::string>(7, ""));
    // w1 lacks S13.
    EXPECT_EQ(sheet.Row(8, 9, 16), std::vector<std::string>(8, ""));
    // w2's whole S11: its seven cells merged over the main row's three rows.
    for (char column = 'Q'; column <= 'W'; ++column)
        EXPECT_TRUE(sheet.MergedAndCentred(std::string(1, column) + "3:" + column + "5")) << column;
    EXPECT_EQ(sheet.Row(3, 17, 23), (std::vector<std::string>{"w2", "S1", "1", "", "w2a", "2.1", "1.1"}));
    EXPECT_EQ(sheet.Row(6, 17, 23), std::vector<std::string>(7, ""));
    EXPECT_EQ(sheet.Row(8, 17, 23), (std::vector<std::string>{"w2", "S1", "3", "1", "w2b", "2.2", "1.2"}));
}

TEST_F(ConnectivityBlockTest, NoMicrofaciesInTheMainRowKeepsTheConnectedRowsEmpty) {
    slots[0].wx = {"0", "", "席状2", "薄层"};
    Write(3);
    EXPECT_EQ(sheet.Row(3, 9, 15), std::vector<std::string>(7, ""));
    EXPECT_EQ(sheet.Row(6, 9, 15), std::vector<std::string>(7, ""));
    // A whole unit against a main row without sub-layer is merged all the same.
    EXPECT_TRUE(sheet.MergedAndCentred("Q3:Q5"));
    EXPECT_EQ(sheet.Row(3, 17, 23), std::vector<std::string>(7, ""));
    EXPECT_EQ(sheet.Row(8, 17, 20), (std::vector<std::string>{"w2", "S1", "3", "1"}));
}

TEST_F(ConnectivityBlockTest, HeightAndAStartFurtherDown) {
    EXPECT_EQ(multiwell::ConnectivityBlockHeight(Block()), 4 + 2 + 5);
    Write(14);
    EXPECT_EQ(sheet.Cells(14, 1).Value(), "m1");
    EXPECT_EQ(sheet.Cells(17, 4).Value(), "1");
    EXPECT_EQ(sheet.Cells(19, 3).Value(), "3");
    EXPECT_TRUE(sheet.MergedAndCentred("A14:A16"));
    EXPECT_EQ(sheet.Cells(1, 1).Value(), "主井");
    EXPECT_EQ(sheet.aligned.at("A1:Y39"), 3);
}

TEST_F(ConnectivityBlockTest, OnlyTheAreaNotCentredYetIsCentred) {
    Write(3);
    EXPECT_EQ(centred.rows, 28);
    EXPECT_EQ(centred.columns, 25);
    sheet.aligned.clear();
    slots.pop_back();
    names.pop_back();
    Write(14);  // rows 14 to 19, two wells: the new rows only, the columns of two wells
    EXPECT_EQ(sheet.aligned.at("A29:Q39"), 3);
    EXPECT_EQ(sheet.aligned.count("A1:Q39"), 0u);
    sheet.aligned.clear();
    slots.push_back(Slot({{"S1#1#", "w2a", "2.1", "1.1"}}));
    names.push_back("w2");
    Write(25);  // three wells again: the new rows, and the third block's columns above them
    EXPECT_EQ(sheet.aligned.at("A40:Y50"), 3);
    EXPECT_EQ(sheet.aligned.at("R1:Y39"), 3);
    EXPECT_EQ(centred.rows, 50);
    EXPECT_EQ(centred.columns, 25);
}

TEST_F(ConnectivityBlockTest, AMainWellWithoutRowsGetsTitlesAndHeadingsOnly) {
    slots[0] = {};
    EXPECT_EQ(multiwell::ConnectivityBlockHeight(Block()), 5);
    Write(3);
    EXPECT_EQ(sheet.Cells(1, 9).Value(), "连通井");
    EXPECT_EQ(sheet.Cells(2, 17).Value(), "jh");
    for (int c = 1; c <= 24; ++c) EXPECT_EQ(sheet.Cells(3, c).Value(), "") << c;
    EXPECT_EQ(sheet.aligned.at("A1:Y22"), 3);
}

TEST_F(ConnectivityBlockTest, AFilledContinuationSplitsAConnectedUnit) {
    // w2: S11 whole, a continuation row of its own, then S11 again: only the first run matches.
    slots[2] = Slot({{"S1#1#", "first", "1", "1"}, {"##", "", "2", "2"}, {"S1#1#1", "later", "3", "3"}});
    Write(3);
    EXPECT_EQ(sheet.Row(3, 17, 23), (std::vector<std::string>{"w2", "S1", "1", "", "first", "1", "1"}));
    EXPECT_EQ(multiwell::ConnectivityExtraRows(Block())[0], 2);
}

TEST(ConnectivityPairs, EachNameOfColumnsOneToThreeWithTheOthersOfItsRow) {
    RecordingSheet sheet;
    const std::vector<std::vector<std::string>> rows = {
        {"主井", "", "", "连通井"},     // a heading row, skipped
        {"a", "b", "c"},               // three mains
        {"d", "0", "", "e", "", "", "", "", "f", "g"},  // e, f only connected; column 10 not read
        {"h"},                         // no pair, still listed
        {"K1", "k1", "", "x"},         // never paired with itself, compared lower-cased
    };
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].empty()) sheet.SetCellValue(static_cast<int>(r) + 1, static_cast<int>(c) + 1, rows[r][c]);
    const multiwell::TConnectivityPairs read = multiwell::ReadConnectivityPairs(sheet, 2000, 3, 100);
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(read.pairs, (Pairs{{"a", "b"}, {"a", "c"}, {"b", "c"}, {"c", "b"}, {"d", "e"}, {"d", "f"},
                                 {"k1", "x"}, {"k1", "x"}}));
    EXPECT_EQ(read.wells.names, (std::vector<std::string>{"a", "b", "c", "d", "h", "k1", "k1"}));
    EXPECT_EQ(read.pairsLeftOut, 0);

    const multiwell::TConnectivityPairs capped = multiwell::ReadConnectivityPairs(sheet, 2000, 3, 5);
    EXPECT_EQ(capped.pairs.size(), 5u);
    EXPECT_EQ(capped.pairsLeftOut, 3);
}

}  // namespace
