// Windows: outer size, maximising, the create and resize events, closing, the application
// object, menus and the plain controls.
#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include <clocale>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/ui/headless.h"
#include "platform/vcl/application.h"
#include "platform/vcl/controls.h"
#include "vcl_fixture.h"

namespace {

using namespace ui;
using vcltest::Settle;

// Handlers append to Events, and a test compares the whole list at once, so one check covers the
// order and the number of calls. Form puts the Qt window on top of this base: Width() and
// Caption() are the VCL side, width() and windowTitle() are QWidget's.
struct Data : TCustomForm {
    std::vector<std::string> Events;
};
using Form = vcl::TFormOn<Data>;

// Read afresh on each call. It leaves out what the desktop reserves for panels, so it can be
// smaller than the screen.
QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

TEST(FormTest, OuterSizeIsTheClientSizeWithoutAFrame) {
    Form form;
    form.SetBounds(30, 40, 880, 609);
    form.Show();
    Settle();
    EXPECT_EQ(form.Left(), 30);
    EXPECT_EQ(form.Top(), 40);
    EXPECT_EQ(form.Width(), 880);
    EXPECT_EQ(form.Height(), 609);
    // QWidget's width() leaves out any window frame, so the two pairs agree only if Width() and
    // Height() add nothing for one.
    EXPECT_EQ(form.width(), 880);
    EXPECT_EQ(form.height(), 609);
    form.SetCaption("统层智能对比");
    EXPECT_EQ(form.Caption(), "统层智能对比");
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("统层智能对比"));
}

TEST(FormTest, MaximiseTakesTheScreensAvailableArea) {
    // Both orders must end the same: the state set before the first Show(), and the state set on a
    // window already on screen, where the second Show() finds it visible.
    for (bool shownFirst : {false, true}) {
        Form form;
        form.SetBounds(0, 0, 880, 609);
        if (shownFirst) form.Show();
        form.SetWindowState(wsMaximized);
        form.Show();
        Settle();
        const QRect a = Available();
        EXPECT_EQ(form.Left(), a.x());
        EXPECT_EQ(form.Top(), a.y());
        EXPECT_EQ(form.Width(), a.width()) << shownFirst;
        EXPECT_EQ(form.Height(), a.height()) << shownFirst;
        EXPECT_EQ(form.FormWindowState(), wsMaximized);
    }
}

TEST(FormTest, CanResizeSeesACodeResizeBeforeAndAUserResizeAfter) {
    Form form;
    form.SetBounds(0, 0, 880, 609);
    // Installed after the first SetBounds, so 880x609 is not logged. Each entry pairs the size
    // passed in with the size the form has at that moment: SetBounds calls the handler first,
    // giving "1000x700 at 880x609", while Qt's resize() has already happened, giving "900x650 at
    // 900x650".
    form.OnCanResize = [&](int& w, int& h, bool&) {
        form.Events.push_back(std::to_string(w) + "x" + std::to_string(h) + " at " + std::to_string(form.Width()) +
                              "x" + std::to_string(form.Height()));
    };
    form.RunCreate();
    form.Show();
    Settle();
    form.SetBounds(0, 0, 1000, 700);
    Settle();
    form.resize(900, 650);  // as the window system would
    Settle();
    EXPECT_EQ(form.Events, (std::vector<std::string>{"1000x700 at 880x609", "900x650 at 900x650"}));

    // The handler may refuse a change asked by code.
    form.OnCanResize = [](int&, int&, bool& resize) { resize = false; };
    // A refusal holds back the size alone: the width stays 900 rather than 300, but the left edge
    // still moves to 5.
    form.SetBounds(5, 6, 300, 200);
    EXPECT_EQ(form.Width(), 900);
    EXPECT_EQ(form.Left(), 5);
}

TEST(FormTest, CloseHidesASecondaryWindow) {
    Form form;
    form.Show();
    EXPECT_TRUE(form.Visible());
    form.Close();
    EXPECT_FALSE(form.Visible());
    // Close() only hid the form, so the object still takes calls.
    form.SetVertScrollBarVisible(false);
    EXPECT_FALSE(form.FormVertScrollBarVisible());
}

// Bases are built first, so OnCreate is in place before the body of FormA's constructor logs
// "components". The handler only runs later, through RunCreate, which is why "create" comes
// second.
struct Created : Data {
    Created() {
        OnCreate = [this] { Events.push_back("create"); };
    }
};
struct FormA : vcl::TFormOn<Created> {
    FormA() { Events.push_back("components"); }
};

