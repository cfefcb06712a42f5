// The program's windows as it starts them, on the headless screen: the maximised main window
// with its caption, menus and panes, rendered to a PNG that anyone can look at.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include <string>
#include <vector>

#include <stdexcept>

#include "gui/windows.h"
#include "platform/core/ui/headless.h"
#include "platform/vcl/panes.h"
#include "support/qt_main_window.h"

namespace {

using testsupport::Settle;

// Starts the program's windows on a headless screen and checks what they show, how they open and
// how the program ends. The ProgramWindows tests share a fixture that creates the windows and
// shows the main one before each test, then reach them through the global pointers Form1 to Form8.
// The ProgramLifetime tests build their own application instead, because they check what happens
// when it goes or when its start fails.
std::string Text(const QString& s) { return s.toStdString(); }

// The start caption: the firm's name, 44 blanks, then the title's characters 12 blanks apart.
std::string StartCaption() {
    std::string caption = "Varnholt" + std::string(44, ' ');
    const std::vector<std::string> title = {"统", "层", "智", "能", "对", "比"};
    for (std::size_t i = 0; i < title.size(); ++i) {
        caption += title[i];
        // Blanks go between characters only: six characters give five gaps, and the caption ends
        // without blanks.
        if (i + 1 < title.size()) caption += std::string(12, ' ');
    }
    return caption;
}

class ProgramWindows : public testing::Test {
protected:
    void SetUp() override {
        gui::CreateWindows(application_);
        Form1Widget()->show();  // what the message loop's start does
        Settle();
    }

    // Reads the global on each call, so it holds only after CreateWindows. The cast is unchecked
    // and relies on Form1 being a gui::TForm1.
    static vcl::TFormWidget* Form1Widget() { return static_cast<gui::TForm1*>(Form1); }

    // Members are initialised in this order, so the argument array is filled before application_
    // takes it, and it outlives application_ at the end.
    int argc_ = 1;
    char name_[8] = "test";
    char* argv_[2] = {name_, nullptr};
    vcl::TApplication application_{argc_, argv_};
};

TEST_F(ProgramWindows, OnlyTheMainWindowShowsMaximisedWithItsCaption) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(Form1->Width(), screen.width());
    EXPECT_EQ(Form1->Height(), screen.height());
    EXPECT_EQ(Form1->Caption(), StartCaption());
    EXPECT_TRUE(Form1->Visible());
    for (const ui::TCustomForm* other : std::vector<const ui::TCustomForm*>{Form3, Form4, Form5, Form6, Form8})
        EXPECT_FALSE(other->Visible());
}

TEST_F(ProgramWindows, MenusHoldExactlyTheVisibleItems) {
    std::vector<std::string> menus;
    std::vector<std::vector<std::string>> items;
    for (QAction* top : Form1Widget()->MenuBar()->actions()) {
        if (!top->isVisible()) continue;
        menus.push_back(Text(top->text()));
        // Added even for a menu bar entry without a menu, so that items[i] belongs to menus[i].
        items.emplace_back();
        if (top->menu())
            for (QAction* item : top->menu()->actions())
                if (item->isVisible()) items.back().push_back(Text(item->text()));
    }
    EXPECT_EQ(menus, (std::vector<std::string>{"文件", "编辑", "界限"}));
    EXPECT_EQ(items, (std::vector<std::vector<std::string>>{
                         {"打开老井LA文件", "打开新井LA文件", "多井联动"},
                         {"井间校深对比", "井间校深取消", "沉积单元智能对比（新）"},
                         {"加载老井沉积单元(073)", "加载新井沉积单元(073)", "保存沉积单元"},
                     }));
}

