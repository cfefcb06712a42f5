// The multi-well form's well lists: from a workbook or text file, from the map's picks, drawn
// on Image1, and the target list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "multiwell/lists_and_map/well_list.h"
#include "multiwell/windows_fixture.h"
#include "platform/core/excel/excel.h"
#include "platform/core/rtl/gbk.h"
#include "support/temp_drives.h"

namespace {

using ui::headless::ScriptedDialogs;
using ui::headless::TCallKind;

// Whether a text names a well is decided on its exact characters, not its numeric value: "00",
// "0.0" and a lone space still count as names, and so does a column heading such as "井号".
TEST(WellListRules, OnlyZeroAndEmptyNameNoWell) {
    EXPECT_FALSE(multiwell::NamesWell(""));
    EXPECT_FALSE(multiwell::NamesWell("0"));
    for (const char* text : {"00", "0.0", " ", "12", "井号", "n8-1-2"}) EXPECT_TRUE(multiwell::NamesWell(text)) << text;
}

// A match is overwritten by the last entry and the list shortened by one, so the order is not
// kept. With {"a", "b", "a", "a"}, slot 0 takes the last "a", leaving {"a", "b", "a"}; the scan
// goes on to slot 1, then slot 2 matches and is dropped, leaving {"a", "b"}.
TEST(WellListRules, DeletingATargetMovesTheLastIntoItsPlace) {
    const struct {
        std::vector<std::string> targets;
        std::string name;
        std::vector<std::string> left;
    } cases[] = {
        {{"a", "b", "c", "d"}, "a", {"d", "b", "c"}},
        {{"a", "b", "c", "d"}, "d", {"a", "b", "c"}},
        {{"a", "b", "a", "a"}, "a", {"a", "b"}},  // the entry moved into place is not tested again
        {{"a", "b"}, "x", {"a", "b"}},
        {{"a"}, "a", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> targets = c.targets;
        multiwell::DeleteTarget(targets, c.name);
        EXPECT_EQ(targets, c.left) << c.name;
    }
}

// Drives the form with queued dialog answers and reads back its arrays, of which only the first
// WellCount or TargetCount entries belong to the lists.
class WellListForm : public testsupport::MultiwellWindows {
protected:
    // A well-list text file: GBK lines, tabs between columns.
    std::string TextFile(const std::string& utf8, const std::string& name = "wells.txt") {
        const auto path = drives.Host("d/" + name);
        testsupport::WriteBytes(path, rtl::Utf8ToGbk(utf8));
        return path.string();
    }
    void ReadList(const std::string& path) {
        // The path has to be queued before the click, because the handler asks for the file during
        // the call and takes the answer waiting there.
        dialogs.QueueOpen(path);
        form6->Button5Click();
    }
    std::vector<std::string> List() const { return {form6->WellList.begin(), form6->WellList.begin() + form6->WellCount}; }
    std::vector<std::string> Targets() const {
        return {form6->TargetList.begin(), form6->TargetList.begin() + form6->TargetCount};
    }
    ui::headless::RecordingCanvas& Picture() { return f6.Image("Image1")->Recording(); }

    testsupport::TempDrives drives;
    ScriptedDialogs dialogs;
};

TEST_F(WellListForm, FormCreateSetsTheLabelsAndEmptiesTheBoxes) {
    EXPECT_EQ(form6->Label1->Caption(), "  参 考 井  ");
    EXPECT_EQ(form6->Label2->Caption(), "  目 标 井  ");
    EXPECT_EQ(form6->ComboBox1->Text(), "");
    EXPECT_EQ(form6->MapPickMode, 0);
    EXPECT_FALSE(form6->ltx->Enabled());
}

// Empty cells and zeros are skipped without leaving a gap in the list, while the heading "井号"
// stays as a name. A bare line feed ends a row just as CR LF does, or W2 and the 0 after it would
// share a cell.
TEST_F(WellListForm, ReadsCellsRowByRowLowerCasedAndDrawsThem) {
    form6->MapPickMode = 1;
    ReadList(TextFile("井号\tN8-1-1\t0\r\n\t\tW2\n0\r\nN8-2-3\tn8-2-4\r\n"));
    EXPECT_EQ(dialogs.Shown().at(0).Filter,
              "加载Excel井名文件(*.xlsx)|*.xlsx|加载Excel井名文件(*.xls)|*.xls|加载TXT井名文件(*.txt)|*.txt|所有文件(*.*)|*.*");
    EXPECT_EQ(List(), (std::vector<std::string>{"井号", "n8-1-1", "w2", "n8-2-3", "n8-2-4"}));
    // A list read from a file also withdraws a pending request for map picks.
    EXPECT_EQ(form6->MapPickMode, 0);
    EXPECT_TRUE(form6->ltx->Enabled());

    const auto texts = Picture().CallsOf(TCallKind::Text);
    // One heading and five names; the names go down in steps of 25 pixels, from y 40 for the first
    // to 40 + 25 * 4 = 140 for the fifth.
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0].Text, "所选井号共计  5  口井");
    EXPECT_EQ(texts[0].X1, 120);
    EXPECT_EQ(texts[0].Y1, 20);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(texts[1 + i].Text, List()[i]);
        EXPECT_EQ(texts[1 + i].X1, 50);
        EXPECT_EQ(texts[1 + i].Y1, 40 + 25 * i);
    }
}

