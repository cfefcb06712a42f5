/*
 * Runs a handler and then brings the retained images it drew on to the screen. A view joins one
 * shared list when it is first drawn on and leaves it when it is pushed or destroyed. One shared
 * timer spaces out the pushes made while a handler is still drawing.
 */
#include "platform/vcl/dispatch.h"

#include <QElapsedTimer>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "platform/core/ui/dialogs.h"
#include "platform/vcl/form.h"

namespace vcl {

namespace {

constexpr qint64 kPushIntervalMs = 30;

std::vector<TRetainedView*>& Pending() {
    static std::vector<TRetainedView*> views;
    return views;
}

QElapsedTimer& SinceLastPush() {
    static QElapsedTimer timer;
    return timer;
}

// The window a widget belongs to; a menu's popup leads to it through its parents.
TFormWidget* FormOf(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* form = dynamic_cast<TFormWidget*>(w)) return form;
    return nullptr;
}

}  // namespace

bool Dispatch(const std::function<void()>& handler, QWidget* origin) {
    const bool ok = ui::RunCommand(handler, [origin] {
        if (TFormWidget* form = FormOf(origin)) form->MarkPanesUncovered();
    });
    if (TFormWidget* form = FormOf(origin)) form->RepaintUncoveredPanes();
    PushAll();
    return ok;
}

TRetainedView::~TRetainedView() {
    if (pending_) std::erase(Pending(), this);
}

void TRetainedView::MarkDrawn() {
    if (!pending_) {
        pending_ = true;
        Pending().push_back(this);
    }
    QElapsedTimer& timer = SinceLastPush();
    // The timer is not valid before the first push, so the first drawing goes out at once.
    if (!timer.isValid() || timer.elapsed() >= kPushIntervalMs) PushAll();
}

void TRetainedView::PushNow() {
    // Off the list before the repaint, so a view marked again meanwhile is queued anew.
    if (pending_) {
        pending_ = false;
        std::erase(Pending(), this);
    }
    if (view_ && view_->isVisible()) view_->repaint();
}

void PushAll() {
    SinceLastPush().start();
    while (!Pending().empty()) Pending().back()->PushNow();  // PushNow takes it off the list
}

}  // namespace vcl
