/*
 * Stands in for a window in tests by turning drawing, component creation and dialogs into data in
 * memory. Drawing on a paint box or image adds to its canvas's call list; a repaint sets a box's
 * list aside and runs the paint handlers again, and their exceptions go to the dialog service in
 * use. The factory owns what it makes and hands out plain pointers, which end with it. Dialog
 * answers must be queued before the tested code asks for them.
 */
#include "platform/core/ui/headless.h"

#include <cstdlib>
#include <exception>

namespace ui::headless {

// ---- RecordingCanvas ----

TCanvasCall RecordingCanvas::Make(TCallKind kind, int x1, int y1, int x2, int y2) const {
    TCanvasCall call;
    call.Kind = kind;
    call.X1 = x1;
    call.Y1 = y1;
    call.X2 = x2;
    call.Y2 = y2;
    call.Pen = Pen;
    call.Brush = Brush;
    call.Font = Font;
    return call;
}

void RecordingCanvas::LineTo(int x, int y) {
    calls_.push_back(Make(TCallKind::Line, PenPos.X, PenPos.Y, x, y));
    // Moving the pen after recording chains the lines: from (0, 0), LineTo(5, 0) then LineTo(5, 5)
    // records (0, 0)-(5, 0) and (5, 0)-(5, 5).
    PenPos = {x, y};
}

void RecordingCanvas::TextOut(int x, int y, std::string_view text) {
    TCanvasCall call = Make(TCallKind::Text, x, y, x + TextWidth(text), y + TextHeight(text));
    call.Text = std::string(text);
    calls_.push_back(std::move(call));
}

void RecordingCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    calls_.push_back(Make(TCallKind::Rectangle, x1, y1, x2, y2));
}

void RecordingCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    calls_.push_back(Make(TCallKind::Ellipse, x1, y1, x2, y2));
}

int RecordingCanvas::TextWidth(std::string_view text) const {
    int width = 0;
    // Bytes are read unsigned, since where char is signed those from 0x80 up would be negative and
    // pass as ASCII. Continuation bytes add nothing: "a" and a two-byte character give 7 + 14 =
    // 21.
    for (unsigned char c : text) {
        if (c < 0x80)
            width += 7;
        else if ((c & 0xC0) != 0x80)  // the lead byte of a UTF-8 sequence
            width += 14;
    }
    return width;
}

int RecordingCanvas::TextHeight(std::string_view) const { return std::abs(Font.Height); }

std::vector<TCanvasCall> RecordingCanvas::CallsOf(TCallKind kind) const {
    std::vector<TCanvasCall> out;
    for (const TCanvasCall& call : calls_)
        if (call.Kind == kind) out.push_back(call);
    return out;
}

std::vector<std::string> RecordingCanvas::Texts() const {
    std::vector<std::string> out;
    for (const TCanvasCall& call : calls_)
        if (call.Kind == TCallKind::Text) out.push_back(call.Text);
    return out;
}

// ---- HeadlessPaintBox ----

namespace {

// A box is repainted with another when their areas share a pixel (a box is always its own).
bool Overlaps(const TControl& a, const TControl& b) {
    // Edges that only touch do not count: a box at 0 with width 10 and one at 10 fail 10 < 10. The
    // identity test keeps a box of zero width or height, which would fail the comparisons with
    // itself.
    return &a == &b || (a.Left() < b.Left() + b.Width() && b.Left() < a.Left() + a.Width() &&
                        a.Top() < b.Top() + b.Height() && b.Top() < a.Top() + a.Height());
}

}  // namespace

void HeadlessPaintBox::Repaint() {
    ++repaints_;
    if (!Parent()) {
        Erase();
        if (Visible()) Paint();
        return;
    }
    std::vector<TPaintBox*> boxes;  // a handler may add a child
    for (TPaintBox* box : Parent()->Children())
        if (Overlaps(*box, *this)) boxes.push_back(box);
    // Erasing is finished before any painting, so what one handler draws on another box of the
    // group is not wiped. Hidden boxes are erased too, though not painted.
    for (TPaintBox* box : boxes)
        if (auto* headless = dynamic_cast<HeadlessPaintBox*>(box)) headless->Erase();
    for (TPaintBox* box : boxes) {
        if (!box->Visible()) continue;
        if (auto* headless = dynamic_cast<HeadlessPaintBox*>(box))
            headless->Paint();
        else if (box->OnPaint)
            RunHandler(box->OnPaint);
    }
}

void HeadlessPaintBox::Erase() {
    erased_ = canvas_.Calls();
    canvas_.Clear();
}

// As the original's paint box, a paint starts with the brush in the box's colour.
void HeadlessPaintBox::Paint() {
    if (!OnPaint) return;
    canvas_.Brush.Color = Color;
    // Runs a copy, so a handler that assigns a new OnPaint does not destroy the callable it is
    // running in.
    const TNotifyEvent handler = OnPaint;
    // Only a paint that succeeds clears paintFailed_: fail, fail, succeed, fail shows two error
    // boxes, for the first and the last failure. Calls recorded before the exception stay on the
    // canvas.
    try {
        handler();
        paintFailed_ = false;
    } catch (const std::exception& e) {
        if (!paintFailed_) ShowError(e.what());
        paintFailed_ = true;
    } catch (...) {
        if (!paintFailed_) ShowError(std::string());
        paintFailed_ = true;
    }
}

// ---- HeadlessFactory ----

void HeadlessFactory::CheckNew(const std::string& name) const {
    if (Has(name)) throw std::logic_error("a component named " + name + " exists already");
}