TEST(ApplicationTest, CreatesFormsInOrderRunsOnCreateAndEndsWithTheMainWindow) {
    int argc = 1;
    char name[] = "test_vcl";
    char* argv[] = {name, nullptr};
    vcl::TApplication app(argc, argv);
    EXPECT_EQ(vcl::TApplication::Instance(), &app);
    // On Unix, Qt's application constructor takes the locale from the environment. Were LC_NUMERIC
    // left that way, C number formatting and parsing could use a decimal comma.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_NE(dynamic_cast<vcl::TQtDialogService*>(&Dialogs()), nullptr);

    // CreateForm builds the form and then runs OnCreate, without showing it. The first form
    // created becomes the main one.
    FormA* main = app.CreateForm<FormA>();
    FormA* second = app.CreateForm<FormA>();
    EXPECT_EQ(main->Events, (std::vector<std::string>{"components", "create"}));
    main->RunCreate();  // once only
    EXPECT_EQ(main->Events.size(), 2u);
    EXPECT_TRUE(main->IsMainForm());
    EXPECT_FALSE(second->IsMainForm());
    EXPECT_EQ(app.MainForm(), main);
    EXPECT_FALSE(main->Visible());

    // Closing the second form leaves the application running; closing the main one ends it.
    second->Show();
    second->Close();
    EXPECT_FALSE(app.Terminated());
    main->Show();
    main->Close();
    EXPECT_TRUE(app.Terminated());
    EXPECT_EQ(app.Run(), 0);  // ended before the loop: returns at once
}

TEST(ApplicationTest, RunShowsTheMainWindowAndLoopsUntilItCloses) {
    int argc = 1;
    char name[] = "test_vcl";
    char* argv[] = {name, nullptr};
    vcl::TApplication app(argc, argv);
    FormA* main = app.CreateForm<FormA>();
    FormA* second = app.CreateForm<FormA>();
    std::vector<std::string> seen;
    // Queued before Run(), so it fires from inside the loop, once the main window is up. The
    // nested timer puts off main->Close() to a later turn, after "running" has been recorded.
    // Capturing locals by reference works because Run() returns before they go out of scope.
    QTimer::singleShot(0, [&] {
        seen.push_back(main->Visible() ? "main shown" : "main hidden");
        second->Show();
        second->Close();
        seen.push_back(app.Terminated() ? "ended" : "running");
        QTimer::singleShot(0, [&] { main->Close(); });
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"main shown", "running"}));
    EXPECT_TRUE(app.Terminated());
}

TEST(ApplicationTest, HandlerExceptionReachesTheErrorBoxOnceAndTheProgramGoesOn) {
    headless::ScriptedDialogs dialogs;
    Form form;
    TButton* button = form.Factory().NewButton("BitBtn1");
    int clicks = 0;
    // The count goes up before the throw, so a second click that reaches the handler makes it 2.
    // The exception has to be caught before it gets back into Qt's signal code, which does not
    // support exceptions passing through it.
    button->OnClick = [&] {
        if (++clicks == 1) throw std::runtime_error("数据错误");
    };
    auto* qt = dynamic_cast<vcl::TQtButton*>(button)->Widget();
    qt->click();
    EXPECT_EQ(dialogs.Errors(), std::vector<std::string>{"数据错误"});
    qt->click();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(dialogs.Errors().size(), 1u);
}

