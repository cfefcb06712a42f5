// The program's main window with two wells of the sample field opened through its menu
// commands, rendered offscreen: the picture in docs/ comes from here.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include <string>

#include "field/model.h"
#include "field/output.h"
#include "gui/windows.h"
#include "platform/core/rtl/paths.h"
#include "platform/core/ui/headless.h"
#include "platform/vcl/panes.h"
#include "support/temp_drives.h"

namespace {

void Settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// Pixels of a pane's surface that are not its background.
int DrawnPixels(ui::TScrollBox* pane) {
    const QImage& surface = dynamic_cast<vcl::TQtScrollBox&>(*pane).Surface();
    int drawn = 0;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            if ((surface.pixel(x, y) & 0xFFFFFF) != 0xF0F0F0u) ++drawn;
    return drawn;
}

TEST(SampleField, TwoWellsAndTheirUnitsOpenedFromTheMenu) {
    testsupport::TempDrives drives;
    const field::Field sample = field::BuildField(2018);
    field::WriteField(sample);
    const std::string folder = rtl::HostPath(field::kBatchCurveFolder);
    const std::string oldWell = folder + sample.wells[1].name + ".la";
    const std::string newWell = folder + sample.wells[2].name + ".la";

    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    vcl::TApplication application(argc, argv);
    gui::CreateWindows(application);
    auto* window = static_cast<gui::TForm1*>(Form1);
    window->show();
    Settle();

    ui::headless::ScriptedDialogs dialogs;
    dialogs.QueueOpen(oldWell);
    dialogs.QueueOpen(newWell);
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

    const QImage shot = window->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QString::fromStdString(std::string(STRATCORR_TEST_OUTPUT_DIR) + "/sample_field.png")));
}

}  // namespace