template <class T>
T* HeadlessFactory::Add(const std::string& name, TGroupBox* parent) {
    // Checked first because emplace keeps an existing entry: a second control of that name would
    // be destroyed on return and its pointer would dangle.
    CheckNew(name);
    auto owned = std::make_unique<T>(name);
    T* control = owned.get();
    controls_.emplace(name, std::move(owned));
    parents_[name] = parent;
    return control;
}

TScrollBox* HeadlessFactory::NewScrollBox(const std::string& name) { return Add<TScrollBox>(name, nullptr); }

TPaintBox* HeadlessFactory::NewPaintBox(const std::string& name, TScrollBox* parent) {
    HeadlessPaintBox* box = Add<HeadlessPaintBox>(name, nullptr);
    // parents_ holds nullptr even for a box inside a pane, so ParentOf does not report the scroll
    // box.
    if (parent) parent->AddChild(box);
    return box;
}

TImage* HeadlessFactory::NewImage(const std::string& name) { return Add<HeadlessImage>(name, nullptr); }

TLabel* HeadlessFactory::NewLabel(const std::string& name, TGroupBox* parent) { return Add<TLabel>(name, parent); }

TEdit* HeadlessFactory::NewEdit(const std::string& name, TGroupBox* parent) { return Add<TEdit>(name, parent); }

TButton* HeadlessFactory::NewButton(const std::string& name, TGroupBox* parent) {
    return Add<TButton>(name, parent);
}

TRadioButton* HeadlessFactory::NewRadioButton(const std::string& name, TGroupBox* parent) {
    TRadioButton* button = Add<TRadioButton>(name, parent);
    // Buttons with the same parent share one list, with nullptr as the key for those on the
    // window. Group points to that list, so earlier buttons also see those added later.
    auto& group = radioGroups_[parent];
    if (!group) group = std::make_unique<std::vector<TRadioButton*>>();
    group->push_back(button);
    button->Group = group.get();
    return button;
}

TGroupBox* HeadlessFactory::NewGroupBox(const std::string& name) { return Add<TGroupBox>(name, nullptr); }

TComboBox* HeadlessFactory::NewComboBox(const std::string& name, TGroupBox* parent) {
    return Add<TComboBox>(name, parent);
}

TMenuItem* HeadlessFactory::NewMenuItem(const std::string& name, const std::string& caption, TMenuItem* parent) {
    CheckNew(name);
    auto owned = std::make_unique<TMenuItem>(name, caption);
    TMenuItem* item = owned.get();
    menuItems_.emplace(name, std::move(owned));
    if (parent)
        parent->Add(item);
    else
        topMenu_.push_back(item);
    return item;
}

TMenuItem* HeadlessFactory::MenuItem(const std::string& name) const {
    auto it = menuItems_.find(name);
    if (it == menuItems_.end()) throw std::out_of_range("no menu item named " + name);
    return it->second.get();
}

TGroupBox* HeadlessFactory::ParentOf(const std::string& name) const {
    auto it = parents_.find(name);
    // Throws because nullptr is a valid answer, for a control on the window. Menu items are not in
    // parents_ and throw too.
    if (it == parents_.end()) throw std::out_of_range("no control named " + name);
    return it->second;
}

// ---- ScriptedDialogs ----

ScriptedDialogs::ScriptedDialogs() : previous_(&Dialogs()) { SetDialogs(this); }

ScriptedDialogs::~ScriptedDialogs() {
    // Restores only while this script is still installed, so a service set after it stays in
    // place.
    if (&Dialogs() == this) SetDialogs(previous_);
}

bool ScriptedDialogs::ExecuteOpen(TOpenDialog& dialog, const std::string& startFolder) {
    // Recorded before the queue is looked at, so unexpected and cancelled dialogs appear in
    // Shown() too.
    shown_.push_back({TKind::Open, dialog.Filter, dialog.FilterIndex, dialog.Title, dialog.InitialDir, startFolder});
    if (opens_.empty()) {
        unexpected_.push_back("open dialog \"" + dialog.Title + "\" (" + dialog.Filter + ")");
        return false;
    }
    std::optional<std::vector<std::string>> answer = std::move(opens_.front());
    opens_.pop_front();
    // A cancel uses up its queue entry and leaves the dialog unchanged. An empty file list counts
    // as a cancel, so front() below has an element.
    if (!answer || answer->empty()) return false;
    dialog.Files = std::move(*answer);
    dialog.FileName = dialog.Files.front();
    return true;
}

bool ScriptedDialogs::ExecuteSave(TSaveDialog& dialog, const std::string& startFolder) {
    shown_.push_back({TKind::Save, dialog.Filter, dialog.FilterIndex, dialog.Title, dialog.InitialDir, startFolder});
    if (saves_.empty()) {
        unexpected_.push_back("save dialog \"" + dialog.Title + "\" (" + dialog.Filter + ")");
        return false;
    }
    std::optional<std::string> answer = std::move(saves_.front());
    saves_.pop_front();
    // Only a queued nullopt cancels; an empty file name is still taken as a choice.
    if (!answer) return false;
    dialog.FileName = std::move(*answer);
    return true;
}

int ScriptedDialogs::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    messages_.push_back({text, caption, flags});
    if (answers_.empty()) {
        unexpected_.push_back("message box \"" + caption + "\": " + text);
        // Returned even for a box with only Yes and No, so a caller testing for IDYES does not go
        // ahead.
        return IDCANCEL;
    }
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

}  // namespace ui::headless