TEST_F(ProgramWindows, MainWindowRendersItsFourPanes) {
    // A fixed 32-bit format makes the pixel values below comparable whatever format the grab has;
    // the mask drops the top byte.
    const QImage shot = Form1Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shot.isNull());
    shot.save(QString::fromStdString(std::string(STRATCORR_TEST_OUTPUT_DIR) + "/main_window.png"));
    EXPECT_EQ(shot.width(), Form1->Width());

    // Nothing is loaded: every pane shows only its background, the button face.
    for (ui::TScrollBox* pane : {Form1->ScrollBox1, Form1->ScrollBox2, Form1->ScrollBox3, Form1->ScrollBox4}) {
        auto& qtPane = dynamic_cast<vcl::TQtScrollBox&>(*pane);
        // The picture covers the whole window, so the viewport's centre is mapped to window
        // coordinates first.
        const QPoint centre = qtPane.Viewport()->mapTo(Form1Widget(), qtPane.Viewport()->rect().center());
        EXPECT_EQ(shot.pixel(centre) & 0xFFFFFF, 0xF0F0F0u) << pane->Name;
    }
    // The new-well panes start right of the old-well panes.
    EXPECT_EQ(Form1->ScrollBox3->Left(), Form1->Width() / 2 - 5);
    // For example, a window 1920 wide puts both panes at 955.
    EXPECT_EQ(Form1->ScrollBox4->Left(), Form1->Width() / 2 - 5);
}

// N20 and N18 are reached by calling the form's handlers, N24 through the menu item itself, which
// also checks that the item is connected.
TEST_F(ProgramWindows, ShowCommandsOpenTheirWindows) {
    Form1->N20Click();
    EXPECT_TRUE(Form5->Visible());
    Form1->N24->Click();
    EXPECT_TRUE(Form6->Visible());
    Form1->N18Click();
    EXPECT_TRUE(Form3->Visible());
    Form3->Close();  // a secondary window hides, the program goes on
    EXPECT_FALSE(Form3->Visible());
    EXPECT_FALSE(application_.Terminated());
}

// Each window's global pointer lives exactly as long as its window.
TEST(ProgramLifetime, WindowPointersAreClearedWhenTheWindowsGo) {
    // These stay outside the inner block so that they outlive the application, whose end there
    // must clear the pointers.
    int argc = 1;
    char name[8] = "test";
    char* argv[2] = {name, nullptr};
    {
        vcl::TApplication application{argc, argv};
        gui::CreateWindows(application);
        for (const ui::TCustomForm* form : std::vector<const ui::TCustomForm*>{Form1, Form3, Form4, Form5, Form6, Form8})
            EXPECT_NE(form, nullptr);
    }
    for (const ui::TCustomForm* form : std::vector<const ui::TCustomForm*>{Form1, Form3, Form4, Form5, Form6, Form8})
        EXPECT_EQ(form, nullptr);
}

TEST(ProgramLifetime, AFailedStartIsShownAndEndsTheProgramWithACodeOtherThanZero) {
    int argc = 1;
    char name[8] = "test";
    char* argv[2] = {name, nullptr};
    vcl::TApplication application{argc, argv};
    // In place before the start runs, so that the error message is recorded here and can be
    // compared.
    ui::headless::ScriptedDialogs dialogs;
    const int rc = gui::RunProgram(application, [](vcl::TApplication&) { throw std::runtime_error("no screen"); });
    EXPECT_NE(rc, 0);
    EXPECT_EQ(dialogs.Errors(), std::vector<std::string>{"no screen"});
}

TEST(ProgramLifetime, TheProgramEndsWithTheLoopsCode) {
    int argc = 1;
    char name[8] = "test";
    char* argv[2] = {name, nullptr};
    vcl::TApplication application{argc, argv};
    const int rc = gui::RunProgram(application, [](vcl::TApplication& app) {
        gui::CreateWindows(app);
        // Queued so that the exit runs from inside the event loop: Qt ignores exit() while no loop
        // is running, and a direct call here could be lost.
        QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(3); }, Qt::QueuedConnection);
    });
    EXPECT_EQ(rc, 3);
}

}  // namespace
