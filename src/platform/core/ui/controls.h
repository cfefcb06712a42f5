#pragma once
// The controls the system's windows are made of. Each holds its own state here, so the
// system's code and its tests run without a toolkit; an implementation (the Qt one, or the
// headless one of tests) derives from them and mirrors the state through the protected hooks.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ui/graphics.h"

namespace ui {

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };
using TShiftState = unsigned;

using TNotifyEvent = std::function<void()>;
using TMouseEvent = std::function<void(TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TShiftState shift, int x, int y)>;
// Before a control takes new bounds; the handler may change them or refuse.
using TCanResizeEvent = std::function<void(int& newWidth, int& newHeight, bool& resize)>;

class TControl {
public:
    explicit TControl(std::string name) : Name(std::move(name)) {}
    virtual ~TControl() = default;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    const std::string Name;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    // Nothing when unchanged; otherwise CanResize runs first (a refusal keeps the old size but
    // still moves the control), then the bounds are taken and BoundsChanged runs.
    void SetBounds(int left, int top, int width, int height);

    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);

protected:
    // Runs before new bounds are taken; may adjust them or refuse (return false).
    virtual bool CanResize(int& width, int& height);
    virtual void BoundsChanged() {}
    virtual void StateChanged() {}  // visibility, enabled state or a caption or text

private:
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true, enabled_ = true;
};

class TScrollBox;

class TPaintBox : public TControl {
public:
    using TControl::TControl;

    TScrollBox* Parent() const { return parent_; }

    TColor Color = clBtnFace;
    TNotifyEvent OnPaint;
    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

    // Drawing lands on the surface of the parent pane, offset by Left/Top and clipped to the box.
    virtual TCanvas* Canvas() = 0;
    // Erase the box's area of the pane and run the paint handlers of every box there, now.
    virtual void Repaint() = 0;
    // The same, at the next chance.
    virtual void Invalidate() = 0;

private:
    friend class TScrollBox;
    TScrollBox* parent_ = nullptr;
};

class TScrollBar {
public:
    int Range() const { return range_; }
    void SetRange(int range);  // fixes the range; it no longer follows the children
    int Position() const { return position_; }
    void SetPosition(int position);  // clamped to 0 .. Range − page; children move with it
    bool Visible = true;
    bool Tracking = false;
    bool Smooth = false;
    int ButtonSize = 0;

private:
    friend class TScrollBox;
    TScrollBox* owner_ = nullptr;
    bool vertical_ = true;
    bool autoRange_ = true;
    int range_ = 0;
    int position_ = 0;
};

// A pane holding paint boxes. A child's Left/Top are in the pane's client coordinates, so a
// child at the content origin has Top = −VertScrollBar.Position(); scrolling moves the children.
// The ranges follow the children (their content extent) until code sets them.
class TScrollBox : public TControl {
public:
    explicit TScrollBox(std::string name);

    TScrollBar VertScrollBar;
    TScrollBar HorzScrollBar;
    TColor Color = clBtnFace;
    TCanResizeEvent OnCanResize;
    TNotifyEvent OnScroll;  // the user scrolled (not fired when code sets a position)

    // Children in z-order, the last on top.
    const std::vector<TPaintBox*>& Children() const { return children_; }
    void AddChild(TPaintBox* child);
    int ClientWidth() const;
    int ClientHeight() const;

    // The toolkit reports a scroll by the user.
    void UserScrolled(bool vertical, int position);

    // Mouse input in client coordinates, routed to the topmost visible child under the point
    // that handles the event; while a button is held, moves and the release go to the child that
    // took the press, in its own coordinates (they may lie outside it).
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void MouseMove(TShiftState shift, int x, int y);
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y);

    // Recomputes automatic ranges from the children.
    void ChildrenChanged();

protected:
    bool CanResize(int& width, int& height) override;
    virtual void ScrollChanged() {}  // a range, a position or a bar's visibility changed

