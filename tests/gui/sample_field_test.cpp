// The program's main window with two wells of the sample field opened through its menu
// commands, rendered offscreen: the pictures in docs/ come from here.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <string>

#include "field/model.h"
#include "field/output.h"
#include "gui/windows.h"
#include "platform/core/rtl/paths.h"
#include "platform/core/ui/headless.h"
#include "platform/vcl/panes.h"
#include "support/qt_main_window.h"
#include "support/temp_drives.h"

namespace {

using testsupport::Settle;

// Pixels of a pane's surface that are not its background.
int DrawnPixels(ui::TScrollBox* pane) {
    const QImage& surface = dynamic_cast<vcl::TQtScrollBox&>(*pane).Surface();
    int drawn = 0;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            if ((surface.pixel(x, y) & 0xFFFFFF) != 0xF0F0F0u) ++drawn;
    return drawn;
}

// The sample field in a fresh drives root, and the program's windows with the main one shown.
class SampleField : public testing::Test {
protected:
    SampleField() {
        field::WriteField(sample);
        gui::CreateWindows(application);
        window = static_cast<gui::TForm1*>(Form1);
        window->show();
        Settle();
    }

    // A well's LA file in the batch folder.
    std::string LaFile(const std::string& well) const { return folder + well + ".la"; }

    // S23 pinches out between these two wells of one row: present in the old well, absent in
    // the new one.
    const std::string oldWell = "N8-3-23", newWell = "N8-3-24";

    // Both wells' tracks from 990 m on, for the pictures: S13, the marker JCJC and S21 to S24.
    void ScrollToTheMarker() {
        const float from = 990.0f;
        Form1->ScrollBox2->VertScrollBar.SetPosition(static_cast<int>((from - Form1->OldStartDepth) / 0.05f));
        Form1->ScrollBox4->VertScrollBar.SetPosition(static_cast<int>((from - Form1->NewStartDepth) / 0.05f));
        Settle();
    }

    testsupport::TempDrives drives;
    const field::Field sample = field::BuildField(2018);
    const std::string folder = rtl::HostPath(field::kBatchCurveFolder);
    int argc = 1;
    char name[8] = "test";
    char* argv[2] = {name, nullptr};
    vcl::TApplication application{argc, argv};
    gui::TForm1* window = nullptr;
    ui::headless::ScriptedDialogs dialogs;
};

TEST_F(SampleField, TwoWellsAndTheirUnitsOpenedFromTheMenu) {
    dialogs.QueueOpen(LaFile(oldWell));
    dialogs.QueueOpen(LaFile(newWell));
    dialogs.QueueOpen(folder + "daa073.DBF");
    dialogs.QueueOpen(folder + "daa073.DBF");
    Form1->LA1->Click();
    Form1->LA2->Click();
    Form1->N15->Click();
    Form1->N21->Click();
    Settle();
    EXPECT_EQ(dialogs.Pending(), 0u);
    EXPECT_GT(Form1->OldLayerCount, 10);
    EXPECT_GT(Form1->NewUnitCount, 10);
    EXPECT_GT(Form1->DrawnOldBoundaryCount, 10);

    for (ui::TScrollBox* pane : {Form1->ScrollBox1, Form1->ScrollBox2, Form1->ScrollBox3, Form1->ScrollBox4})
        EXPECT_GT(DrawnPixels(pane), 1000) << pane->Name;

    ScrollToTheMarker();

    const QImage shot = window->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QString::fromStdString(std::string(STRATCORR_TEST_OUTPUT_DIR) + "/sample_field.png")));
}

