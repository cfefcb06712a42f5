// The neighbour-selection dialog and the automatic neighbour fault run: the dialog's steps, the
// neighbour candidates by name (against a plain scan of the table), the chosen neighbour and
// the reports.
#include <string>
#include <vector>

#include "multiwell/fault_fixtures.h"
#include "platform/core/db/table.h"
#include "platform/core/rtl/strings.h"
#include "platform/core/rtl/stringlist.h"

namespace {

using testsupport::DbfUnitRecord;

constexpr const char* kWorkbookFilter =
    "加载Excel井名文件(*.xlsx)|*.xlsx|加载Excel井名文件(*.xls)|*.xls|加载TXT井名文件(*.txt)|*.txt|所有文件(*.*)|*.*";
constexpr const char* kTableFilter = "daa073（*.DBF)|*.DBF|所有文件(*.*)|*.*";

// The candidate listing as a scan of the table from its first record: the stop name 200
// records before the last, names of seven bytes or more, split at '-' into three parts or more.
std::vector<std::string> PlainCandidates(const std::string& path, const std::string& well, int range) {
    db::TTable t;
    t.TableName = path;
    t.Open();
    t.Last();
    for (int i = 0; i < 200; ++i) t.Prior();
    const std::string stop = rtl::LowerCase(t.FieldByName("JH")->AsString());
    t.First();
    std::vector<std::string> list;
    rtl::TStringList a, b;
    a.Delimiter = b.Delimiter = '-';
    b.SetDelimitedText(well);
    for (; !t.Eof() && !stop.empty(); t.Next()) {
        const std::string name = rtl::LowerCase(t.FieldByName("JH")->AsString());
        if (name == stop) break;
        if (name.size() < 7 || name == well) continue;
        a.SetDelimitedText(name);
        if (a.Count() < 3 || b.Count() < 3 || a[0] != b[0]) continue;
        if (range == 0 && a[1] != b[1] && a[2] != b[2]) continue;
        if (list.empty() || list.back() != name) list.push_back(name);
    }
    t.Close();
    return list;
}

// The old-well table: candidates of w10-2-p3 and w20-1-p1, then the stop well 200 records
// before the last record, and a well after it.
std::vector<DbfUnitRecord> OldTable() {
    std::vector<DbfUnitRecord> r;
    faulttest::AddWell(r, "w10-2-p7", 3);
    faulttest::AddWell(r, "W10-5-P3", 4);
    faulttest::AddWell(r, "w10-5-p7", 8);   // the large range only
    faulttest::AddWell(r, "w11-2-p3", 9);   // never
    faulttest::AddWell(r, "W10-2-P3", 9);   // the listed well itself
    faulttest::AddWell(r, "w1-2-p", 9);     // six bytes
    faulttest::AddWell(r, "w10-abc", 9);    // two parts
    faulttest::AddWell(r, "w10-2-p5", 196); // the best small-range neighbour
    faulttest::AddWell(r, "w10-2-p7", 2);   // a second block, listed again only after another name
    faulttest::AddWell(r, "w20-1-p2", 5);
    faulttest::AddWell(r, "w20-1-p3", 5);   // the same score: the earlier stays
    faulttest::AddWell(r, "w10-9-p9", 1);   // the stop well
    faulttest::AddWell(r, "zz-0-0", 199);
    faulttest::AddWell(r, "w10-2-p6", 1);
    return r;
}

class AutoFaultRun : public faulttest::FaultCommands {
protected:
    void SetUp() override {
        FaultCommands::SetUp();
        oldTable = Table("Tessmark/old073.DBF", OldTable());
    }
    std::vector<std::string> Candidates(const std::string& well, int range) {
        form8->NeighbourRange = range;
        form8->OldUnitTablePath = oldTable;
        form6->CurrentFaultWell = well;
        form6->ListNeighbourCandidates();
        return form6->NeighbourCandidates;
    }
    // The three steps done, through the dialog's buttons.
    void ChooseInputs(const std::string& workbook, const std::string& newTable, const std::string& old) {
        dialogs.QueueOpen(workbook);
        form8->BitBtn1->Click();
        dialogs.QueueOpen(newTable);
        form8->BitBtn2->Click();
        dialogs.QueueOpen(old);
        form8->BitBtn3->Click();
    }
    std::string oldTable;
};

TEST_F(AutoFaultRun, DialogStepsEnableTheNextButtonInOrder) {
    const std::string wells = Workbook("wells.xlsx", {"3,4,w10-2-p3"});
    const std::string newTable = Table("Tessmark/new073.DBF", {});
    EXPECT_EQ(form8->Caption(), "断层识别(自动选井)");
    EXPECT_TRUE(form8->BitBtn1->Enabled());
    EXPECT_FALSE(form8->BitBtn2->Enabled());
    EXPECT_FALSE(form8->BitBtn3->Enabled());
    EXPECT_FALSE(form8->BitBtn4->Enabled());

    dialogs.QueueOpenCancel();
    form8->BitBtn1->Click();
    EXPECT_FALSE(form8->BitBtn2->Enabled());
    EXPECT_EQ(form8->WellNumberFilePath, "");

    dialogs.QueueOpen(wells);
    form8->BitBtn1->Click();
    EXPECT_EQ(dialogs.Shown().back().Filter, kWorkbookFilter);
    EXPECT_EQ(form8->WellNumberFilePath, wells);
    EXPECT_EQ(form8->Label1->Caption(), wells);
    EXPECT_TRUE(form8->BitBtn2->Enabled());
    EXPECT_FALSE(form8->BitBtn3->Enabled());

    dialogs.QueueOpen(newTable);
    form8->BitBtn2->Click();
    EXPECT_EQ(dialogs.Shown().back().Filter, kTableFilter);
    EXPECT_EQ(form8->Label2->Caption(), newTable);
    EXPECT_TRUE(form8->BitBtn3->Enabled());
    EXPECT_FALSE(form8->BitBtn4->Enabled());

    dialogs.QueueOpenCancel();
    form8->BitBtn3->Click();
    EXPECT_FALSE(form8->BitBtn4->Enabled());
    dialogs.QueueOpen(oldTable);
    form8->BitBtn3->Click();
    EXPECT_EQ(form8->OldUnitTablePath, oldTable);
    EXPECT_EQ(form8->Label3->Caption(), oldTable);
    EXPECT_TRUE(form8->BitBtn4->Enabled());

    // A new choice replaces the path and its label; the run stays enabled.
    const std::string other = Table("Tessmark/other073.DBF", {});
    dialogs.QueueOpen(other);
    form8->BitBtn2->Click();
    EXPECT_EQ(form8->NewUnitTablePath, other);
    EXPECT_EQ(form8->Label2->Caption(), other);
    EXPECT_TRUE(form8->BitBtn4->Enabled());
}

// A workbook that names no well in rows 1 to 100, columns 1 to 10 leaves the path as it was.
TEST_F(AutoFaultRun, AWorkbookWithoutANameInItsFirstCellsIsRefused) {
    const std::string good = Workbook("good.xlsx", {"1,1,w10-2-p3"});
    dialogs.QueueOpen(good);
    form8->BitBtn1->Click();
    for (const std::vector<std::string>& cells : std::vector<std::vector<std::string>>{
             {"101,1,w10-2-p3"}, {"1,11,w10-2-p3"}, {"1,1,0", "2,2,#n:0"}, {}}) {
        dialogs.QueueOpen(Workbook("bad.xlsx", cells));
        form8->BitBtn1->Click();
        EXPECT_EQ(form8->WellNumberFilePath, good);
        EXPECT_EQ(form8->Label1->Caption(), good);
    }
    EXPECT_FALSE(form8->BitBtn3->Enabled());
}

TEST_F(AutoFaultRun, N7ShowsTheDialogWithTheSmallRange) {
    form8->RadioButton2->SetChecked(true);
    EXPECT_EQ(form8->NeighbourRange, 1);
    form6->N7Click();
    EXPECT_TRUE(form8->Visible());
    EXPECT_TRUE(form8->RadioButton1->Checked());
    EXPECT_EQ(form8->NeighbourRange, 0);
}

TEST_F(AutoFaultRun, CandidatesByNameSmallAndLargeRange) {
    EXPECT_EQ(Candidates("w10-2-p3", 0), (std::vector<std::string>{"w10-2-p7", "w10-5-p3", "w10-2-p5", "w10-2-p7"}));
    EXPECT_EQ(Candidates("W10-2-P3", 1),
              (std::vector<std::string>{"w10-2-p7", "w10-5-p3", "w10-5-p7", "w10-2-p5", "w10-2-p7"}));
    EXPECT_EQ(Candidates("w20-1-p1", 0), (std::vector<std::string>{"w20-1-p2", "w20-1-p3"}));
    EXPECT_TRUE(Candidates("w10-2", 1).empty());  // fewer than three parts: no candidate, no error
    for (const char* well : {"w10-2-p3", "w20-1-p1", "w10-5-p7", "w11-2-p3", "zz-0-0", "w10-9-p9"})
        for (int range : {0, 1}) EXPECT_EQ(Candidates(well, range), PlainCandidates(oldTable, well, range)) << well;
}

TEST_F(AutoFaultRun, ATableOf201RecordsListsNoCandidate) {
    std::vector<DbfUnitRecord> r;
    faulttest::AddWell(r, "w10-2-p7", 3);
    faulttest::AddWell(r, "zz-0-0", 198);
    oldTable = Table("Tessmark/short073.DBF", r);
    EXPECT_TRUE(Candidates("w10-2-p3", 1).empty());
}

TEST_F(AutoFaultRun, TheBestNeighbourTakesTheSecondSlot) {
    Candidates("w10-2-p3", 0);
    form6->ReadBestNeighbourUnits();
    EXPECT_EQ(form6->PairWellNames[2], "w10-2-p5");
    // 195 of the block's 196 records reach the slot.
    EXPECT_EQ(form6->PairUnitNames[2][194], "S1195");
    EXPECT_EQ(form6->PairUnitNames[2][195], "");
    EXPECT_FLOAT_EQ(form6->PairUnitTopsCopy[2][194], 2940);

    Candidates("w20-1-p1", 0);
    form6->ReadBestNeighbourUnits();
    EXPECT_EQ(form6->PairWellNames[2], "w20-1-p2");
}

TEST_F(AutoFaultRun, OnlyTheFirst50CandidatesAreExaminedInTheSmallRange) {
    std::vector<DbfUnitRecord> r;
    for (int i = 0; i < 50; ++i) faulttest::AddWell(r, "w30-1-p" + std::to_string(10 + i), 2);
    faulttest::AddWell(r, "w30-1-p99", 5);
    faulttest::AddWell(r, "zz-0-0", 201);
    oldTable = Table("Tessmark/many073.DBF", r);
    Candidates("w30-1-p1", 0);
    form6->ReadBestNeighbourUnits();
    EXPECT_EQ(form6->PairWellNames[2], "w30-1-p10");
    Candidates("w30-1-p1", 1);
    form6->ReadBestNeighbourUnits();
    EXPECT_EQ(form6->PairWellNames[2], "w30-1-p99");
}

TEST_F(AutoFaultRun, TheRunWritesReportsAgainstTheChosenNeighbours) {
    // The neighbour's units but S13, 100 m deeper.
    std::vector<DbfUnitRecord> fresh;
    faulttest::AddWell(fresh, "W10-2-P3", 196, 1100);
    fresh.erase(fresh.begin() + 2);
    faulttest::AddWell(fresh, "w11-1-p1", 4);
    const std::string newTable = Table("Tessmark/new073.DBF", fresh);
    // Listed twice, a well without candidates, a name of one part.
    const std::string wells = Workbook("wells.xlsx", {"1,1,W10-2-P3", "1,3,w11-1-p1", "2,2,w10-2-p3", "3,1,single"});
    form6->MapPickMode = 1;
    form6->PairWellNames[2] = "stale";
    ChooseInputs(wells, newTable, oldTable);
    form8->Show();
    form8->BitBtn4->Click();
    EXPECT_FALSE(form8->Visible());
    EXPECT_EQ(Reports(), std::vector<std::string>{"w10-2-p3.txt"});
    EXPECT_EQ(Report("w10-2-p3.txt"),
              "1\r\n1119.0\r\n1120.0\r\n1120.0米\r\nw10-2-P5井\r\n1020.0 - 1030.0米\r\n萨Ⅰ3顶 - 萨Ⅰ3底\r\n10.0米\r\n");
    EXPECT_EQ(form6->WellCount, 4);
    EXPECT_EQ(form6->MapPickMode, 0);
    const std::vector<std::string> texts = Image1Texts();
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts.front(), "共  4  口井");
    EXPECT_EQ(rtl::Trim(texts[1]), "正在检查  1  w10-2-p3");
    EXPECT_EQ(texts.back(), "无邻井  2  口井，写出断层报告  2  份");
    EXPECT_TRUE(dialogs.Errors().empty());
    EXPECT_TRUE(dialogs.MessageBoxes().empty());
}

