/*
 * Keeps panes and images as pictures in memory and shows them through Qt widgets. The paint boxes
 * of a pane share its surface: a canvas gets the surface and a clip from PaintTarget, and its
 * drawing marks the pane for a push to the viewport. RepaintArea erases an area and runs the paint
 * handlers over it, at once or from a posted call that gathers dirty areas. Mouse and scroll bar
 * input reaches the pane through Dispatch. An image control has no paint handler and keeps its
 * picture until it is cleared.
 */
#include "platform/vcl/panes.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "platform/core/ui/dialogs.h"

namespace vcl {

namespace {

constexpr int kLineStep = 8;  // a click on a scroll bar's arrow, in pixels

// For other buttons the result is false and out stays unset, so the callers return before using
// it.
bool ToButton(Qt::MouseButton b, ui::TMouseButton& out) {
    switch (b) {
        case Qt::LeftButton: out = ui::mbLeft; return true;
        case Qt::RightButton: out = ui::mbRight; return true;
        case Qt::MiddleButton: out = ui::mbMiddle; return true;
        default: return false;
    }
}

ui::TShiftState ToShift(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons) {
    ui::TShiftState s = 0;
    if (mods & Qt::ShiftModifier) s |= ui::ssShift;
    if (mods & Qt::AltModifier) s |= ui::ssAlt;
    if (mods & Qt::ControlModifier) s |= ui::ssCtrl;
    if (buttons & Qt::LeftButton) s |= ui::ssLeft;
    if (buttons & Qt::RightButton) s |= ui::ssRight;
    if (buttons & Qt::MiddleButton) s |= ui::ssMiddle;
    return s;
}

// Writes whole 32-bit pixels with no clipping, so the rectangle must lie inside the image. A left
// of 2 and a width of 3 fill the columns 2, 3 and 4.
void FillRect(QImage& image, const QRect& r, std::uint32_t colour) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        std::fill(line + r.left(), line + r.left() + r.width(), colour);
    }
}

}  // namespace

// The client area of a pane: shows the surface and reports the mouse.
class TPaneViewport : public QWidget {
public:
    TPaneViewport(TQtScrollBox& pane, QWidget* parent) : QWidget(parent), pane_(pane) {
        setMouseTracking(true);
        // Qt does not erase an opaque widget before painting. That is why paintEvent also fills
        // the part of the viewport the surface does not cover.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (!pane_.surface_.isNull()) p.drawImage(0, 0, pane_.surface_);
        const QRegion rest = QRegion(rect()).subtracted(QRegion(pane_.surface_.rect()));
        for (const QRect& r : rest) p.fillRect(r, QColor::fromRgb(ToRgb32(pane_.Color)));
    }
    // RepaintArea skips a hidden pane, so the whole pane is due once it appears.
    void showEvent(QShowEvent*) override { pane_.InvalidateAll(); }

    void mousePressEvent(QMouseEvent* e) override {
        ui::TMouseButton b;
        if (!ToButton(e->button(), b)) return;
        // With the grab, moves and the release still arrive here when the pointer leaves the pane
        // during a drag. It ends when the last button is up.
        grabMouse();
        const QPoint p = e->position().toPoint();
        const ui::TShiftState s = ToShift(e->modifiers(), e->buttons());
        Dispatch([&] { pane_.MouseDown(b, s, p.x(), p.y()); }, this);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        const QPoint p = e->position().toPoint();
        const ui::TShiftState s = ToShift(e->modifiers(), e->buttons());
        Dispatch([&] { pane_.MouseMove(s, p.x(), p.y()); }, this);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        ui::TMouseButton b;
        if (e->buttons() == Qt::NoButton) releaseMouse();
        if (!ToButton(e->button(), b)) return;
        const QPoint p = e->position().toPoint();
        const ui::TShiftState s = ToShift(e->modifiers(), e->buttons());
        Dispatch([&] { pane_.MouseUp(b, s, p.x(), p.y()); }, this);
    }
    void wheelEvent(QWheelEvent* e) override {
        QScrollBar* bar = pane_.vbar_->isVisible() ? pane_.vbar_ : pane_.hbar_;
        if (bar->isVisible()) QCoreApplication::sendEvent(bar, e);
    }

private:
    TQtScrollBox& pane_;
};

