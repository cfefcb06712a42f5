/*
 * Keeps the state of the controls and calls a hook when it changes, so a derived class can mirror
 * it. Most of the logic is the scroll pane's: a box that moves, resizes or changes visibility
 * reports to its TScrollBox, whose Relayout measures the children, clamps the positions and shifts
 * the boxes to match. Scrolling is thus stored twice, in a bar's position and in each child's Left
 * or Top, and the two must change together. Mouse input enters at the pane, which picks a child
 * and passes on coordinates relative to it.
 */
#include "platform/core/ui/controls.h"

#include <algorithm>
#include <array>

namespace ui {

namespace {

constexpr int kBarSize = 17;  // a shown scroll bar takes this much of the client area

// A box with any one of the three handlers takes the press, so one that has only OnMouseUp still
// receives its release.
bool HasMouseHandler(const TPaintBox& box) {
    return box.OnMouseDown || box.OnMouseMove || box.OnMouseUp;
}
bool HasMoveHandler(const TPaintBox& box) { return static_cast<bool>(box.OnMouseMove); }
bool HasClickHandler(const TPaintBox& box) { return static_cast<bool>(box.OnClick); }

bool Contains(const TControl& c, int x, int y) {
    // The right and bottom edges are outside: Left 10 with Width 5 covers x from 10 to 14.
    return x >= c.Left() && x < c.Left() + c.Width() && y >= c.Top() && y < c.Top() + c.Height();
}

}  // namespace

// ---- TControl ----

bool TControl::CanResize(int&, int&) { return true; }

void TControl::SetBounds(int left, int top, int width, int height) {
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    // CanResize may rewrite both sizes, and it is asked even for a pure move. A refusal discards
    // its changes too.
    if (!CanResize(width, height)) {
        width = width_;
        height = height_;
    }
    // Compared again because an adjusted or refused size may equal the present one, and then no
    // hook should run.
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    const bool resized = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    BoundsChanged();
    // A box's move can change the content extent. While the pane itself is moving children,
    // adjusting_ makes this call return without effect.
    if (auto* box = dynamic_cast<TPaintBox*>(this)) {
        if (box->Parent()) box->Parent()->ChildrenChanged();
    } else if (auto* pane = dynamic_cast<TScrollBox*>(this); pane && resized) {
        pane->Relayout(true);  // the client extent, and so the pages, changed
    }
}

void TControl::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    StateChanged();
    // Hidden boxes don't count towards the content extent, so showing or hiding one can change the
    // ranges.
    if (auto* box = dynamic_cast<TPaintBox*>(this); box && box->Parent()) box->Parent()->ChildrenChanged();
}

void TControl::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    StateChanged();
}

// ---- TScrollBar ----

void TScrollBar::SetRange(int range) {
    autoRange_ = false;
    // The pane's relayout compares with the state it finds, so a new range is told here.
    const bool changed = std::max(0, range) != range_;
    range_ = std::max(0, range);
    if (owner_) owner_->Relayout(changed);
}

void TScrollBar::SetPosition(int position) {
    const int page = owner_ ? owner_->Page(*this) : 0;
    // With range 500 and page 200 the limit is 300: a request for 350 made at position 100 stores
    // 300 and moves the children by 200.
    const int clamped = std::clamp(position, 0, std::max(0, range_ - page));
    if (clamped == position_) return;
    const int delta = clamped - position_;
    position_ = clamped;
    if (owner_) owner_->PositionChanged(*this, delta);
}

// ---- TScrollBox ----

TScrollBox::TScrollBox(std::string name) : TControl(std::move(name)) {
    VertScrollBar.owner_ = this;
    VertScrollBar.vertical_ = true;
    HorzScrollBar.owner_ = this;
    HorzScrollBar.vertical_ = false;
}

void TScrollBox::AddChild(TPaintBox* child) {
    // Adding a child again leaves its place in the z-order alone. The pane keeps a bare pointer
    // and doesn't delete the box, which must outlive its use here.
    if (!child || child->parent_ == this) return;
    if (TScrollBox* old = child->parent_) {
        std::erase(old->children_, child);
        // Without these resets the old pane would go on sending mouse input to a box it no longer
        // holds.
        if (old->captured_ == child) old->captured_ = nullptr;
        if (old->clickTarget_ == child) old->clickTarget_ = nullptr;
        old->Relayout(false);
    }
    child->parent_ = this;
    children_.push_back(child);
    Relayout(false);
}

