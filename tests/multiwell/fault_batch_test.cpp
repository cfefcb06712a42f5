// The fault batch over a well-pair workbook: pairs read from an openpyxl workbook, units from a
// unit table chosen once, the reports and the progress texts.
#include <string>
#include <vector>

#include "multiwell/fault_fixtures.h"
#include "platform/core/rtl/exceptions.h"

namespace {

using testsupport::DbfUnitRecord;

// Runs the form's N6Click from its open dialogs to what it leaves behind: report files, texts on
// Image1, the well list and the form's fields. Each test queues the dialog answers in the order
// the run asks for them, first the pair workbook, then the unit table. FaultUnitTablePath carries
// over between runs: it is "0" until a table has been read, and from then on the table is not
// asked for again. The fixture supplies one table and one workbook that most tests share.
constexpr const char* kPairFilter = "加载Excel井名文件(*.xlsx)|*.xlsx|加载Excel井名文件(*.xls)|*.xls";
// Compared character for character, so the full-width opening bracket with a plain closing one is
// part of the expected text.
constexpr const char* kTableFilter = "daa073（*.DBF)|*.DBF|所有文件(*.*)|*.*";

class FaultBatch : public faulttest::FaultCommands {
protected:
    void SetUp() override {
        FaultCommands::SetUp();
        std::vector<DbfUnitRecord> r;
        // This well lacks S1 3, as does A1-1-15 once its records without depth are passed over;
        // the gap against a1-1-12 is what the reports describe.
        r.push_back({"a1-1-11", "1", "S1", "1", "1100.00", ""});
        r.push_back({"a1-1-11", "2", "S1", "2", "1110.00", ""});
        r.push_back({"a1-1-11", "3", "S1", "4", "1130.00", ""});
        r.push_back({"a1-1-11", "4", "S1", "5", "1140.00", ""});
        faulttest::AddWell(r, "A1-1-12", 5);
        faulttest::AddWell(r, "a1-1-13", 5);
        r.push_back({"A1-1-15", "1", "S1", "1", "1200.00", ""});
        r.push_back({"A1-1-15", "2", "S1", "2", "1210.00", ""});
        r.push_back({"A1-1-15", "3", "S1", "3", "0", ""});   // no depth: no unit
        r.push_back({"A1-1-15", "4", "S1", "3", "", ""});    // no depth either
        r.push_back({"A1-1-15", "5", "S1", "4", "1235.00", ""});
        r.push_back({"A1-1-15", "6", "S1", "5", "1245.00", ""});  // the table's last block
        table = Table("Tessmark/daa073.DBF", r);
        // Each cell is "row,column,text". Row 1 holds headings, row 5 is absent and row 8 starts
        // with "0", so the rows counted as pairs are 2, 3, 4, 6, 7 and 2000.
        pairs = Workbook("井名/pairs.xlsx", {"1,1,断层井", "1,2,参考井", "2,1,A1-1-11", "2,2,a1-1-12", "3,1,A1-1-13",
                                             "3,2,A1-1-12", "4,1,a1-1-14", "4,2,a1-1-12", "4,3,c3-3-33",
                                             "6,1,a1-1-15", "6,2,a1-1-12", "7,1,a1-1-16", "8,1,0", "8,2,a1-1-12",
                                             "2000,1,a1-1-11", "2000,2,a1-1-12"});
    }
    std::string table, pairs;
};

TEST_F(FaultBatch, PairsOfTheWorkbookWriteTheirReports) {
    // Set to a value other than 0 so that the check below shows the run resetting it.
    form6->MapPickMode = 1;
    dialogs.QueueOpen(pairs);
    dialogs.QueueOpen(table);
    form6->N6Click();
    ASSERT_EQ(dialogs.Shown().size(), 2u);
    EXPECT_EQ(dialogs.Shown()[0].Filter, kPairFilter);
    EXPECT_EQ(dialogs.Shown()[1].Filter, kTableFilter);
    // a1-1-13 has all the units of a1-1-12 and a1-1-14 is not in the table: both pairs count as
    // done but write no report.
    EXPECT_EQ(Reports(), (std::vector<std::string>{"a1-1-11.txt", "a1-1-15.txt"}));
    // Rows 2 and 2000 both compare this well, yet the report holds a single entry. The depth of
    // 1120 lies 10 m below the S1 2 top at 1110; for a1-1-15 it is likewise 1210 + 10 = 1220,
    // although its S1 4 lies 25 m below S1 2 instead of 20.
    EXPECT_EQ(Report("a1-1-11.txt"),
              "1\r\n1119.0\r\n1120.0\r\n1120.0米\r\na1-1-12井\r\n1020.0 - 1030.0米\r\n萨Ⅰ3顶 - 萨Ⅰ3底\r\n10.0米\r\n");
    EXPECT_EQ(Report("a1-1-15.txt"),
              "1\r\n1219.0\r\n1220.0\r\n1220.0米\r\na1-1-12井\r\n1020.0 - 1030.0米\r\n萨Ⅰ3顶 - 萨Ⅰ3底\r\n10.0米\r\n");
    // Row 7 has no second well: counted, not compared. Row 2000 is read.
    EXPECT_EQ(form6->PairGroupCount, 6);
    EXPECT_EQ(Image1Texts(), (std::vector<std::string>{"共  6  组对比井", "已完成  1  组", "已完成  2  组", "已完成  3  组",
                                                       "已完成  4  组", "已完成  5  组"}));
    // Repeated names are listed each time: 2 + 2 + 3 + 2 + 1 from rows 2, 3, 4, 6 and 7, 1 from
    // row 8, whose "0" is skipped, and 2 from row 2000.
    EXPECT_EQ(form6->WellCount, 13);
    EXPECT_EQ(form6->WellList[0], "a1-1-11");
    EXPECT_EQ(form6->WellList[6], "c3-3-33");
    EXPECT_EQ(form6->MapPickMode, 0);
    EXPECT_EQ(form6->PairWellNames[1], "a1-1-11");  // the last pair stays
    EXPECT_EQ(form6->FaultUnitTablePath, table);
    EXPECT_TRUE(dialogs.Errors().empty());
}

TEST_F(FaultBatch, TheUnitTableIsAskedForOnceOverPairsAndRuns) {
    dialogs.QueueOpen(pairs);
    dialogs.QueueOpen(table);
    form6->N6Click();
    // No table is queued for this run; a second request for it would show up as a fourth dialog.
    dialogs.QueueOpen(pairs);
    form6->N6Click();
    ASSERT_EQ(dialogs.Shown().size(), 3u);
    EXPECT_EQ(dialogs.Shown()[2].Filter, kPairFilter);
    EXPECT_EQ(dialogs.Pending(), 0u);
    EXPECT_EQ(Image1Texts().back(), "已完成  5  组");
}

// The well list holds 300 names; the pairs are all compared, and Image1 says once what the list
// left out.
TEST_F(FaultBatch, NamesPastTheWellListAreLeftOutWithANote) {
    std::vector<std::string> cells;
    // Rows 2 to 161 give 160 pairs and 320 names, 20 more than the list holds.
    for (int r = 2; r <= 161; ++r) cells.insert(cells.end(), {std::to_string(r) + ",1,a1-1-11", std::to_string(r) + ",2,a1-1-12"});
    dialogs.QueueOpen(Workbook("many.xlsx", cells));
    dialogs.QueueOpen(table);
    form6->N6Click();
    EXPECT_EQ(form6->WellCount, 300);
    const std::vector<std::string> texts = Image1Texts();
    EXPECT_EQ(texts.front(), "共  160  组对比井");
    EXPECT_EQ(texts[160], "已完成  160  组");
    ASSERT_EQ(texts.size(), 162u);
    EXPECT_EQ(texts.back(), "井号列表最多 300 口井，另有 20 个井号未列入");
}

TEST_F(FaultBatch, ACancelledWorkbookProcessesNoPair) {
    dialogs.QueueOpenCancel();
    form6->N6Click();
    EXPECT_EQ(Image1Texts(), std::vector<std::string>{"共  0  组对比井"});
    // The table dialog never opens, as there is no pair to compare.
    EXPECT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(FaultBatch, AWorkbookThatCannotBeOpenedIsNamed) {
    dialogs.QueueOpen((drives.Root() / "d" / "missing.xlsx").string());
    form6->N6Click();
    // A workbook that fails to open ends in a message box, whereas a failed table choice leaves
    // N6Click as an exception.
    ASSERT_EQ(dialogs.MessageBoxes().size(), 1u);
    EXPECT_NE(dialogs.MessageBoxes()[0].Text.find("missing.xlsx"), std::string::npos);
    EXPECT_TRUE(Image1Texts().empty());
}

// A table not chosen, or one that cannot be read, stops the run and is asked for again.
TEST_F(FaultBatch, AFailedTableChoiceStopsTheRunAndIsAskedAgain) {
    dialogs.QueueOpen(pairs);
    dialogs.QueueOpenCancel();
    EXPECT_THROW(form6->N6Click(), rtl::Exception);
    // Still "0" after the failure, which is what makes the next run ask for the table again.
    EXPECT_EQ(form6->FaultUnitTablePath, "0");

    dialogs.QueueOpen(pairs);
    dialogs.QueueOpen((drives.Root() / "d" / "none.DBF").string());
    EXPECT_THROW(form6->N6Click(), rtl::Exception);
    EXPECT_EQ(form6->FaultUnitTablePath, "0");

    const std::string notATable = drives.Host("d/bad.DBF").string();
    // The file exists but its content is no DBF table, so here the reading fails and not the
    // opening.
    testsupport::WriteBytes(notATable, "no table");
    dialogs.QueueOpen(pairs);
    dialogs.QueueOpen(notATable);
    EXPECT_THROW(form6->N6Click(), rtl::Exception);
    EXPECT_EQ(form6->FaultUnitTablePath, "0");

    dialogs.QueueOpen(pairs);
    dialogs.QueueOpen(table);
    form6->N6Click();
    EXPECT_EQ(Reports().size(), 2u);
    // All eight queued answers are used up: each of the four runs asked for both the workbook and
    // the table.
    EXPECT_EQ(dialogs.Pending(), 0u);
}

TEST_F(FaultBatch, ATopThatIsNoNumberStopsTheRunNamingTheWell) {
    std::vector<DbfUnitRecord> r;
    faulttest::AddWell(r, "a1-1-11", 3);
    faulttest::AddWell(r, "a1-1-12", 3);
    // With three records to a well, index 4 is the second record of a1-1-12, the well in the
    // second column, so the error must name that well and not the one it is compared with.
    r[4].dyds = "1x";
    const std::string bad = Table("Tessmark/bad073.DBF", r);
    dialogs.QueueOpen(pairs);
    dialogs.QueueOpen(bad);
    try {
        form6->N6Click();
        FAIL() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_NE(e.Message().find("a1-1-12"), std::string::npos) << e.Message();
    }
}

}  // namespace
