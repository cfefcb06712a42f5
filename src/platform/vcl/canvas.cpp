#include "platform/vcl/canvas.h"

#include <QFontDatabase>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

namespace vcl {

namespace {

// CJK text, and faces the system names that are not installed.
constexpr const char* kFallbackFace = "WenQuanYi Micro Hei";

// "MS Sans Serif" is the original's bitmap face, made in fixed sizes. The windows' texts (the
// 14-pixel window font, the 10-pixel labels of the matched tops) show its 8-point size: a
// 13-pixel cell with the baseline 11 pixels down, and the text positions are laid out for its
// advance widths. Of the Latin faces at hand FreeSans (fonts-freefont-ttf) at 11 pixels comes
// closest (measured with hinting, no antialiasing; the tests hold the whole table):
//   8-point face  digits 6, space . : 3, i l 2, m 9, a e n o u 6, c s 5, r t f 3, R 7, M 9, L 6
//   FreeSans 11   the same; F I J O Q R T c j k r one pixel wider, W Y one narrower
// (DejaVu Sans 10, Arimo 11 and Liberation Sans 11 differ on 15, 18 and 21 characters; at 14
// pixels every face is far too wide: digits 8 or 9.) Taller requests draw FreeSans by the sign
// rule.
constexpr const char* kSansFace = "FreeSans";
constexpr int kSmallSizeUpTo = 14;  // |height| up to this shows the 8-point size
constexpr int kSmallPixels = 11, kSmallAscent = 11, kSmallDescent = 2;

// Raw pixel access to a target: canvas point (x, y) is bits[(y + dy) * stride + x + dx].
struct Raster {
    std::uint32_t* bits;
    qsizetype stride;  // in pixels
    int dx, dy;
    int cx0, cy0, cx1, cy1;  // clip in canvas coordinates, [cx0, cx1) × [cy0, cy1)

    explicit Raster(const TRasterCanvas::TTarget& t)
        : bits(reinterpret_cast<std::uint32_t*>(t.Image->bits())),
          stride(t.Image->bytesPerLine() / 4),
          dx(t.Dx),
          dy(t.Dy),
          cx0(t.Clip.left() - t.Dx),
          cy0(t.Clip.top() - t.Dy),
          cx1(t.Clip.left() + t.Clip.width() - t.Dx),
          cy1(t.Clip.top() + t.Clip.height() - t.Dy) {}