TEST_F(WellListForm, ReadsRows1To300AndColumns1To10AndCountsWhatDoesNotFit) {
    std::string text;
    for (int r = 1; r <= 301; ++r) {
        // Each cell spells its own row and column, so a name found in the list tells which cell it
        // came from.
        for (int c = 1; c <= 11; ++c) text += (c > 1 ? "\t" : "") + std::string("W") + std::to_string(r) + "-" + std::to_string(c);
        text += "\r\n";
    }
    ReadList(TextFile(text));
    ASSERT_EQ(form6->WellCount, 300);
    EXPECT_EQ(form6->WellList[0], "w1-1");
    EXPECT_EQ(form6->WellList[9], "w1-10");
    EXPECT_EQ(form6->WellList[10], "w2-1");
    // Ten names a row fill the 300 places after 30 rows: index 299 is 29 * 10 + 9, so row 30,
    // column 10.
    EXPECT_EQ(form6->WellList[299], "w30-10");
    EXPECT_EQ(form6->WellListLeftOut, 2700);  // 3,000 cells in the range; column 11 and row 301 unread
    const auto texts = Picture().Texts();
    EXPECT_EQ(texts.at(0), "所选井号共计  300  口井");
    EXPECT_NE(texts.at(1).find("2700"), std::string::npos);
}

// Each file replaces the list and the picture, whereas the items of ComboBox1 grow, so a well of
// an earlier file can still be chosen there.
TEST_F(WellListForm, ComboBox1KeepsEveryListRead) {
    ReadList(TextFile("a1\r\nb1\r\n"));
    ReadList(TextFile("c2\r\n", "second.txt"));
    EXPECT_EQ(List(), std::vector<std::string>{"c2"});
    EXPECT_EQ(form6->ComboBox1->Items(), (std::vector<std::string>{"a1", "b1", "c2"}));
    EXPECT_EQ(Picture().Texts(), (std::vector<std::string>{"所选井号共计  1  口井", "c2"}));
}

TEST_F(WellListForm, FailingServiceShowsItsMessageAndDrawsNothing) {
    ReadList(TextFile("a1\r\n"));
    // Until the end of the scope the factory yields a null application, which the form reports as
    // a service that did not start. The first list is read before this line, so that there is one
    // to keep.
    excel::ScopedExcelApplicationFactory failing([] { return std::unique_ptr<excel::TExcelApplication>(); });
    form6->MapPickMode = 1;
    ReadList(TextFile("b1\r\n", "other.txt"));
    ASSERT_EQ(dialogs.MessageBoxes().size(), 1u);
    EXPECT_EQ(dialogs.MessageBoxes()[0].Text, "无法启动Excel！");
    EXPECT_EQ(dialogs.MessageBoxes()[0].Caption, "信息提示");
    EXPECT_TRUE(dialogs.MessageBoxes()[0].Flags & ui::MB_ICONERROR);
    // The picture is already cleared when the failure comes and is not drawn again, although the
    // list itself stays. The pick request stays too, unlike after a cancelled dialog.
    EXPECT_TRUE(Picture().Calls().empty());
    EXPECT_EQ(List(), std::vector<std::string>{"a1"});
    EXPECT_EQ(form6->MapPickMode, 1);
}

TEST_F(WellListForm, FileThatCannotBeReadIsNamedAndTheListStays) {
    ReadList(TextFile("a1\r\n"));
    const std::string missing = drives.Host("d/none.xlsx").string();
    ReadList(missing);
    const auto damaged = drives.Host("d/damaged.xlsx");
    // "PK\x03\x04" is the signature that starts a zip archive, and so an .xlsx workbook; the text
    // after it is no archive.
    testsupport::WriteBytes(damaged, "PK\x03\x04 not a workbook");
    ReadList(damaged.string());
    ASSERT_EQ(dialogs.MessageBoxes().size(), 2u);
    EXPECT_NE(dialogs.MessageBoxes()[0].Text.find(missing), std::string::npos);
    EXPECT_NE(dialogs.MessageBoxes()[1].Text.find("damaged.xlsx"), std::string::npos);
    EXPECT_EQ(List(), std::vector<std::string>{"a1"});
    // Here the kept list is drawn again, where a service that does not start leaves the picture
    // empty.
    EXPECT_EQ(Picture().Texts(), (std::vector<std::string>{"所选井号共计  1  口井", "a1"}));
}