// ---- TQtScrollBox ----

TQtScrollBox::TQtScrollBox(std::string name, QWidget* parent)
    : ui::TScrollBox(std::move(name)),
      frame_(new QWidget(parent)),
      viewport_(new TPaneViewport(*this, frame_)),
      vbar_(new QScrollBar(Qt::Vertical, frame_)),
      hbar_(new QScrollBar(Qt::Horizontal, frame_)) {
    SetView(viewport_);
    vbar_->hide();
    hbar_->hide();
    QObject::connect(vbar_, &QScrollBar::valueChanged, vbar_, [this](int v) { Scrolled(true, v); });
    QObject::connect(hbar_, &QScrollBar::valueChanged, hbar_, [this](int v) { Scrolled(false, v); });
    Layout();
}

// The viewport and the bars are children of the frame and go with it. A repaint still posted to
// the viewport is dropped by Qt as well.
TQtScrollBox::~TQtScrollBox() { delete frame_; }

void TQtScrollBox::Scrolled(bool vertical, int value) {
    // SyncBars is setting the bars itself; this is no scrolling by the user.
    if (syncing_) return;
    Dispatch([&] { UserScrolled(vertical, value); }, frame_);
    SyncBars();  // the position may have been clamped
}

void TQtScrollBox::BoundsChanged() {
    ui::TScrollBox::BoundsChanged();
    Layout();
}

void TQtScrollBox::StateChanged() {
    frame_->setVisible(Visible());
    frame_->setEnabled(Enabled());
}

void TQtScrollBox::ScrollChanged() {
    Layout();
    InvalidateAll();
}

// The client size decides whether a bar shows: a pane 200 wide with a client width of 184 gets a
// vertical bar 16 wide at x 184. A changed client size replaces the surface, which loses the old
// drawing, so the old dirty area is dropped and the whole pane is due for repainting.
void TQtScrollBox::Layout() {
    frame_->setGeometry(Left(), Top(), Width(), Height());
    const int cw = ClientWidth(), ch = ClientHeight();
    viewport_->setGeometry(0, 0, cw, ch);
    vbar_->setGeometry(cw, 0, Width() - cw, ch);
    vbar_->setVisible(cw < Width());
    hbar_->setGeometry(0, ch, cw, Height() - ch);
    hbar_->setVisible(ch < Height());
    if (surface_.size() != QSize(cw, ch)) {
        dirty_ = QRect();
        if (cw > 0 && ch > 0) {
            surface_ = QImage(cw, ch, QImage::Format_RGB32);
            surface_.fill(ToRgb32(Color));
        } else {
            surface_ = QImage();
        }
        InvalidateAll();
    }
    SyncBars();
}

void TQtScrollBox::SyncBars() {
    // The old value is put back at the end, so a nested call does not lift the guard of the outer
    // one.
    const bool was = syncing_;
    syncing_ = true;
    const struct {
        QScrollBar* qt;
        const ui::TScrollBar& bar;
        int page;
    } bars[] = {{vbar_, VertScrollBar, ClientHeight()}, {hbar_, HorzScrollBar, ClientWidth()}};
    for (const auto& b : bars) {
        // The largest position shows the last page: a range of 1000 with a page of 300 gives 0 to
        // 700. Content smaller than the page gives 0 to 0.
        b.qt->setRange(0, std::max(0, b.bar.Range() - b.page));
        b.qt->setPageStep(std::max(1, b.page));
        b.qt->setSingleStep(kLineStep);
        b.qt->setTracking(b.bar.Tracking);
        b.qt->setValue(b.bar.Position());
    }
    syncing_ = was;
}

