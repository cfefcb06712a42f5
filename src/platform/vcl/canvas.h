#pragma once
// The raster canvas: ui::TCanvas drawn into a QImage (RGB32) pixel by pixel, so every pixel
// holds exactly the colour written. No antialiasing, GDI rules (end pixel of a line left out,
// right and bottom edges of a box excluded, raster-op pen modes).

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QRect>

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/core/ui/graphics.h"

namespace vcl {

// 0x00BBGGRR to Qt's 0xAARRGGBB (opaque) and back.
constexpr std::uint32_t ToRgb32(ui::TColor c) {
    return 0xFF000000u | (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
}
constexpr ui::TColor FromRgb32(std::uint32_t p) { return (p >> 16 & 0xFFu) | (p & 0xFF00u) | (p & 0xFFu) << 16; }

// The Qt font for a canvas font, no antialiasing: "MS Sans Serif" becomes FreeSans, drawn at the
// original's 8-point size (a 13-pixel cell) for heights up to 14 pixels; other heights follow
// the sign rule of TFont::Height. Unknown faces become WenQuanYi Micro Hei, which also draws the
// characters a Latin face lacks.
struct TFontInfo {
    QFont Font;
    QFontMetrics Metrics;
    int Ascent;
    int Descent;
};
const TFontInfo& FontFor(const ui::TFont& font);

class TRasterCanvas : public ui::TCanvas {
public:
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, std::string_view text) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    ui::TColor Pixel(int x, int y) const override;
    int TextWidth(std::string_view text) const override;
    int TextHeight(std::string_view text) const override;

    // Where drawing lands: canvas (x, y) is image pixel (x + Dx, y + Dy), kept inside Clip.
    struct TTarget {
        QImage* Image = nullptr;
        int Dx = 0, Dy = 0;
        QRect Clip;  // in image coordinates, inside the image
    };

protected:
    // False when there is nothing to draw on (no surface, an empty clip). Reading ignores a
    // repaint's narrower clip.
    virtual bool Target(TTarget& target, bool reading) const = 0;
    // After each drawing call that touched the image.
    virtual void Drew() {}

private:
    // Dash pattern phase, carried on while lines continue where the last one ended.
    int stylePos_ = 0;
    ui::TPoint styleEnd_{INT32_MIN, INT32_MIN};
    ui::TPenStyle styleOf_ = ui::psSolid;
};

// A canvas on a QImage of the caller's (converted to RGB32), the whole image drawable.
class TQImageCanvas : public TRasterCanvas {
public:
    explicit TQImageCanvas(QImage& image);
    QImage& Image() { return image_; }

protected:
    bool Target(TTarget& target, bool reading) const override;

private:
    QImage& image_;
};

}  // namespace vcl