// The editing road on the sample field: both wells and the reference well's units loaded, the
// matched tops set where the new well really has them, one line dragged 2 m deeper, the units
// saved, and the saved table read back as the new well's units.
TEST_F(SampleField, DraggedTopSurvivesSaveAndReload) {
    const field::Well& target = sample.wells.at(sample.FindWell(newWell));
    const std::string saved = drives.Root().string() + "/saved.DBF";
    dialogs.QueueOpen(LaFile(oldWell));
    dialogs.QueueOpen(LaFile(newWell));
    dialogs.QueueOpen(folder + "daa073.DBF");
    Form1->LA1->Click();
    Form1->LA2->Click();
    Form1->N15->Click();
    ASSERT_GT(Form1->OldLayerCount, 10);

    // The correlation's result, put by hand: every unit at the new well's own top (on its grid).
    for (int i = 0; i < Form1->OldLayerCount; ++i)
        Form1->AcceptedTops[i] = static_cast<float>(std::round(target.tops[i] * 20.0) / 20.0);
    Form1->PaintBox4->Repaint();
    Settle();

    // S22, 10 m clear of the lines above and below it.
    const int unit = sample.FindUnit("S22");
    ASSERT_GT(unit, 0);
    const float step = Form1->NewDepthStep;
    const int row = static_cast<int>(std::lround((Form1->AcceptedTops[unit] - Form1->NewStartDepth) / step));
    const int y = row + Form1->PaintBox4->Top() + Form1->ScrollBox4->VertScrollBar.Position();
    // Two rows above the line: on its own row the readout line would cover it.
    Form1->PaintBox4MouseDown(ui::mbLeft, 0, 200, y - 2);
    ASSERT_EQ(Form1->DragActive, 1);
    ASSERT_EQ(Form1->DragIndex, unit);
    Form1->PaintBox4MouseMove(ui::ssLeft, 200, y + 40);
    Form1->PaintBox4MouseUp(ui::mbLeft, 0, 200, y + 40);
    const float dragged = Form1->AcceptedTops[unit];
    EXPECT_NEAR(dragged, target.tops[unit] + 2.0, 0.06);

    // A picture of the new well with its matched lines and the insert dialog open.
    Form1->PaintBox4MouseDown(ui::mbRight, 0, 300, y + 40);
    Form1->PaintBox4MouseUp(ui::mbRight, 0, 300, y + 40);
    Settle();
    ASSERT_TRUE(Form4->Visible());
    ScrollToTheMarker();
    QImage shot = window->grab().toImage();
    {
        auto* dialog = static_cast<gui::TForm4*>(Form4);
        QPainter painter(&shot);
        painter.drawImage(dialog->geometry().topLeft() - window->geometry().topLeft(), dialog->grab().toImage());
    }
    EXPECT_TRUE(shot.save(QString::fromStdString(std::string(STRATCORR_TEST_OUTPUT_DIR) + "/matched_units.png")));
    Form4->Close();

    dialogs.QueueSave(saved);
    Form1->N22->Click();
    dialogs.QueueOpen(saved);
    Form1->N21->Click();
    EXPECT_EQ(dialogs.Pending(), 0u);
    bool found = false;
    for (int i = 0; i < Form1->NewUnitCount; ++i)
        found |= Form1->NewLayerNames[i] == Form1->OldLayerNames[unit] &&
                 std::fabs(Form1->NewLayerTops[i][0] - dragged) < 0.051f;
    EXPECT_TRUE(found) << "the dragged top of " << Form1->OldLayerNames[unit] << " after the reload";
}

// The automatic chain from the menu: every other well's unit windows into the layer database,
// then the pair across the pinch-out correlated and saved; the picture shows the matched tops
// and the closing message.
TEST_F(SampleField, ChainCorrelatesThePairAndShowsTheClosingMessage) {
    const auto open = [&](ui::TMenuItem* item, const field::Well& well) {
        dialogs.QueueOpen(rtl::HostPath(std::string(field::kNeighbourCurveFolder) + well.FileStem() + ".la"));
        item->Click();
    };
    for (const field::Well& well : sample.wells)
        if (well.name != oldWell && well.name != newWell) open(Form1->LA3, well);
    open(Form1->LA3, sample.wells.at(sample.FindWell(oldWell)));
    open(Form1->LA4, sample.wells.at(sample.FindWell(newWell)));
    Settle();
    EXPECT_EQ(dialogs.Pending(), 0u);
    EXPECT_TRUE(dialogs.Errors().empty());
    ASSERT_GT(Form1->OldLayerCount, 10);
    for (int i = 0; i < Form1->OldLayerCount; ++i) EXPECT_GT(Form1->AcceptedTops[i], 900.0f) << Form1->OldLayerNames[i];

    // The message lies at the top of the pane's content, where the new well's log begins.
    Form1->PaintBox5->OnClick();
    Settle();
    const QImage& surface = dynamic_cast<vcl::TQtScrollBox&>(*Form1->ScrollBox4).Surface();
    int message = 0;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            if ((surface.pixel(x, y) & 0xFFFFFF) == 0xD21414u) ++message;
    EXPECT_GT(message, 1000);
    const QImage shot = window->grab().toImage();
    EXPECT_TRUE(shot.save(QString::fromStdString(std::string(STRATCORR_TEST_OUTPUT_DIR) + "/unit_correlation.png")));
}

}  // namespace
