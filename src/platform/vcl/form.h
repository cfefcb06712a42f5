#pragma once
// A window: a QWidget that is also the system's data class D. The data class sees only the
// core ui interfaces; TFormOn<D> implements its window members on the widget.

#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/ui/controls.h"
#include "platform/core/ui/factory.h"

class QMenuBar;

namespace vcl {

class TQtFactory;

class TFormWidget : public QWidget {
public:
    TFormWidget();
    ~TFormWidget() override;

    // Makes the window's controls; the window owns them.
    ui::TComponentFactory& Factory();
    // Where the controls sit: the window below its menu bar.
    QWidget* ClientArea() const { return client_; }
    QMenuBar* MenuBar();  // made with the first menu item

    // The main window ends the program when it closes.
    bool IsMainForm() const { return main_; }
    void SetMainForm(bool main) { main_ = main; }
    // Runs OnCreate, once.
    void RunCreate();
    // A closed dialog uncovered the window's panes: each is repainted (erased, then its paint
    // handlers run) before it is next drawn on, or by RepaintUncoveredPanes at the command's end.
    void MarkPanesUncovered();
    void RepaintUncoveredPanes();
    bool FormVertScrollBarVisible() const { return vertScrollBarVisible_; }
    ui::TWindowState FormWindowState() const { return state_; }

protected:
    void AttachForm(ui::TCustomForm* form) { form_ = form; }
    // Destroys the controls; the derived window calls it before its data class goes.
    void DestroyComponents();

    std::string QtCaption() const;
    void QtSetCaption(const std::string& caption);
    int QtLeft() const;
    int QtTop() const;
    int QtWidth() const;
    int QtHeight() const;
    void QtSetBounds(int left, int top, int width, int height);
    void QtSetWindowState(ui::TWindowState state);
    bool QtVisible() const { return isVisible(); }
    void QtShow();
    void QtHide() { hide(); }
    void QtClose();
    void QtSetVertScrollBarVisible(bool visible) { vertScrollBarVisible_ = visible; }

    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void LayoutChrome();
    QMargins FrameMargins() const;
    // OnCanResize with a proposed outer size; false when there is no handler to run yet.
    bool RunCanResize(int& width, int& height, bool& resize);

    ui::TCustomForm* form_ = nullptr;
    std::unique_ptr<TQtFactory> factory_;
    QWidget* client_;
    QMenuBar* menuBar_ = nullptr;
    bool main_ = false;
    bool created_ = false;
    bool inCanResize_ = false;
    std::optional<QSize> announced_;  // a size change OnCanResize has seen before it happened
    bool vertScrollBarVisible_ = true;
    ui::TWindowState state_ = ui::wsNormal;
};

template <class D>
class TFormOn : public TFormWidget, public D {
public:
    template <class... A>
    explicit TFormOn(A&&... args) : TFormWidget(), D(std::forward<A>(args)...) {
        AttachForm(this);
    }
    ~TFormOn() override { DestroyComponents(); }

    std::string Caption() const override { return QtCaption(); }
    void SetCaption(const std::string& caption) override { QtSetCaption(caption); }
    int Left() const override { return QtLeft(); }
    int Top() const override { return QtTop(); }
    int Width() const override { return QtWidth(); }
    int Height() const override { return QtHeight(); }
    void SetBounds(int left, int top, int width, int height) override { QtSetBounds(left, top, width, height); }
    void SetWindowState(ui::TWindowState state) override { QtSetWindowState(state); }
    bool Visible() const override { return QtVisible(); }
    void Show() override { QtShow(); }
    void Hide() override { QtHide(); }
    void Close() override { QtClose(); }
    void SetVertScrollBarVisible(bool visible) override { QtSetVertScrollBarVisible(visible); }
};

}  // namespace vcl
