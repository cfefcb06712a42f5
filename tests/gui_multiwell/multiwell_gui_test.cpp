// The multi-well form and the well map on the sample field, driven through the program's real
// windows: menu commands, button clicks and mouse events on the map's pane. The pictures
// docs/well_map.png and docs/multiwell_form.png come from here.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>

#include <string>
#include <vector>

#include "field/coordinates.h"
#include "field/model.h"
#include "field/output.h"
#include "field/well_lists.h"
#include "gui/windows.h"
#include "platform/core/rtl/paths.h"
#include "platform/core/rtl/strings.h"
#include "platform/core/ui/headless.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/panes.h"
#include "gui_multiwell/sample_field_windows.h"

namespace {

using testsupport::Settle;

class MultiwellOnTheSampleField : public testsupport::SampleFieldWindows {
protected:
    // A mouse event at a point of the map's picking surface, sent to its pane.
    static void Mouse(QEvent::Type type, int x, int y, Qt::MouseButton button) {
        QWidget* viewport = dynamic_cast<vcl::TQtScrollBox&>(*Form5->ScrollBox1).Viewport();
        const QPointF at(x + Form5->PaintBox2->Left(), y + Form5->PaintBox2->Top());
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, viewport->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
    }
    static void Click(int x, int y, Qt::MouseButton button) {
        Mouse(QEvent::MouseButtonPress, x, y, button);
        Mouse(QEvent::MouseButtonRelease, x, y, button);
        Settle();
    }
    static QImage MapPixels() { return dynamic_cast<vcl::TQtScrollBox&>(*Form5->ScrollBox1).Surface().copy(); }
    static std::vector<std::string> FormList() {
        return {Form6->WellList.begin(), Form6->WellList.begin() + Form6->WellCount};
    }
    // Map pixels of a field well as the map places it.
    QPoint MapPoint(const std::string& well) const {
        const field::Well& w = sample.wells.at(sample.FindWell(well));
        return {static_cast<int>(static_cast<float>(w.x) - 34500), static_cast<int>(static_cast<float>(w.y) - 8500)};
    }
};

TEST_F(MultiwellOnTheSampleField, PicksOnTheMapBecomeTheFormsList) {
    Command(Form1->N24);  // 多井联动
    ASSERT_TRUE(Form6->Visible());
    Press(Form6->Button3);  // 井位选取井
    ASSERT_TRUE(Form5->Visible());
    dialogs.QueueOpen(rtl::HostPath(field::kCoordinateTablePath));
    Command(Form5->N2);  // 读取井位
    ASSERT_EQ(Form5->MapWellCount, 25);
    ASSERT_TRUE(dialogs.MessageBoxes().empty());

    // A band around the first three wells of row 1, from below right to above left.
    const QPoint a = MapPoint("N8-1-21"), c = MapPoint("N8-1-23");
    Mouse(QEvent::MouseButtonPress, c.x() + 30, c.y() + 30, Qt::LeftButton);
    Mouse(QEvent::MouseMove, (a.x() + c.x()) / 2, a.y(), Qt::LeftButton);
    Mouse(QEvent::MouseMove, a.x() - 30, a.y() - 30, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, a.x() - 30, a.y() - 30, Qt::LeftButton);
    Settle();
    ASSERT_EQ(Form5->PickCount, 3);

    const QPoint r = MapPoint("N8-3-23");
    Click(r.x() + 1, r.y(), Qt::RightButton);
    ASSERT_EQ(Form5->ExtraPickCount, 1);
    Save(static_cast<gui::TForm5*>(Form5), "well_map.png");

    Command(Form5->N4);  // 确定井位
    EXPECT_FALSE(Form5->Visible());
    EXPECT_TRUE(Form6->Visible());
    EXPECT_EQ(FormList(), (std::vector<std::string>{"n8-1-21", "n8-1-22", "n8-1-23", "n8-3-23"}));
    EXPECT_EQ(Form6->MapPickMode, 0);
    EXPECT_EQ(Form5->PickCount, 0);

    // The reference well and the targets.
    Form6->ComboBox1->SetText("n8-1-22");
    Press(Form6->Button1);
    EXPECT_EQ(Form6->TargetCount, 3);
    EXPECT_TRUE(dialogs.Errors().empty());
}

// A pick's circle is drawn in not-xor: a well right-clicked twice shows as it did before.
TEST_F(MultiwellOnTheSampleField, TwoCirclesOnAWellRestoreItsPixels) {
    Form1->N20Click();
    dialogs.QueueOpen(rtl::HostPath(field::kCoordinateTablePath));
    Command(Form5->N2);
    const QPoint r = MapPoint("N8-2-22");
    const QImage before = MapPixels();
    Click(r.x(), r.y() + 2, Qt::RightButton);
    const QImage once = MapPixels();
    EXPECT_NE(once, before);
    Click(r.x(), r.y() + 2, Qt::RightButton);
    EXPECT_EQ(MapPixels(), before);
    EXPECT_EQ(Form5->ExtraPickCount, 2);
}

// The field's well-list workbook and the same list as a GBK text file give the same list.
TEST_F(MultiwellOnTheSampleField, WellListsFromTheFieldsWorkbookAndTextFile) {
    field::WriteWellLists(sample);
    std::vector<std::string> expected;
    for (const std::string& name : field::WellListNames(sample)) expected.push_back(rtl::LowerCase(name));
    ASSERT_FALSE(expected.empty());
    Command(Form1->N24);
    for (const char* list : {field::kWellListTextFile, field::kWellListWorkbook}) {
        SCOPED_TRACE(list);
        Form6->ltx->SetEnabled(false);
        dialogs.QueueOpen(rtl::HostPath(list));
        Press(Form6->Button5);  // Excel/.txt 选取井
        ASSERT_EQ(dialogs.Pending(), 0u);
        ASSERT_TRUE(dialogs.MessageBoxes().empty()) << dialogs.MessageBoxes()[0].Text;
        EXPECT_EQ(FormList(), expected);
        EXPECT_TRUE(Form6->ltx->Enabled());
    }
    Form6->ComboBox1->SetText(expected[0]);
    Press(Form6->Button1);
    EXPECT_EQ(Form6->TargetCount, static_cast<int>(expected.size()) - 1);
    EXPECT_TRUE(dialogs.Errors().empty());
    Save(static_cast<gui::TForm6*>(Form6), "multiwell_form.png");
}

}  // namespace
