#pragma once
// What the unit correlation writes on the new-well overlay: the progress of the forward pass
// and the closing message with the units to check.

#include <array>
#include <string>

#include "platform/core/ui/graphics.h"

namespace unitcorr {

inline constexpr ui::TColor kMessageColour = 1316050;  // red 210, green 20, blue 20
inline constexpr int kMessageFontHeight = 60;

void SetMessageFont(ui::TCanvas& canvas);
// "processing unit i of count", over the number drawn before.
void DrawProgress(ui::TCanvas& canvas, int unit, int count);

// Where entry k of a list of count units to check stands.
struct TListPlace {
    int X = 0, Y = 0;
    bool Cleared = false;  // a blank text is drawn there first
};
TListPlace UnitToCheckPlace(int k, int count);

// The closing message: its heading, the possibly missing unit when flagged is not empty, and
// the first count entries of the list.
void DrawClosingMessage(ui::TCanvas& canvas, const std::string* flagged, const std::string* units, int count);

}  // namespace unitcorr