// Candidates whose records have no top longer than two characters score nothing: no neighbour
// is chosen, and no report names a well of an earlier pair.
TEST_F(AutoFaultRun, CandidatesThatScoreNothingGiveNoReport) {
    std::vector<DbfUnitRecord> old;
    faulttest::AddWell(old, "w10-2-p7", 3);
    for (DbfUnitRecord& r : old) r.dyds = "0";
    faulttest::AddWell(old, "zz-0-0", 201);
    std::vector<DbfUnitRecord> fresh;
    faulttest::AddWell(fresh, "w10-2-p3", 3);
    const std::string wells = Workbook("wells.xlsx", {"1,1,w10-2-p3"});
    ChooseInputs(wells, Table("Tessmark/new073.DBF", fresh), Table("Tessmark/zero073.DBF", old));
    form6->PairWellNames[2] = "w10-2-p9";
    form8->BitBtn4->Click();
    EXPECT_EQ(form6->NeighbourCandidates, std::vector<std::string>{"w10-2-p7"});
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(Image1Texts().back(), "无邻井  1  口井，写出断层报告  0  份");
}

// Whichever input is missing, the message names it and the map's pick mode is reset.
TEST_F(AutoFaultRun, AnInputThatCannotBeOpenedStopsTheRunWithAMessage) {
    const std::string wells = Workbook("wells.xlsx", {"1,1,w10-2-p3"});
    const std::string newTable = Table("Tessmark/new073.DBF", {});
    for (const char* missing : {"new073.DBF", "wells.xlsx", "old073.DBF"}) {
        SCOPED_TRACE(missing);
        ChooseInputs(wells, newTable, oldTable);
        for (const std::string& path : {wells, newTable, oldTable})
            if (path.ends_with(missing)) std::filesystem::rename(path, path + ".away");
        const std::size_t before = dialogs.MessageBoxes().size();
        form6->MapPickMode = 1;
        form8->BitBtn4->Click();
        ASSERT_EQ(dialogs.MessageBoxes().size(), before + 1);
        EXPECT_NE(dialogs.MessageBoxes().back().Text.find(missing), std::string::npos);
        EXPECT_TRUE(Reports().empty());
        EXPECT_EQ(form6->MapPickMode, 0);
        for (const std::string& path : {wells, newTable, oldTable})
            if (path.ends_with(missing)) std::filesystem::rename(path + ".away", path);
    }
}

}  // namespace
