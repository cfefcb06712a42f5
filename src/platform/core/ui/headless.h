#pragma once
// Headless controls for tests: a canvas that records what is drawn, paint boxes and images on
// it, a factory that builds a window's components and finds them by name, a form with plain
// state, and a dialog service answering from a script.

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/ui/controls.h"
#include "platform/core/ui/dialogs.h"
#include "platform/core/ui/factory.h"
#include "platform/core/ui/graphics.h"

namespace ui::headless {

enum class TCallKind { Line, Text, Rectangle, Ellipse };

// One drawing call with the pen, brush and font in force. A line goes from (X1, Y1) to
// (X2, Y2); a text's cell has its top-left at (X1, Y1) and its extent by TextWidth and
// TextHeight to (X2, Y2); a rectangle or an ellipse spans (X1, Y1)-(X2, Y2).
struct TCanvasCall {
    TCallKind Kind = TCallKind::Line;
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    std::string Text;
    TPen Pen;
    TBrush Brush;
    TFont Font;
};

class RecordingCanvas : public TCanvas {
public:
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, std::string_view text) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    TColor Pixel(int, int) const override { return clNone; }  // pixels are the Qt canvas's business
    // 7 pixels per ASCII byte, 14 per other character; the height is |Font.Height|.
    int TextWidth(std::string_view text) const override;
    int TextHeight(std::string_view text) const override;

    const std::vector<TCanvasCall>& Calls() const { return calls_; }
    std::vector<TCanvasCall> CallsOf(TCallKind kind) const;
    std::vector<std::string> Texts() const;  // the texts written, in order
    void Clear() { calls_.clear(); }

private:
    TCanvasCall Make(TCallKind kind, int x1, int y1, int x2, int y2) const;
    std::vector<TCanvasCall> calls_;
};

// A repaint (Repaint or Invalidate, both at once) erases the box's area: it clears the
// recordings of every box of the pane that overlaps it and runs the paint handlers of those that
// are visible, bottom to top; a box without a pane repaints itself. An exception in a paint
// handler is shown through ShowError once, not again on the repaints that fail the same way.
class HeadlessPaintBox : public TPaintBox {
public:
    using TPaintBox::TPaintBox;
    TCanvas* Canvas() override { return &canvas_; }
    RecordingCanvas& Recording() { return canvas_; }
    void Repaint() override;
    void Invalidate() override { Repaint(); }
    int RepaintCount() const { return repaints_; }  // repaints asked of this box
    // What the last repaint over this box erased: the drawing made since the one before.
    const std::vector<TCanvasCall>& ErasedCalls() const { return erased_; }

private:
    void Paint();
    void Erase();
    RecordingCanvas canvas_;
    std::vector<TCanvasCall> erased_;
    int repaints_ = 0;
    bool paintFailed_ = false;
};

class HeadlessImage : public TImage {
public:
    using TImage::TImage;
    TCanvas* Canvas() override { return &canvas_; }
    RecordingCanvas& Recording() { return canvas_; }
    void ClearPicture() override { canvas_.Clear(); }

private:
    RecordingCanvas canvas_;
};

// Builds one window's components and owns them. Radio buttons are grouped per parent group
// box (those without one form the window's group); menu items keep their tree. Lookups by
// designer name throw std::out_of_range for an unknown name or a different kind; a name made
// twice throws std::logic_error.
class HeadlessFactory : public TComponentFactory {
public:
    TScrollBox* NewScrollBox(const std::string& name) override;
    TPaintBox* NewPaintBox(const std::string& name, TScrollBox* parent) override;
    TImage* NewImage(const std::string& name) override;
    TLabel* NewLabel(const std::string& name, TGroupBox* parent = nullptr) override;
    TEdit* NewEdit(const std::string& name, TGroupBox* parent = nullptr) override;
    TButton* NewButton(const std::string& name, TGroupBox* parent = nullptr) override;
    TRadioButton* NewRadioButton(const std::string& name, TGroupBox* parent = nullptr) override;
    TGroupBox* NewGroupBox(const std::string& name) override;
    TComboBox* NewComboBox(const std::string& name, TGroupBox* parent = nullptr) override;
    TMenuItem* NewMenuItem(const std::string& name, const std::string& caption, TMenuItem* parent) override;

    TScrollBox* ScrollBox(const std::string& name) const { return Find<TScrollBox>(name); }
    HeadlessPaintBox* PaintBox(const std::string& name) const { return Find<HeadlessPaintBox>(name); }
    HeadlessImage* Image(const std::string& name) const { return Find<HeadlessImage>(name); }
    TLabel* Label(const std::string& name) const { return Find<TLabel>(name); }
    TEdit* Edit(const std::string& name) const { return Find<TEdit>(name); }
    TButton* Button(const std::string& name) const { return Find<TButton>(name); }
    TRadioButton* RadioButton(const std::string& name) const { return Find<TRadioButton>(name); }
    TGroupBox* GroupBox(const std::string& name) const { return Find<TGroupBox>(name); }
    TComboBox* ComboBox(const std::string& name) const { return Find<TComboBox>(name); }
    TMenuItem* MenuItem(const std::string& name) const;
    const std::vector<TMenuItem*>& TopMenuItems() const { return topMenu_; }
    // The group box a control was made in (nullptr: on the window).
    TGroupBox* ParentOf(const std::string& name) const;
    bool Has(const std::string& name) const { return controls_.count(name) || menuItems_.count(name); }

private:
    template <class T>
    T* Find(const std::string& name) const {
        auto it = controls_.find(name);
        T* found = it == controls_.end() ? nullptr : dynamic_cast<T*>(it->second.get());
        if (!found) throw std::out_of_range("no control named " + name + " of that kind");
        return found;
    }
    template <class T>
    T* Add(const std::string& name, TGroupBox* parent);
    void CheckNew(const std::string& name) const;

