/*
 * Implements a window on a Qt widget, and the factory that makes its controls. The factory hands
 * out plain pointers and keeps ownership, so the controls live until DestroyComponents or the
 * window's end. Sizes given by code are outer sizes, frame included, and lose the frame margins
 * before Qt gets them. Such a change asks OnCanResize first and notes the new client size in
 * announced_, so the resizeEvent it causes does not ask again.
 */
#include "platform/vcl/form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QThread>

#include <map>
#include <stdexcept>
#include <vector>

#include "platform/vcl/application.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/dispatch.h"
#include "platform/vcl/panes.h"

namespace vcl {

// Makes one window's controls and owns them, destroying them last made first.
class TQtFactory : public ui::TComponentFactory {
public:
    explicit TQtFactory(TFormWidget& form) : form_(form) {}
    // Popping from the back destroys a child item or a paint box before the older parent it points
    // to. The members go after this body, so the radio buttons' shared lists outlive the buttons.
    ~TQtFactory() override {
        while (!menu_.empty()) menu_.pop_back();
        while (!controls_.empty()) controls_.pop_back();
    }

    template <class F>
    void ForEachPane(F f) const {
        for (const auto& control : controls_)
            if (auto* pane = dynamic_cast<TQtScrollBox*>(control.get())) f(*pane);
    }

    ui::TScrollBox* NewScrollBox(const std::string& name) override {
        return Keep(new TQtScrollBox(name, form_.ClientArea()));
    }
    ui::TPaintBox* NewPaintBox(const std::string& name, ui::TScrollBox* parent) override {
        auto* pane = dynamic_cast<TQtScrollBox*>(parent);
        if (!pane) throw std::invalid_argument("paint box " + name + " needs a scroll box of this window");
        auto* box = Keep(new TQtPaintBox(name, *pane));
        pane->AddChild(box);
        return box;
    }
    ui::TImage* NewImage(const std::string& name) override { return Keep(new TQtImage(name, form_.ClientArea())); }
    ui::TLabel* NewLabel(const std::string& name, ui::TGroupBox* parent) override {
        return Keep(new TQtLabel(name, ParentWidget(parent)));
    }
    ui::TEdit* NewEdit(const std::string& name, ui::TGroupBox* parent) override {
        return Keep(new TQtEdit(name, ParentWidget(parent)));
    }
    ui::TButton* NewButton(const std::string& name, ui::TGroupBox* parent) override {
        return Keep(new TQtButton(name, ParentWidget(parent)));
    }
    ui::TRadioButton* NewRadioButton(const std::string& name, ui::TGroupBox* parent) override {
        auto* radio = Keep(new TQtRadioButton(name, ParentWidget(parent)));
        // Radio buttons with the same parent share one list. A null parent is a key too: the
        // buttons placed straight on the window form a group of their own. The list sits on the
        // heap, so the pointer stored in each button stays good as the map grows.
        auto& group = groups_[parent];
        if (!group) group = std::make_unique<std::vector<ui::TRadioButton*>>();
        group->push_back(radio);
        radio->Group = group.get();
        return radio;
    }
    ui::TGroupBox* NewGroupBox(const std::string& name) override {
        return Keep(new TQtGroupBox(name, form_.ClientArea()));
    }
    ui::TComboBox* NewComboBox(const std::string& name, ui::TGroupBox* parent) override {
        return Keep(new TQtComboBox(name, ParentWidget(parent)));
    }
    ui::TMenuItem* NewMenuItem(const std::string& name, const std::string& caption, ui::TMenuItem* parent) override {
        TQtMenuItem* owner = nullptr;
        if (parent) {
            owner = dynamic_cast<TQtMenuItem*>(parent);
            if (!owner) throw std::invalid_argument("menu item " + name + " needs a parent item of this window");
        }
        // MenuBar() makes the bar when the first item asks for it, which also moves the client
        // area down.
        auto* item = new TQtMenuItem(name, caption, form_.MenuBar(), owner);
        menu_.emplace_back(item);
        if (parent) parent->Add(item);
        return item;
    }

private:
    template <class C>
    C* Keep(C* control) {
        controls_.emplace_back(control);
        return control;
    }
    QWidget* ParentWidget(ui::TGroupBox* parent) const {
        if (!parent) return form_.ClientArea();
        auto* group = dynamic_cast<TQtGroupBox*>(parent);
        if (!group) throw std::invalid_argument("group box " + parent->Name + " is not of this window");
        return group->Widget();
    }