void TQtScrollBox::InvalidateArea(const QRect& area) {
    const QRect r = area & surface_.rect();
    if (r.isEmpty()) return;
    // The union is one bounding rectangle: 10 by 10 areas at (0, 0) and (90, 90) make 100 by 100.
    // However many areas come in, one call is posted until it has run.
    dirty_ |= r;
    if (posted_) return;
    posted_ = true;
    QMetaObject::invokeMethod(
        viewport_,
        [this] {
            // Cleared first, so an area invalidated by a paint handler posts a new call.
            posted_ = false;
            RunPosted();
        },
        Qt::QueuedConnection);
}

void TQtScrollBox::RunPosted() {
    if (dirty_.isEmpty()) return;
    const QRect r = dirty_;
    dirty_ = QRect();
    RepaintArea(r);
}

void TQtScrollBox::RepaintArea(const QRect& area) {
    const QRect r = area & surface_.rect();
    if (r.isEmpty()) return;
    // Cleared before the paint handlers run, since a repaint of the full surface is what an
    // uncovered pane was waiting for.
    if (r == surface_.rect()) uncovered_ = false;
    // Nothing is on screen; showing the pane repaints all of it.
    if (!viewport_->isVisible()) return;
    // A paint handler asked for a repaint. It is posted, as a nested one would change paintClip_
    // under the outer one.
    if (painting_) {
        InvalidateArea(r);
        return;
    }
    if (r.contains(dirty_)) dirty_ = QRect();  // this repaint does what the posted one would
    painting_ = true;
    // PaintTarget limits the handlers' drawing to this area, so pixels outside it stay as they are
    // even when a box reaches beyond it.
    paintClip_ = r;
    FillRect(surface_, r, ToRgb32(Color));
    const std::vector<ui::TPaintBox*> boxes = Children();  // a handler may change them
    for (ui::TPaintBox* box : boxes) {
        if (!box->Visible() || !box->OnPaint) continue;
        if (!QRect(box->Left(), box->Top(), box->Width(), box->Height()).intersects(r)) continue;
        if (auto* qbox = dynamic_cast<TQtPaintBox*>(box))
            qbox->RunPaint();
        else
            ui::RunHandler(box->OnPaint);
    }
    painting_ = false;
    PushNow();
}

// The repaint a drawing command meets after a dialog closed: the handlers' pens, brushes, fonts
// and pen positions do not leak into the drawing that follows.
void TQtScrollBox::RepaintUncovered() {
    struct TSaved {
        ui::TCanvas* Canvas;
        ui::TPen Pen;
        ui::TBrush Brush;
        ui::TFont Font;
        ui::TPoint PenPos;
    };
    std::vector<TSaved> saved;
    for (ui::TPaintBox* box : Children())
        if (ui::TCanvas* c = box->Canvas()) saved.push_back({c, c->Pen, c->Brush, c->Font, c->PenPos});
    RepaintAll();
    for (const TSaved& s : saved) {
        s.Canvas->Pen = s.Pen;
        s.Canvas->Brush = s.Brush;
        s.Canvas->Font = s.Font;
        s.Canvas->PenPos = s.PenPos;
    }
}

bool TQtScrollBox::PaintTarget(const ui::TPaintBox& box, TRasterCanvas::TTarget& target, bool reading) {
    // The repaint comes before the clip is worked out, so the new drawing lands on top of it.
    // While painting_ is set the handlers' own drawing does not start it again.
    if (uncovered_ && !painting_) RepaintUncovered();
    if (surface_.isNull()) return false;
    QRect clip = QRect(box.Left(), box.Top(), box.Width(), box.Height()) & surface_.rect();
    // Reading is not held to the area under repaint, so a handler can read pixels elsewhere in its
    // box.
    if (painting_ && !reading) clip &= paintClip_;
    if (clip.isEmpty()) return false;
    // The clip is in surface coordinates. A box at left -20, 100 wide, on a surface 60 wide is
    // clipped to columns 0 to 59, while Dx stays -20.
    target.Image = &surface_;
    target.Dx = box.Left();
    target.Dy = box.Top();
    target.Clip = clip;
    return true;
}

