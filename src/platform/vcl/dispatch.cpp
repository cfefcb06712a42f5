#include "platform/vcl/dispatch.h"

#include <QElapsedTimer>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "platform/core/ui/dialogs.h"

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

}  // namespace

bool Dispatch(const std::function<void()>& handler) {
    const bool ok = ui::RunHandler(handler);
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
    if (!timer.isValid() || timer.elapsed() >= kPushIntervalMs) PushAll();
}

void TRetainedView::PushNow() {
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