private:
    friend class TScrollBar;
    friend class TControl;
    void PositionChanged(TScrollBar& bar, int delta);
    TPaintBox* TopmostAt(int x, int y, bool (*handles)(const TPaintBox&)) const;
    // Ranges from the children, positions clamped; ScrollChanged when anything moved (or always).
    void Relayout(bool notify);
    bool BarShown(bool vertical) const;
    int Page(const TScrollBar& bar) const;
    void MoveChildren(int dx, int dy);

    std::vector<TPaintBox*> children_;
    TPaintBox* captured_ = nullptr;    // took the press; gets moves and the release
    TPaintBox* clickTarget_ = nullptr;  // has OnClick, under the left press
    bool adjusting_ = false;           // children are being moved by the pane itself
};

// A control with a picture of its own that keeps what was drawn until it is cleared.
class TImage : public TControl {
public:
    using TControl::TControl;
    virtual TCanvas* Canvas() = 0;
    virtual void ClearPicture() = 0;  // an empty picture, the canvas blank
};

class TLabel : public TControl {
public:
    using TControl::TControl;
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    bool AutoSize = true;

private:
    std::string caption_;
};

class TEdit : public TControl {
public:
    using TControl::TControl;
    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    // The toolkit reports typing.
    void UserEdited(std::string text) { text_ = std::move(text); }

private:
    std::string text_;
};

class TButton : public TControl {
public:
    using TControl::TControl;
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    TNotifyEvent OnClick;
    void Click() { if (OnClick) OnClick(); }

private:
    std::string caption_;
};
using TBitBtn = TButton;

class TRadioButton : public TControl {
public:
    using TControl::TControl;
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    bool Checked() const { return checked_; }
    // Checking unchecks the other radio buttons of its group and, as the original does when
    // the state changes, runs OnClick (also when code sets it).
    void SetChecked(bool checked);
    // The toolkit reports a click: the same as checking it.
    void UserClicked() { SetChecked(true); }
    TNotifyEvent OnClick;
    std::vector<TRadioButton*>* Group = nullptr;

private:
    std::string caption_;
    bool checked_ = false;
};

class TGroupBox : public TControl {
public:
    using TControl::TControl;
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);

private:
    std::string caption_;
};

class TComboBox : public TControl {
public:
    using TControl::TControl;
    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    const std::vector<std::string>& Items() const { return items_; }
    void AddItem(std::string item);  // item changes call StateChanged too
    void ClearItems();               // the text stays
    void UserEdited(std::string text) { text_ = std::move(text); }

protected:
    std::vector<std::string> items_;

private:
    std::string text_;
};

class TMenuItem {
public:
    TMenuItem(std::string name, std::string caption) : Name(std::move(name)), caption_(std::move(caption)) {}
    virtual ~TMenuItem() = default;
    TMenuItem(const TMenuItem&) = delete;
    TMenuItem& operator=(const TMenuItem&) = delete;

    const std::string Name;
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    bool Visible() const { return visible_; }  // a hidden item stays callable by code
    void SetVisible(bool v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    TNotifyEvent OnClick;
    void Click() { if (OnClick) OnClick(); }

    const std::vector<TMenuItem*>& Items() const { return items_; }
    void Add(TMenuItem* child) { items_.push_back(child); }

protected:
    virtual void StateChanged() {}

private:
    std::string caption_;
    bool visible_ = true, enabled_ = true;
    std::vector<TMenuItem*> items_;
};

enum TWindowState { wsNormal, wsMinimized, wsMaximized };

// A window as the system's code sees it; the data class of each window derives from it.
class TCustomForm {
public:
    virtual ~TCustomForm() = default;

    // Bound by the data class, run by the window: once its components exist (before it is
    // first shown), and whenever it is about to take a new size (the new size is passed).
    TNotifyEvent OnCreate;
    TCanResizeEvent OnCanResize;

    virtual std::string Caption() const = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    // Outer size and place; equal to the client area where there is no frame.
    virtual int Left() const = 0;
    virtual int Top() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetBounds(int left, int top, int width, int height) = 0;
    virtual void SetWindowState(TWindowState state) = 0;  // maximise from the screen's free area
    virtual bool Visible() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Hides a secondary window; ends the program for the main one.
    virtual void Close() = 0;
    virtual void SetVertScrollBarVisible(bool visible) = 0;
};

}  // namespace ui