    TFormWidget& form_;
    std::vector<std::unique_ptr<ui::TControl>> controls_;
    std::vector<std::unique_ptr<ui::TMenuItem>> menu_;
    std::map<const ui::TGroupBox*, std::unique_ptr<std::vector<ui::TRadioButton*>>> groups_;
};

// factory_ is declared before client_, so it is made while client_ is not yet set. That works
// because the factory's constructor only stores the reference; it must not ask for the client
// area.
TFormWidget::TFormWidget() : factory_(std::make_unique<TQtFactory>(*this)), client_(new QWidget(this)) {
    LayoutChrome();
}

TFormWidget::~TFormWidget() = default;

ui::TComponentFactory& TFormWidget::Factory() { return *factory_; }

QMenuBar* TFormWidget::MenuBar() {
    if (!menuBar_) {
        menuBar_ = new QMenuBar(this);
        menuBar_->setNativeMenuBar(false);
        menuBar_->show();
        LayoutChrome();
    }
    return menuBar_;
}

// From here on factory_ is null: the two pane functions below then do nothing, but Factory() must
// not be called any more.
void TFormWidget::DestroyComponents() { factory_.reset(); }

void TFormWidget::MarkPanesUncovered() {
    if (factory_) factory_->ForEachPane([](TQtScrollBox& pane) { pane.MarkUncovered(); });
}

void TFormWidget::RepaintUncoveredPanes() {
    if (factory_) factory_->ForEachPane([](TQtScrollBox& pane) { pane.RepaintIfUncovered(); });
}

void TFormWidget::RunCreate() {
    if (created_) return;
    // Set before the handler runs, so a nested call does not run OnCreate twice, and size changes
    // made inside OnCreate already reach OnCanResize.
    created_ = true;
    if (form_ && form_->OnCreate) {
        const ui::TNotifyEvent handler = form_->OnCreate;
        Dispatch(handler, this);
    }
}

// Puts the menu bar across the top and gives the rest to the client area. In a window 400 high
// with a bar of 22, the client starts at 22 and is 378 high; a window lower than its bar gets a
// client height of 0, not a negative one.
void TFormWidget::LayoutChrome() {
    int top = 0;
    if (menuBar_) {
        top = menuBar_->sizeHint().height();
        menuBar_->setGeometry(0, 0, width(), top);
    }
    client_->setGeometry(0, top, width(), std::max(0, height() - top));
}

// The frame's thickness on each side, as the gap between the outer and the inner rectangle. With
// an inner left of 104 and an outer left of 100 the left margin is 4. QRect's right and bottom are
// inclusive in both rectangles, so the differences come out exact.
QMargins TFormWidget::FrameMargins() const {
    const QRect g = geometry(), f = frameGeometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

std::string TFormWidget::QtCaption() const { return windowTitle().toStdString(); }

void TFormWidget::QtSetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

int TFormWidget::QtLeft() const { return pos().x(); }
int TFormWidget::QtTop() const { return pos().y(); }
int TFormWidget::QtWidth() const { return frameGeometry().width(); }
int TFormWidget::QtHeight() const { return frameGeometry().height(); }

void TFormWidget::QtSetBounds(int left, int top, int width, int height) {
    if (width != QtWidth() || height != QtHeight()) {
        // Code changes the size: the handler runs first, with the new size, and may refuse.
        bool resize = true;
        // The handler gets width and height by reference and may change them. A refusal keeps the
        // present size, but the move below still takes place.
        if (RunCanResize(width, height, resize) && !resize) {
            width = QtWidth();
            height = QtHeight();
        }
    }
    const QMargins m = FrameMargins();
    const QSize client(std::max(0, width - m.left() - m.right()), std::max(0, height - m.top() - m.bottom()));
    // Noted only when the size really changes. Without a change no resizeEvent would come to use
    // the note up.
    if (client != size()) announced_ = client;  // its resizeEvent has been handled already
    move(left, top);
    resize(client);
    // Explicit bounds end the maximized state. QtSetWindowState comes through here too and
    // therefore sets state_ after this call.
    if (state_ == ui::wsMaximized) state_ = ui::wsNormal;
}

bool TFormWidget::RunCanResize(int& width, int& height, bool& resize) {
    // While the handler runs, a size it sets itself is applied without asking it again.
    if (!created_ || !form_ || !form_->OnCanResize || inCanResize_) return false;
    inCanResize_ = true;
    // A copy, so the handler can replace OnCanResize while it is running.
    const ui::TCanResizeEvent handler = form_->OnCanResize;
    Dispatch([&] { handler(width, height, resize); }, this);
    inCanResize_ = false;
    return true;
}

void TFormWidget::QtSetWindowState(ui::TWindowState state) {
    switch (state) {
        case ui::wsMaximized: {
            // Sized here from the screen's free area: a bare X server has no window manager.
            QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
            if (!s) break;
            const QRect a = s->availableGeometry();
            QtSetBounds(a.x(), a.y(), a.width(), a.height());
            if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
            break;
        }
        case ui::wsMinimized: setWindowState(windowState() | Qt::WindowMinimized); break;
        case ui::wsNormal: setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)); break;
    }
    state_ = state;
}

void TFormWidget::QtShow() {
    show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) raise();
}

void TFormWidget::QtClose() {
    if (main_)
        close();  // closeEvent ends the program
    else
        hide();
}

void TFormWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayoutChrome();
    // This is the size change that QtSetBounds put to the handler beforehand, so only the layout
    // was left to do. Any other size drops the note below, so it cannot silence a later resize to
    // the same size.
    if (announced_ && *announced_ == event->size()) {
        announced_.reset();
        return;
    }
    announced_.reset();
    // A resize from outside (the user, the window system) has happened already; the handler
    // sees the new size and re-lays the panes.
    int w = QtWidth(), h = QtHeight();
    bool resize = true;
    // The three locals are not read afterwards: a refusal or a changed size has no effect here.
    RunCanResize(w, h, resize);
}

void TFormWidget::closeEvent(QCloseEvent* event) {
    event->accept();
    if (!main_) return;
    if (TApplication* app = TApplication::Instance())
        app->Terminate();
    else if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

}  // namespace vcl