    std::map<std::string, std::unique_ptr<TControl>> controls_;
    std::map<std::string, TGroupBox*> parents_;
    std::map<std::string, std::unique_ptr<TMenuItem>> menuItems_;
    std::vector<TMenuItem*> topMenu_;
    std::map<TGroupBox*, std::unique_ptr<std::vector<TRadioButton*>>> radioGroups_;
};

// A window over the data class D (derived from TCustomForm) with plain state. Maximising sets
// the bounds to Screen; a change of size first runs OnCanResize. OnCreate runs when the test
// calls Create().
template <class D>
class HeadlessForm : public D {
public:
    struct TArea {
        int Left = 0, Top = 0, Width = 1920, Height = 1040;
    };
    TArea Screen;

    template <class... Args>
    explicit HeadlessForm(Args&&... args) : D(std::forward<Args>(args)...) {}

    // Runs OnCreate once.
    void Create() {
        if (created_) return;
        created_ = true;
        if (this->OnCreate) this->OnCreate();
    }

    std::string Caption() const override { return caption_; }
    void SetCaption(const std::string& caption) override { caption_ = caption; }
    int Left() const override { return left_; }
    int Top() const override { return top_; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetBounds(int left, int top, int width, int height) override {
        if (width != width_ || height != height_) {
            bool resize = true;
            if (this->OnCanResize) this->OnCanResize(width, height, resize);
            if (!resize) {
                width = width_;
                height = height_;
            }
        }
        left_ = left;
        top_ = top;
        width_ = width;
        height_ = height;
    }
    void SetWindowState(TWindowState state) override {
        if (state == state_) return;
        if (state_ == wsNormal) normal_ = {left_, top_, width_, height_};
        state_ = state;
        if (state == wsMaximized)
            SetBounds(Screen.Left, Screen.Top, Screen.Width, Screen.Height);
        else if (state == wsNormal)
            SetBounds(normal_.Left, normal_.Top, normal_.Width, normal_.Height);
    }
    TWindowState WindowState() const { return state_; }
    bool Visible() const override { return visible_; }
    void Show() override { visible_ = true; }
    void Hide() override { visible_ = false; }
    void Close() override {
        visible_ = false;
        ++closeCount_;
    }
    bool WasClosed() const { return closeCount_ > 0; }
    int CloseCount() const { return closeCount_; }
    void SetVertScrollBarVisible(bool visible) override { vertScrollBar_ = visible; }
    bool VertScrollBarVisible() const { return vertScrollBar_; }

private:
    std::string caption_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TArea normal_;
    TWindowState state_ = wsNormal;
    bool visible_ = false;
    bool created_ = false;
    bool vertScrollBar_ = true;
    int closeCount_ = 0;
};

// Dialog answers for a test, each kind taken in the order queued. Every dialog (with the folder
// it starts in), message box and error is recorded; a call with no answer left is recorded as
// unexpected and cancels. Installed by the constructor, removed by the destructor (the previous
// service comes back); each script is a session of its own.
class ScriptedDialogs : public TDialogService {
public:
    enum class TKind { Open, Save };
    struct TShown {
        TKind Kind;
        std::string Filter;
        int FilterIndex;
        std::string Title;
        std::string InitialDir;
        std::string StartFolder;
    };
    struct TMessage {
        std::string Text;
        std::string Caption;
        unsigned Flags;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    void QueueOpen(std::string file) { opens_.push_back(std::vector<std::string>{std::move(file)}); }
    void QueueOpenFiles(std::vector<std::string> files) { opens_.push_back(std::move(files)); }
    void QueueOpenCancel() { opens_.push_back(std::nullopt); }
    void QueueSave(std::string file) { saves_.push_back(std::move(file)); }
    void QueueSaveCancel() { saves_.push_back(std::nullopt); }
    void QueueMessageBox(int answer) { answers_.push_back(answer); }

    bool ExecuteOpen(TOpenDialog& dialog, const std::string& startFolder) override;
    bool ExecuteSave(TSaveDialog& dialog, const std::string& startFolder) override;
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    void ShowError(const std::string& message) override { errors_.push_back(message); }

    const std::vector<TShown>& Shown() const { return shown_; }
    const std::vector<TMessage>& MessageBoxes() const { return messages_; }
    const std::vector<std::string>& Errors() const { return errors_; }
    const std::vector<std::string>& Unexpected() const { return unexpected_; }
    // Answers queued but not asked for.
    std::size_t Pending() const { return opens_.size() + saves_.size() + answers_.size(); }

private:
    TDialogService* previous_;
    std::deque<std::optional<std::vector<std::string>>> opens_;
    std::deque<std::optional<std::string>> saves_;
    std::deque<int> answers_;
    std::vector<TShown> shown_;
    std::vector<TMessage> messages_;
    std::vector<std::string> errors_;
    std::vector<std::string> unexpected_;
};

}  // namespace ui::headless