// Cancelling keeps the list but still ends the pick request. One heading and one name, rather than
// two of each, show that the clearing comes before the drawing.
TEST_F(WellListForm, CancelledDialogDrawsTheListAgainOnAClearedPicture) {
    ReadList(TextFile("a1\r\n"));
    form6->MapPickMode = 1;
    dialogs.QueueOpenCancel();
    form6->Button5Click();
    EXPECT_EQ(Picture().Texts(), (std::vector<std::string>{"所选井号共计  1  口井", "a1"}));
    EXPECT_EQ(form6->MapPickMode, 0);
}

// A list from the map does not enable ltx, nor does a file whose only cell is 0. Once a file has
// given a well, a later empty list does not disable it again.
TEST_F(WellListForm, LtxIsEnabledByTheFirstWorkbookListWithAWellAndStays) {
    form5->MapWells = {{"N8-1", 0, 0, 100, 100}};
    form5->MapWellCount = 1;
    form5->PickedNames[0] = "N8-1";
    form5->PickCount = 1;
    form6->N2Click();
    EXPECT_EQ(List(), std::vector<std::string>{"n8-1"});
    EXPECT_FALSE(form6->ltx->Enabled());
    ReadList(TextFile("0\r\n", "empty.txt"));
    EXPECT_FALSE(form6->ltx->Enabled());
    ReadList(TextFile("a1\r\n"));
    EXPECT_TRUE(form6->ltx->Enabled());
    ReadList(TextFile("0\r\n", "empty.txt"));
    EXPECT_EQ(form6->WellCount, 0);
    EXPECT_TRUE(form6->ltx->Enabled());
}

TEST_F(WellListForm, MapListReplacesThePictureSoAShorterListShowsNoOldNames) {
    ReadList(TextFile("a1\r\nb1\r\nc1\r\n"));
    form5->PickedNames[4] = "N8-2-2";
    // A pick is an index into PickedNames: PickIndex[0] = 4 leads to the name in slot 4, not to
    // slot 0.
    form5->PickIndex[0] = 4;
    form5->PickCount = 1;
    form6->MapPickMode = 1;
    form6->N2Click();
    EXPECT_EQ(Picture().Texts(), (std::vector<std::string>{"所选井号共计  1  口井", "n8-2-2"}));
    EXPECT_EQ(form6->MapPickMode, 0);
}

TEST_F(WellListForm, Button3AsksTheMapForPicks) {
    // Both counts start above zero, so the zeros below can only come from the click.
    form5->PickCount = 4;
    form5->ExtraPickCount = 2;
    form6->Button3->Click();
    EXPECT_EQ(form6->MapPickMode, 1);
    EXPECT_EQ(form5->PickCount, 0);
    EXPECT_EQ(form5->ExtraPickCount, 0);
    EXPECT_TRUE(form5->Visible());
}

// List names were lower-cased when read and the reference is compared exactly, so "B" excludes
// nothing. Each click builds the targets afresh from the list; those of the previous case do not
// carry over.
TEST_F(WellListForm, TargetsAreTheListedWellsButTheReference) {
    ReadList(TextFile("a\tb\tc\td\r\n"));
    const struct {
        std::string reference;
        std::vector<std::string> targets;
    } cases[] = {
        {"b", {"a", "c", "d"}},
        {"B", {"a", "b", "c", "d"}},  // exact comparison
        {"x", {"a", "b", "c", "d"}},  // typed, not in the list
        {"", {"a", "b", "c", "d"}},
    };
    for (const auto& c : cases) {
        form6->ComboBox1->SetText(c.reference);
        form6->Button1->Click();
        EXPECT_EQ(Targets(), c.targets) << c.reference;
        EXPECT_EQ(form6->ComboBox2->Items(), c.targets) << c.reference;
        EXPECT_EQ(form6->ComboBox2->Text(), "所有目标井");
    }
}

// Only the target list and ComboBox2 lose the well; the well list behind them keeps all five, so
// another click on Button1 has the full list to build from.
TEST_F(WellListForm, DeletingTheFirstTargetOfFourLeavesTheLastInItsPlace) {
    ReadList(TextFile("r\ta\tb\tc\td\r\n"));
    form6->ComboBox1->SetText("r");
    form6->Button1->Click();
    form6->ComboBox2->UserEdited("a");
    form6->Button4->Click();
    EXPECT_EQ(Targets(), (std::vector<std::string>{"d", "b", "c"}));
    EXPECT_EQ(form6->ComboBox2->Items(), (std::vector<std::string>{"d", "b", "c"}));
    EXPECT_EQ(form6->ComboBox2->Text(), "所有目标井");
    EXPECT_EQ(List(), (std::vector<std::string>{"r", "a", "b", "c", "d"}));
}

}  // namespace
