#pragma once
// Scroll boxes with paint boxes, and images, on Qt widgets. Each scroll box keeps one retained
// surface the size of its client area; a paint box is a clipped, offset view on it. A repaint
// erases the surface and runs the paint handlers outside Qt's paintEvent, which only copies the
// surface to the screen.

#include <QImage>
#include <QRect>

#include <string>

#include "platform/core/ui/controls.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/dispatch.h"

class QScrollBar;
class QWidget;

namespace vcl {

class TQtPaintBox;

class TQtScrollBox : public ui::TScrollBox, public TRetainedView {
public:
    TQtScrollBox(std::string name, QWidget* parent);
    ~TQtScrollBox() override;

    QWidget* Widget() const { return frame_; }
    QWidget* Viewport() const { return viewport_; }  // the client area
    QScrollBar* VertBar() const { return vbar_; }
    QScrollBar* HorzBar() const { return hbar_; }
    const QImage& Surface() const { return surface_; }

    // Erases the area (client coordinates) to Color and runs the paint handlers of the visible
    // boxes there, bottom to top, now; drawing stays inside the area meanwhile.
    void RepaintArea(const QRect& area);
    // The same at the next turn of the event loop.
    void InvalidateArea(const QRect& area);
    void InvalidateAll() { InvalidateArea(surface_.rect()); }
    void RepaintAll() { RepaintArea(surface_.rect()); }
    // A closed dialog uncovered the pane: it is repainted before anything draws on it or reads
    // it next, so what was drawn before the dialog goes and what is drawn after it stays.
    void MarkUncovered() { uncovered_ = true; }
    void RepaintIfUncovered() {
        if (uncovered_) RepaintAll();
    }

    // Where a child's canvas draws.
    bool PaintTarget(const ui::TPaintBox& box, TRasterCanvas::TTarget& target, bool reading);

protected:
    void BoundsChanged() override;
    void StateChanged() override;
    void ScrollChanged() override;

private:
    friend class TPaneViewport;
    void Layout();
    void RepaintUncovered();
    void SyncBars();
    void RunPosted();
    void Scrolled(bool vertical, int value);

    QWidget* frame_;
    QWidget* viewport_;
    QScrollBar* vbar_;
    QScrollBar* hbar_;
    QImage surface_;
    QRect dirty_;
    QRect paintClip_;
    bool posted_ = false;
    bool uncovered_ = false;
    bool painting_ = false;
    bool syncing_ = false;
};

class TQtPaintBox : public ui::TPaintBox {
public:
    TQtPaintBox(std::string name, TQtScrollBox& pane);

    ui::TCanvas* Canvas() override { return &canvas_; }
    void Repaint() override;
    void Invalidate() override;

    // Runs OnPaint for a repaint of the pane. The brush starts in the box's colour, as the
    // original's paint box sets it; a handler that keeps failing is reported once.
    void RunPaint();

protected:
    void BoundsChanged() override;
    void StateChanged() override;

private:
    class TBoxCanvas : public TRasterCanvas {
    public:
        explicit TBoxCanvas(TQtPaintBox& box) : box_(box) {}

    protected:
        bool Target(TTarget& target, bool reading) const override;
        void Drew() override;

    private:
        TQtPaintBox& box_;
    };

    QRect Rect() const { return QRect(Left(), Top(), Width(), Height()); }

    TQtScrollBox& pane_;
    TBoxCanvas canvas_;
    bool paintFailed_ = false;
};

// A picture of its own, the control's size (it grows with the control), white when new.
class TQtImage : public ui::TImage, public TRetainedView {
public:
    TQtImage(std::string name, QWidget* parent);
    ~TQtImage() override;

    ui::TCanvas* Canvas() override { return &canvas_; }
    void ClearPicture() override;
    const QImage& Picture() const { return picture_; }
    QWidget* Widget() const { return widget_; }

protected:
    void BoundsChanged() override;
    void StateChanged() override;

private:
    friend class TImageWidget;
    class TPictureCanvas : public TRasterCanvas {
    public:
        explicit TPictureCanvas(TQtImage& image) : image_(image) {}

    protected:
        bool Target(TTarget& target, bool reading) const override;
        void Drew() override { image_.MarkDrawn(); }

    private:
        TQtImage& image_;
    };

    QImage* EnsurePicture();

    QWidget* widget_;
    QImage picture_;
    TPictureCanvas canvas_;
};

}  // namespace vcl