// ---- TQtPaintBox ----

TQtPaintBox::TQtPaintBox(std::string name, TQtScrollBox& pane)
    : ui::TPaintBox(std::move(name)), pane_(pane), canvas_(*this) {}

void TQtPaintBox::Repaint() { pane_.RepaintArea(Rect()); }

void TQtPaintBox::Invalidate() { pane_.InvalidateArea(Rect()); }

void TQtPaintBox::RunPaint() {
    canvas_.Brush.Color = Color;
    const ui::TNotifyEvent handler = OnPaint;
    // The first failure goes through ui::RunHandler. After it the handler is called directly and
    // its exceptions are swallowed, until one paint succeeds and clears the flag; the next failure
    // is then reported again.
    if (!paintFailed_) {
        paintFailed_ = !ui::RunHandler(handler);
        return;
    }
    try {
        handler();
        paintFailed_ = false;
    } catch (...) {
        // Already reported; a paint that keeps failing is not shown again on every repaint.
    }
}

// The whole pane, because the box's former place has to be erased too.
void TQtPaintBox::BoundsChanged() { pane_.InvalidateAll(); }

void TQtPaintBox::StateChanged() { pane_.InvalidateAll(); }

bool TQtPaintBox::TBoxCanvas::Target(TTarget& target, bool reading) const {
    return box_.pane_.PaintTarget(box_, target, reading);
}

void TQtPaintBox::TBoxCanvas::Drew() { box_.pane_.MarkDrawn(); }

// ---- TQtImage ----

class TImageWidget : public QWidget {
public:
    TImageWidget(TQtImage& image, QWidget* parent) : QWidget(parent), image_(image) {}

protected:
    void paintEvent(QPaintEvent*) override {
        if (image_.picture_.isNull()) return;
        QPainter p(this);
        p.drawImage(0, 0, image_.picture_);
    }

private:
    TQtImage& image_;
};

TQtImage::TQtImage(std::string name, QWidget* parent)
    : ui::TImage(std::move(name)), widget_(new TImageWidget(*this, parent)), canvas_(*this) {
    SetView(widget_);
}

TQtImage::~TQtImage() { delete widget_; }

void TQtImage::ClearPicture() {
    picture_ = QImage();
    widget_->update();
}

// Makes the picture at the first drawing and later only enlarges it. A picture of 100 by 50 in a
// control of 80 by 70 becomes 100 by 70: the old pixels stay at the top left and the new ones are
// white. Null when there is no picture yet and the control has no area.
QImage* TQtImage::EnsurePicture() {
    const int w = Width(), h = Height();
    if (picture_.isNull()) {
        if (w <= 0 || h <= 0) return nullptr;
        picture_ = QImage(w, h, QImage::Format_RGB32);
        picture_.fill(ToRgb32(ui::clWhite));
    } else if (picture_.width() < w || picture_.height() < h) {
        QImage grown(std::max(w, picture_.width()), std::max(h, picture_.height()), QImage::Format_RGB32);
        grown.fill(ToRgb32(ui::clWhite));
        QPainter(&grown).drawImage(0, 0, picture_);
        picture_ = std::move(grown);
    }
    return &picture_;
}

void TQtImage::BoundsChanged() {
    widget_->setGeometry(Left(), Top(), Width(), Height());
    // An empty image stays empty here; its picture is made when something draws on it.
    if (!picture_.isNull()) EnsurePicture();
}

void TQtImage::StateChanged() {
    widget_->setVisible(Visible());
    widget_->setEnabled(Enabled());
}

bool TQtImage::TPictureCanvas::Target(TTarget& target, bool) const {
    QImage* picture = image_.EnsurePicture();
    if (!picture) return false;
    target.Image = picture;
    target.Dx = target.Dy = 0;
    // The clip is the whole picture, which can be larger than the control after it has shrunk.
    target.Clip = picture->rect();
    return true;
}

}  // namespace vcl