    bool Inside(int x, int y) const { return x >= cx0 && x < cx1 && y >= cy0 && y < cy1; }
    std::uint32_t& At(int x, int y) const { return bits[(y + dy) * stride + (x + dx)]; }
};

// The raster ops on RGB; the alpha byte of an RGB32 image stays 0xFF.
inline void Put(std::uint32_t& d, std::uint32_t src, ui::TPenMode mode) {
    switch (mode) {
        case ui::pmCopy: d = src; break;
        case ui::pmXor: d = (d ^ src) | 0xFF000000u; break;
        case ui::pmNotXor: d = ~(d ^ src) | 0xFF000000u; break;
    }
}

// Dash patterns of the 1-pixel styled pens: on and off runs in pixels, starting with on.
struct Pattern {
    int Count;
    int Runs[6];
    int Total;
};
const Pattern* PatternOf(ui::TPenStyle style) {
    static const Pattern dash{2, {18, 6}, 24};
    static const Pattern dot{2, {3, 3}, 6};
    static const Pattern dashDot{4, {9, 6, 3, 6}, 24};
    static const Pattern dashDotDot{6, {9, 3, 3, 3, 3, 3}, 24};
    switch (style) {
        case ui::psDash: return &dash;
        case ui::psDot: return &dot;
        case ui::psDashDot: return &dashDot;
        case ui::psDashDotDot: return &dashDotDot;
        default: return nullptr;
    }
}
bool PatternOn(const Pattern& p, int pos) {
    pos %= p.Total;
    for (int i = 0; i < p.Count; ++i) {
        if (pos < p.Runs[i]) return i % 2 == 0;
        pos -= p.Runs[i];
    }
    return false;
}

// Bresenham from (x0, y0) towards (x1, y1), the end pixel left out; plot(x, y) per pixel.
template <class Plot>
void Line(int x0, int y0, int x1, int y1, Plot&& plot) {
    const int adx = std::abs(x1 - x0), ady = std::abs(y1 - y0);
    const int sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
    int x = x0, y = y0;
    if (adx >= ady) {
        int err = adx / 2;
        for (int i = 0; i < adx; ++i) {
            plot(x, y);
            x += sx;
            err -= ady;
            if (err < 0) {
                y += sy;
                err += adx;
            }
        }
    } else {
        int err = ady / 2;
        for (int i = 0; i < ady; ++i) {
            plot(x, y);
            y += sy;
            err -= adx;
            if (err < 0) {
                x += sx;
                err += ady;
            }
        }
    }
}

// A per-pixel plan over a box (canvas coordinates): 0 untouched, 1 brush colour, 2 pen colour.
// Shapes are planned first and applied once, so raster ops never hit a pixel twice.
class Plan {
public:
    Plan(const Raster& r, int x0, int y0, int x1, int y1)
        : x0_(std::max(x0, r.cx0)), y0_(std::max(y0, r.cy0)), x1_(std::min(x1, r.cx1)), y1_(std::min(y1, r.cy1)) {
        if (x1_ <= x0_ || y1_ <= y0_) {
            x1_ = x0_;
            y1_ = y0_;
        }
        Scratch().assign(static_cast<std::size_t>(x1_ - x0_) * (y1_ - y0_), 0);
    }
    bool Empty() const { return x1_ == x0_; }
    int X0() const { return x0_; }
    int Y0() const { return y0_; }
    int W() const { return x1_ - x0_; }
    int H() const { return y1_ - y0_; }
    void Set(int x, int y, std::uint8_t v) {
        if (x >= x0_ && x < x1_ && y >= y0_ && y < y1_) Scratch()[(y - y0_) * W() + (x - x0_)] = v;
    }
    void Fill(int x0, int y0, int x1, int y1, std::uint8_t v) {
        x0 = std::max(x0, x0_), y0 = std::max(y0, y0_), x1 = std::min(x1, x1_), y1 = std::min(y1, y1_);
        if (x1 <= x0 || y1 <= y0) return;  // wholly outside the clip
        for (int y = y0; y < y1; ++y) std::fill_n(&Scratch()[(y - y0_) * W() + (x0 - x0_)], x1 - x0, v);
    }
    std::uint8_t& Cell(int col, int row) { return Scratch()[row * W() + col]; }
    void Apply(const Raster& r, std::uint32_t brush, std::uint32_t pen, ui::TPenMode mode) {
        const std::vector<std::uint8_t>& s = Scratch();
        for (int y = y0_; y < y1_; ++y) {
            const std::uint8_t* row = &s[(y - y0_) * W()];
            for (int x = x0_; x < x1_; ++x) {
                const std::uint8_t v = row[x - x0_];
                if (v) Put(r.At(x, y), v == 2 ? pen : brush, mode);
            }
        }
    }

private:
    static std::vector<std::uint8_t>& Scratch() {
        static std::vector<std::uint8_t> s;
        return s;
    }
    int x0_, y0_, x1_, y1_;
};

// The square a wide pen covers around a pixel of its path.
inline void Stamp(Plan& plan, int x, int y, int width) {
    const int lo = -(width / 2);
    plan.Fill(x + lo, y + lo, x + lo + width, y + lo + width, 2);
}

int PixelSizeFor(const QFont& base, int height) {
    if (height < 0) return -height;
    if (height == 0) return 14;
    // A positive height is the whole cell: the largest size whose ascent + descent fits.
    QFont f = base;
    for (int px = height; px > 1; --px) {
        f.setPixelSize(px);
        QFontMetrics m(f);
        if (m.ascent() + m.descent() <= height) return px;
    }
    return 1;
}

}  // namespace

const TFontInfo& FontFor(const ui::TFont& font) {
    static std::unordered_map<std::string, std::unique_ptr<TFontInfo>> cache;
    std::string key = font.Name;
    key += '\0';
    key += std::to_string(font.Height);
    key += font.Bold ? 'b' : 'r';
    auto it = cache.find(key);
    if (it != cache.end()) return *it->second;

    const bool sans = font.Name == "MS Sans Serif";
    const QString asked = QString::fromStdString(font.Name);
    QStringList families;
    if (sans)
        families << QString::fromLatin1(kSansFace);
    else if (!asked.isEmpty() && QFontDatabase::hasFamily(asked))
        families << asked;
    families << QString::fromLatin1(kFallbackFace);
    QFont f(families.front());
    f.setFamilies(families);
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setBold(font.Bold);
    const bool small = sans && std::abs(font.Height) <= kSmallSizeUpTo;
    f.setPixelSize(small ? kSmallPixels : PixelSizeFor(f, font.Height));
    QFontMetrics m(f);
    auto info = small ? std::make_unique<TFontInfo>(TFontInfo{f, m, kSmallAscent, kSmallDescent})
                      : std::make_unique<TFontInfo>(TFontInfo{f, m, m.ascent(), m.descent()});
    return *cache.emplace(std::move(key), std::move(info)).first->second;
}

void TRasterCanvas::LineTo(int x, int y) {
    const ui::TPoint from = PenPos;
    PenPos = {x, y};
    const Pattern* pattern = Pen.Width <= 1 ? PatternOf(Pen.Style) : nullptr;
    if (pattern && (from.X != styleEnd_.X || from.Y != styleEnd_.Y || styleOf_ != Pen.Style)) stylePos_ = 0;
    styleEnd_ = PenPos;
    styleOf_ = Pen.Style;
    const int run = std::max(std::abs(x - from.X), std::abs(y - from.Y));

    TTarget t;
    if (Pen.Style == ui::psClear || !Target(t, false)) {
        if (pattern) stylePos_ = (stylePos_ + run) % pattern->Total;
        return;
    }
    const Raster r(t);
    const std::uint32_t pen = ToRgb32(Pen.Color);
    const ui::TPenMode mode = Pen.Mode;
    if (Pen.Width <= 1) {
        if (!pattern) {
            Line(from.X, from.Y, x, y, [&](int px, int py) {
                if (r.Inside(px, py)) Put(r.At(px, py), pen, mode);
            });
        } else {
            // The gaps take the brush colour while the brush is solid (an opaque background).
            const bool opaque = Brush.Style == ui::bsSolid;
            const std::uint32_t back = ToRgb32(Brush.Color);
            int pos = stylePos_;
            Line(from.X, from.Y, x, y, [&](int px, int py) {
                const bool on = PatternOn(*pattern, pos++);
                if ((on || opaque) && r.Inside(px, py)) Put(r.At(px, py), on ? pen : back, mode);
            });
            stylePos_ = pos % pattern->Total;
        }
    } else {
        // A wide pen draws solid, whatever its style.
        const int w = Pen.Width, lo = -(w / 2);
        Plan plan(r, std::min(from.X, x) + lo, std::min(from.Y, y) + lo, std::max(from.X, x) + lo + w,
                  std::max(from.Y, y) + lo + w);
        if (plan.Empty()) return;
        Line(from.X, from.Y, x, y, [&](int px, int py) { Stamp(plan, px, py, w); });
        plan.Apply(r, 0, pen, mode);
    }
    Drew();
}

void TRasterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    TTarget t;
    if (x2 == x1 || y2 == y1 || !Target(t, false)) return;
    const Raster r(t);
    const bool outline = Pen.Style != ui::psClear;
    const int w = std::max(1, Pen.Width), lo = -(w / 2);
    Plan plan(r, x1 + lo, y1 + lo, x2 + lo + w, y2 + lo + w);
    if (plan.Empty()) return;
    const bool fill = Brush.Style == ui::bsSolid;
    if (!outline) {
        // Without a pen the filled area is one pixel smaller, as GDI's null pen.
        if (fill) plan.Fill(x1, y1, x2 - 1, y2 - 1, 1);
    } else {
        if (fill) plan.Fill(x1 + 1, y1 + 1, x2 - 1, y2 - 1, 1);
        const ui::TPoint corners[5] = {{x1, y1}, {x2 - 1, y1}, {x2 - 1, y2 - 1}, {x1, y2 - 1}, {x1, y1}};
        const Pattern* pattern = w == 1 ? PatternOf(Pen.Style) : nullptr;
        int pos = 0;
        for (int i = 0; i < 4; ++i) {
            Line(corners[i].X, corners[i].Y, corners[i + 1].X, corners[i + 1].Y, [&](int px, int py) {
                if (w > 1) {
                    Stamp(plan, px, py, w);
                } else if (!pattern || PatternOn(*pattern, pos++)) {
                    plan.Set(px, py, 2);
                } else {
                    plan.Set(px, py, fill ? 1 : 0);
                }
            });
        }
        // A box one pixel high or wide has no closing path of its own.
        if (x2 - x1 == 1 || y2 - y1 == 1) plan.Fill(x1, y1, x2, y2, 2);
    }
    plan.Apply(r, ToRgb32(Brush.Color), ToRgb32(Pen.Color), Pen.Mode);
    Drew();
}

void TRasterCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    TTarget t;
    if (x2 == x1 || y2 == y1 || !Target(t, false)) return;
    const Raster r(t);
    const bool outline = Pen.Style != ui::psClear;
    const bool fill = Brush.Style == ui::bsSolid;
    const int w = std::max(1, Pen.Width), margin = w;
    Plan plan(r, x1 - margin, y1 - margin, x2 + margin, y2 + margin);
    if (plan.Empty() || (!outline && !fill)) return;

    // Rasterise with Qt, aliased, into marker colours, then plan from the markers.
    QImage marks(plan.W(), plan.H(), QImage::Format_RGB32);
    marks.fill(0u);
    {
        QPainter p(&marks);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.translate(-plan.X0(), -plan.Y0());
        const QRectF box(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
        if (fill) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 1));
            p.drawEllipse(box);
        }
        if (outline) {
            QPen pen(QColor(0, 0, 2));
            pen.setWidth(w == 1 ? 0 : w);
            if (w == 1) {
                switch (Pen.Style) {
                    case ui::psDash: pen.setStyle(Qt::DashLine); break;
                    case ui::psDot: pen.setStyle(Qt::DotLine); break;
                    case ui::psDashDot: pen.setStyle(Qt::DashDotLine); break;
                    case ui::psDashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
                    default: break;
                }
            }
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(box);
        }
    }
    for (int row = 0; row < plan.H(); ++row) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(marks.constScanLine(row));
        for (int col = 0; col < plan.W(); ++col) plan.Cell(col, row) = static_cast<std::uint8_t>(line[col] & 0xFF);
    }
    plan.Apply(r, ToRgb32(Brush.Color), ToRgb32(Pen.Color), Pen.Mode);
    Drew();
}