bool TScrollBox::BarShown(bool vertical) const {
    // Each bar narrows the other's client extent; start with neither and grow until stable.
    bool v = false, h = false;
    // Say 100 by 100 with ranges 95 down and 110 across: pass one shows the horizontal bar, which
    // leaves a height of 83, so pass two shows the vertical one, and pass three finds nothing new.
    // Bars are only ever added, so three passes suffice.
    for (int i = 0; i < 3; ++i) {
        const int cw = std::max(0, Width() - (v ? kBarSize : 0));
        const int ch = std::max(0, Height() - (h ? kBarSize : 0));
        const bool nv = VertScrollBar.Visible && VertScrollBar.range_ > ch;
        const bool nh = HorzScrollBar.Visible && HorzScrollBar.range_ > cw;
        if (nv == v && nh == h) break;
        v = nv;
        h = nh;
    }
    return vertical ? v : h;
}

int TScrollBox::ClientWidth() const { return std::max(0, Width() - (BarShown(true) ? kBarSize : 0)); }
int TScrollBox::ClientHeight() const { return std::max(0, Height() - (BarShown(false) ? kBarSize : 0)); }

int TScrollBox::Page(const TScrollBar& bar) const { return bar.vertical_ ? ClientHeight() : ClientWidth(); }

void TScrollBox::MoveChildren(int dx, int dy) {
    const bool was = adjusting_;
    // Each SetBounds below reports back to the pane; with the flag set, Relayout doesn't measure
    // children of which only some have moved. The earlier value is restored so that nested calls
    // keep the guard.
    adjusting_ = true;
    for (TPaintBox* c : children_) c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
    adjusting_ = was;
}

void TScrollBox::PositionChanged(TScrollBar& bar, int delta) {
    if (bar.vertical_)
        MoveChildren(0, -delta);
    else
        MoveChildren(-delta, 0);
    ScrollChanged();
}

void TScrollBox::Relayout(bool notify) {
    if (adjusting_) return;
    auto state = [this] {
        return std::array<int, 6>{VertScrollBar.range_, HorzScrollBar.range_, VertScrollBar.position_,
                                  HorzScrollBar.position_, BarShown(true), BarShown(false)};
    };
    // Taken before ranges or positions are touched, so the comparison at the end also notices a
    // bar that appeared or vanished.
    const auto before = state();

    // Content extent: the largest child bottom / right, in content coordinates.
    int bottom = 0, right = 0;
    for (const TPaintBox* c : children_) {
        if (!c->Visible()) continue;
        // Adding the position turns client into content coordinates: Top -30, height 200 and
        // position 30 give 200, so the extent stays the same however far the pane is scrolled.
        bottom = std::max(bottom, c->Top() + c->Height() + VertScrollBar.position_);
        right = std::max(right, c->Left() + c->Width() + HorzScrollBar.position_);
    }
    if (VertScrollBar.autoRange_) VertScrollBar.range_ = bottom;
    if (HorzScrollBar.autoRange_) HorzScrollBar.range_ = right;

    // Needs the new ranges from above. If the range shrinks from 500 to 250 with page 200,
    // position 300 becomes 50 and the children move down by 250.
    const int v = std::clamp(VertScrollBar.position_, 0, std::max(0, VertScrollBar.range_ - ClientHeight()));
    const int h = std::clamp(HorzScrollBar.position_, 0, std::max(0, HorzScrollBar.range_ - ClientWidth()));
    const int dv = v - VertScrollBar.position_, dh = h - HorzScrollBar.position_;
    VertScrollBar.position_ = v;
    HorzScrollBar.position_ = h;
    if (dv != 0 || dh != 0) MoveChildren(-dh, -dv);

    if (notify || state() != before) ScrollChanged();
}

void TScrollBox::ChildrenChanged() { Relayout(false); }

bool TScrollBox::CanResize(int& width, int& height) {
    bool resize = true;
    if (OnCanResize) OnCanResize(width, height, resize);
    return resize;
}

