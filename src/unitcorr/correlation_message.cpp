/*
 * Draws its texts straight onto the canvas it is given and keeps nothing for a repaint.
 * DrawProgress uses the font already set, so SetMessageFont has to run before it.
 * DrawClosingMessage sets that font itself and asks UnitToCheckPlace where each entry goes.
 */
#include "unitcorr/correlation_message.h"

#include <string>

namespace unitcorr {

void SetMessageFont(ui::TCanvas& canvas) {
    canvas.Font.Height = kMessageFontHeight;
    canvas.Font.Color = kMessageColour;
}

void DrawProgress(ui::TCanvas& canvas, int unit, int count) {
    canvas.TextOut(305, 30, "       ");
    canvas.TextOut(50, 30, "正在处理第         层，共计        层");
    canvas.TextOut(305, 30, std::to_string(unit));
    canvas.TextOut(590, 30, std::to_string(count));
}

// Longer lists fill columns at x 50, 250 and 450: k = 10 gives y 600, k = 11 starts again at 50 *
// 11 - 400 = 150.
TListPlace UnitToCheckPlace(int k, int count) {
    if (count <= 10) return {50, 100 + 50 * k, true};
    if (k <= 10) return {50, 100 + 50 * k, false};
    if (k <= 20) return {250, 50 * k - 400, false};
    return {450, 50 * k - 900, false};
}

void DrawClosingMessage(ui::TCanvas& canvas, const std::string* flagged, const std::string* units, int count) {
    SetMessageFont(canvas);
    canvas.TextOut(50, 30, " 处理完毕! 请核查以下层界面：    ");
    if (flagged) {
        canvas.TextOut(220, 90, "              可能断失");
        canvas.TextOut(240, 90, *flagged);
    }
    for (int k = 0; k < count; ++k) {
        const TListPlace at = UnitToCheckPlace(k, count);
        if (at.Cleared) canvas.TextOut(at.X, at.Y, std::string(34, ' '));
        canvas.TextOut(at.X, at.Y, units[k]);
    }
}

}  // namespace unitcorr