void TRasterCanvas::TextOut(int x, int y, std::string_view text) {
    const TFontInfo& font = FontFor(Font);
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const int width = font.Metrics.horizontalAdvance(s);
    PenPos = {x + width, y};
    TTarget t;
    if (text.empty() || !Target(t, false)) return;
    {
        QPainter p(t.Image);
        p.setClipRect(t.Clip);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.translate(t.Dx, t.Dy);
        if (Brush.Style == ui::bsSolid)
            p.fillRect(QRect(x, y, width, font.Ascent + font.Descent), QColor::fromRgb(ToRgb32(Brush.Color)));
        p.setFont(font.Font);
        p.setPen(QColor::fromRgb(ToRgb32(Font.Color)));
        p.drawText(QPoint(x, y + font.Ascent), s);
    }
    Drew();
}

ui::TColor TRasterCanvas::Pixel(int x, int y) const {
    TTarget t;
    if (!Target(t, true)) return ui::clNone;
    const int px = x + t.Dx, py = y + t.Dy;
    if (!t.Clip.contains(px, py)) return ui::clNone;
    return FromRgb32(t.Image->pixel(px, py));
}

int TRasterCanvas::TextWidth(std::string_view text) const {
    return FontFor(Font).Metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

int TRasterCanvas::TextHeight(std::string_view) const {
    const TFontInfo& f = FontFor(Font);
    return f.Ascent + f.Descent;
}

TQImageCanvas::TQImageCanvas(QImage& image) : image_(image) {
    if (image_.format() != QImage::Format_RGB32) image_ = image_.convertToFormat(QImage::Format_RGB32);
}

bool TQImageCanvas::Target(TTarget& target, bool) const {
    if (image_.isNull()) return false;
    target.Image = &image_;
    target.Dx = target.Dy = 0;
    target.Clip = image_.rect();
    return true;
}

}  // namespace vcl
