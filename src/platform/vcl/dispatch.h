#pragma once
// Running the system's handlers from Qt events, and getting what they drew onto the screen
// while no event loop runs.

#include <functional>

class QWidget;

namespace vcl {

// Runs a handler as the message loop does (ui::RunCommand: an exception goes to the standard
// error box), then pushes every surface it drew on to the screen. `origin` is a widget of the
// window whose event it is: when a dialog or a message box the handler showed closes, that
// window's panes are repainted before the handler next draws on them, or once it returns.
// False when the handler failed.
bool Dispatch(const std::function<void()>& handler, QWidget* origin);

// A widget that shows a retained image. Drawing marks it; the image reaches the screen at once
// when the last push is long enough ago (so a long command shows its progress), and at the end
// of each handler in any case.
class TRetainedView {
public:
    TRetainedView() = default;
    virtual ~TRetainedView();
    TRetainedView(const TRetainedView&) = delete;
    TRetainedView& operator=(const TRetainedView&) = delete;

    void MarkDrawn();
    void PushNow();  // a synchronous repaint of the widget, which copies the image

protected:
    void SetView(QWidget* view) { view_ = view; }

private:
    QWidget* view_ = nullptr;
    bool pending_ = false;
};

// Pushes every view drawn on since its last push.
void PushAll();

}  // namespace vcl