// A command run from a control or a menu item that showed a dialog or a message box has its
// window's panes repainted as the box closes: what was drawn outside the paint handlers before
// goes, what is drawn after stays. A command that showed none, and another window, keep their
// drawing.
TEST(ApplicationTest, CommandThatShowedADialogRepaintsItsWindowsPanes) {
    headless::ScriptedDialogs dialogs;
    auto form = vcltest::MakePaneForm();
    auto other = vcltest::MakePaneForm();
    form->Upper->SetVisible(false);
    auto line = [](TPaintBox* box, TColor colour, int y) {
        box->Canvas()->Pen.Color = colour;
        box->Canvas()->MoveTo(0, y);
        box->Canvas()->LineTo(150, y);
    };
    // Three rows tell the cases apart: 25 comes from the paint handler, 60 from the command before
    // the box, 80 from the command after it. A repaint as the box closes must therefore leave blue
    // at 25, background at 60 and green at 80.
    form->Lower->OnPaint = [&] { line(form->Lower, clBlue, 25); };
    TButton* button = form->Factory().NewButton("Button1");
    TMenuItem* item = form->Factory().NewMenuItem("N15", "加载老井沉积单元(073)", nullptr);
    bool ask = false;
    button->OnClick = item->OnClick = [&] {
        line(form->Lower, clRed, 60);
        if (ask) MessageBox("处理完毕", "信息提示", MB_OK);
        line(form->Lower, clGreen, 80);
    };
    auto click = [&](bool fromMenu) {
        if (fromMenu)
            dynamic_cast<vcl::TQtMenuItem*>(item)->Action()->trigger();
        else
            dynamic_cast<vcl::TQtButton*>(button)->Widget()->click();
    };
    auto at = [](TPaintBox* box, int y) { return box->Canvas()->Pixel(100, y); };
    for (const bool fromMenu : {false, true}) {
        SCOPED_TRACE(fromMenu ? "menu item" : "button");
        line(other->Lower, clRed, 60);
        ask = false;
        click(fromMenu);
        EXPECT_EQ(at(form->Lower, 60), clRed);
        ask = true;
        // The answer must be queued before the click, since the box opens inside it. Each round
        // uses up one, so none is pending at the end.
        dialogs.QueueMessageBox(IDOK);
        click(fromMenu);
        EXPECT_EQ(at(form->Lower, 60), clBtnFace);
        EXPECT_EQ(at(form->Lower, 25), clBlue);
        EXPECT_EQ(at(form->Lower, 80), clGreen);
        EXPECT_EQ(at(other->Lower, 60), clRed);
        // Wipes rows 60 and 80, so the menu round does not start with the button round's lines.
        form->Lower->Repaint();
    }
    EXPECT_EQ(dialogs.Pending(), 0u);
}

TEST(MenuTest, HiddenItemIsAbsentFromTheMenuButCallable) {
    headless::ScriptedDialogs dialogs;
    Form form;
    TComponentFactory& f = form.Factory();
    TMenuItem* n1 = f.NewMenuItem("N1", "文件", nullptr);
    TMenuItem* la1 = f.NewMenuItem("LA1", "打开老井LA文件", n1);
    TMenuItem* la3 = f.NewMenuItem("LA3", "打开老井LA文件（自动）", n1);
    TMenuItem* n24 = f.NewMenuItem("N24", "多井联动", n1);
    TMenuItem* n2 = f.NewMenuItem("N2", "编辑", nullptr);
    la3->SetVisible(false);
    n24->SetEnabled(false);
    std::vector<std::string> clicked;
    // The item is captured by value because the loop variable changes with each pass; the list is
    // shared by reference.
    for (TMenuItem* item : {la1, la3, n24}) item->OnClick = [&clicked, item] { clicked.push_back(item->Name); };

    QMenuBar* bar = form.MenuBar();
    std::vector<QString> top;
    // QWidget::actions() also returns invisible actions, hence the filter here and for the submenu
    // below.
    for (QAction* a : bar->actions())
        if (a->isVisible()) top.push_back(a->text());
    EXPECT_EQ(top, (std::vector<QString>{QString::fromUtf8("文件"), QString::fromUtf8("编辑")}));

    QMenu* file = dynamic_cast<vcl::TQtMenuItem*>(n1)->Submenu();
    ASSERT_NE(file, nullptr);
    std::vector<QString> shown;
    for (QAction* a : file->actions())
        if (a->isVisible()) shown.push_back(a->text());
    EXPECT_EQ(shown, (std::vector<QString>{QString::fromUtf8("打开老井LA文件"), QString::fromUtf8("多井联动")}));
    EXPECT_FALSE(dynamic_cast<vcl::TQtMenuItem*>(n24)->Action()->isEnabled());
    // The VCL list keeps the hidden LA3, in creation order.
    EXPECT_EQ(n1->Items(), (std::vector<TMenuItem*>{la1, la3, n24}));
    EXPECT_EQ(dynamic_cast<vcl::TQtMenuItem*>(n2)->Submenu(), nullptr);

    // LA1 is run through its Qt action, LA3 by a direct Click(), which works although the item is
    // hidden.
    dynamic_cast<vcl::TQtMenuItem*>(la1)->Action()->trigger();
    la3->Click();
    EXPECT_EQ(clicked, (std::vector<std::string>{"LA1", "LA3"}));

    // Shown again, it is back in its place.
    la3->SetVisible(true);
    EXPECT_TRUE(dynamic_cast<vcl::TQtMenuItem*>(la3)->Action()->isVisible());
    // Index 1 lies between LA1 at 0 and N24 at 2, so hiding did not cost the item its position.
    EXPECT_EQ(file->actions().indexOf(dynamic_cast<vcl::TQtMenuItem*>(la3)->Action()), 1);
}

