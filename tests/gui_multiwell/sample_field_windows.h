#pragma once
// The program's real windows on the sample field, for the multi-well GUI tests: the field
// written into a temporary drives root, the windows created as the program creates them, the
// main window shown, dialogs scripted; menu commands and button presses as a person gives them.

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QPushButton>
#include <QWidget>

#include <string>

#include "field/model.h"
#include "field/output.h"
#include "gui/windows.h"
#include "platform/core/ui/headless.h"
#include "platform/vcl/controls.h"
#include "support/qt_main_window.h"
#include "support/temp_drives.h"

namespace testsupport {

class SampleFieldWindows : public testing::Test {
protected:
    SampleFieldWindows() {
        field::WriteField(sample);
        gui::CreateWindows(application);
        static_cast<gui::TForm1*>(Form1)->show();
        Settle();
    }

    static void Command(ui::TMenuItem* item) {
        dynamic_cast<vcl::TQtMenuItem&>(*item).Action()->trigger();
        Settle();
    }
    static void Press(ui::TButton* button) {
        dynamic_cast<vcl::TQtButton&>(*button).Widget()->click();
        Settle();
    }
    // The window's picture into the test's output folder.
    static void Save(QWidget* window, const char* name) {
        const QImage shot = window->grab().toImage();
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(QString::fromStdString(std::string(STRATCORR_TEST_OUTPUT_DIR) + "/" + name)));
    }

    TempDrives drives;
    const field::Field sample = field::BuildField(2018);
    int argc = 1;
    char name[8] = "test";
    char* argv[2] = {name, nullptr};
    vcl::TApplication application{argc, argv};
    ui::headless::ScriptedDialogs dialogs;
};

}  // namespace testsupport