void TScrollBox::UserScrolled(bool vertical, int position) {
    (vertical ? VertScrollBar : HorzScrollBar).SetPosition(position);
    // Runs after the children have moved, and also when clamping left the position as it was.
    if (OnScroll) OnScroll();
}

TPaintBox* TScrollBox::TopmostAt(int x, int y, bool (*handles)(const TPaintBox&)) const {
    // Walks from the top of the z-order down. A box without the wanted handler is passed over, so
    // the event reaches the one beneath it.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        TPaintBox* c = *it;
        if (c->Visible() && handles(*c) && Contains(*c, x, y)) return c;
    }
    return nullptr;
}

void TScrollBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // A second button pressed during a drag doesn't change the capture. The click target is looked
    // up separately and may be a different box.
    if (!captured_) captured_ = TopmostAt(x, y, HasMouseHandler);
    if (button == mbLeft) clickTarget_ = TopmostAt(x, y, HasClickHandler);
    if (TPaintBox* target = captured_; target && target->OnMouseDown) {
        // Calls a copy, so the handler may replace or clear the box's event while it runs.
        const TMouseEvent handler = target->OnMouseDown;
        handler(button, shift, x - target->Left(), y - target->Top());
    }
}

void TScrollBox::MouseMove(TShiftState shift, int x, int y) {
    // A captured box without OnMouseMove swallows the move; it isn't offered to the boxes beneath.
    TPaintBox* target = captured_ ? captured_ : TopmostAt(x, y, HasMoveHandler);
    if (target && target->OnMouseMove) {
        const TMouseMoveEvent handler = target->OnMouseMove;
        handler(shift, x - target->Left(), y - target->Top());
    }
}

void TScrollBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TPaintBox* target = captured_ ? captured_ : TopmostAt(x, y, HasMouseHandler);
    // Both pointers are cleared before the handlers run, so input that a handler sets off starts
    // from a clean state. target is used again after the click, so OnClick must not destroy that
    // box.
    captured_ = nullptr;
    TPaintBox* clicked = nullptr;
    if (button == mbLeft) {
        clicked = clickTarget_;
        clickTarget_ = nullptr;
    }
    // As the original: the click first, then the release.
    if (clicked && clicked->Visible() && clicked->OnClick && Contains(*clicked, x, y)) {
        const TNotifyEvent handler = clicked->OnClick;
        handler();
    }
    if (target && target->OnMouseUp) {
        const TMouseEvent handler = target->OnMouseUp;
        handler(button, shift, x - target->Left(), y - target->Top());
    }
}

// ---- captions, texts, items ----

void TLabel::SetCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    StateChanged();
}

void TEdit::SetText(std::string text) {
    // UserEdited stores typed text without the hook, so setting that same text again stops here.
    if (text == text_) return;
    text_ = std::move(text);
    StateChanged();
}

void TButton::SetCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    StateChanged();
}

void TRadioButton::SetCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    StateChanged();
}

void TRadioButton::SetChecked(bool checked) {
    if (checked == checked_) return;
    // Set before the group is visited. Unchecking the others neither visits the group nor runs
    // OnClick, so the recursion ends after one level, and OnClick sees a group in which only this
    // button is checked.
    checked_ = checked;
    if (checked && Group) {
        for (TRadioButton* other : *Group)
            if (other && other != this) other->SetChecked(false);
    }
    StateChanged();
    if (checked && OnClick) {
        const TNotifyEvent handler = OnClick;
        handler();
    }
}

void TGroupBox::SetCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    StateChanged();
}

void TComboBox::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    StateChanged();
}

void TComboBox::AddItem(std::string item) {
    items_.push_back(std::move(item));
    StateChanged();
}

void TComboBox::ClearItems() {
    // Clearing an empty list calls no hook.
    if (items_.empty()) return;
    items_.clear();
    StateChanged();
}

// ---- TMenuItem ----

void TMenuItem::SetCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    StateChanged();
}

void TMenuItem::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    StateChanged();
}

void TMenuItem::SetEnabled(bool v) {
    // The flag is only state for the hook to mirror; Click runs the handler on a disabled item
    // too.
    if (v == enabled_) return;
    enabled_ = v;
    StateChanged();
}

}  // namespace ui