TEST(ControlsTest, RadioButtonsAreExclusivePerParent) {
    Form form;
    TComponentFactory& f = form.Factory();
    TRadioButton* a = f.NewRadioButton("RadioButton1");
    TRadioButton* b = f.NewRadioButton("RadioButton2");
    TGroupBox* group = f.NewGroupBox("GroupBox1");
    TRadioButton* c = f.NewRadioButton("RadioButton3", group);
    TRadioButton* d = f.NewRadioButton("RadioButton4", group);
    int bClicks = 0;
    b->OnClick = [&] { ++bClicks; };
    // a and c may both be checked, since one sits on the form and the other in the group box.
    a->SetChecked(true);
    c->SetChecked(true);
    auto qt = [](TRadioButton* r) { return dynamic_cast<vcl::TQtRadioButton*>(r)->Widget(); };
    EXPECT_TRUE(qt(a)->isChecked());

    qt(b)->click();  // the user picks b
    EXPECT_TRUE(b->Checked());
    EXPECT_FALSE(a->Checked());
    EXPECT_FALSE(qt(a)->isChecked());
    EXPECT_TRUE(qt(b)->isChecked());
    EXPECT_TRUE(c->Checked());  // another parent, another group
    EXPECT_EQ(bClicks, 1);
    // Clicking a button that is already checked neither clears it nor calls OnClick, so the count
    // stays 1.
    qt(b)->click();  // already checked: stays so
    EXPECT_TRUE(qt(b)->isChecked());
    EXPECT_EQ(bClicks, 1);
    d->SetChecked(true);
    EXPECT_FALSE(qt(c)->isChecked());
    // Qt makes radio buttons exclusive among those with the same parent widget, so the group box
    // has to be the real Qt parent.
    EXPECT_EQ(qt(c)->parentWidget(), dynamic_cast<vcl::TQtGroupBox*>(group)->Widget());
}

TEST(ControlsTest, TextsAndCaptionsMirrorBothWays) {
    Form form;
    TComponentFactory& f = form.Factory();
    TEdit* edit = f.NewEdit("Edit1");
    TComboBox* combo = f.NewComboBox("ComboBox1");
    TLabel* label = f.NewLabel("Label1");
    edit->SetText("2.4");
    auto* qedit = dynamic_cast<vcl::TQtEdit*>(edit)->Widget();
    EXPECT_EQ(qedit->text(), "2.4");
    // Qt emits textEdited for typing but not for setText(). Emitting it by hand leaves the
    // widget's own text at "2.4", so "3.75" can only have come from the signal's argument.
    emit qedit->textEdited("3.75");  // typed by the user
    EXPECT_EQ(edit->Text(), "3.75");

    combo->AddItem("S11");
    combo->AddItem("S12");
    // "S1" is not in the list; only an editable combo box can show it as its current text.
    combo->SetText("S1");
    auto* qcombo = dynamic_cast<vcl::TQtComboBox*>(combo)->Widget();
    EXPECT_TRUE(qcombo->isEditable());
    EXPECT_EQ(qcombo->count(), 2);
    EXPECT_EQ(qcombo->currentText(), "S1");
    qcombo->setCurrentIndex(1);  // picked from the list
    EXPECT_EQ(combo->Text(), "S12");
    combo->ClearItems();
    EXPECT_EQ(qcombo->count(), 0);

    label->SetBounds(5, 5, 1, 1);
    label->SetCaption("共  3  组对比井");
    auto* qlabel = dynamic_cast<vcl::TQtLabel*>(label)->Widget();
    EXPECT_EQ(qlabel->text(), QString::fromUtf8("共  3  组对比井"));
    EXPECT_GT(label->Width(), 1);  // sized to its caption
    label->SetVisible(false);
    // isHidden() asks about the label itself. isVisible() would be false anyway, as the form is
    // never shown.
    EXPECT_TRUE(qlabel->isHidden());
    edit->SetEnabled(false);
    EXPECT_FALSE(qedit->isEnabled());
}

}  // namespace
