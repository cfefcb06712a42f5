#pragma once
// The fault-correlation view's geometry: the column unit and pitch of a window width, the
// drawing surface of n wells, a well's display rows and the pixel of a curve value. Pixels are
// those of the view's paint box; display row r of a well lies at y = ViewTrackTop + r.

#include <optional>

namespace multiwell {

inline constexpr int kViewHeaderHeight = 113;                   // H
inline constexpr int kViewTrackTop = kViewHeaderHeight + 81;    // y of display row 0
inline constexpr int kViewRowCapacity = 40000;                  // rows of a well's log
inline constexpr float kViewRowStep = 0.05f;                    // metres per display row

// a = trunc(window width / 11).
int ViewColumnUnitOf(int windowWidth);
// P = a div 2 + 2a + 152.
int WellPitchOf(int a);
// Right edge of a well's column from its left edge X0.
inline int ColumnRight(int x0, int a) { return x0 + 2 * a + 152; }

// The drawing surface covers every column and the mark texts beside the last one: (n − 1)·P
// + 2a + 152 plus a label margin of a + 60; 0 with no well.
int ViewSurfaceWidth(int wells, int a, int pitch);
// The largest row count + H + 685.
int ViewSurfaceHeight(int largestRowCount);

// trunc((end − start) / step) of a depth frame, or 0 when the step is not finite and positive,
// a value is not finite or the count is negative; at most the row capacity.
int FrameRowCount(float start, float end, float step);

// Pixel x of curve values, none for a value that cannot be drawn (NaN); far values are clamped
// to a range the rasteriser still walks. x0 is the column's left edge.
std::optional<int> RightTrackX(float value, int x0, int a);  // RMN, RML: 0 to 25 across a + 60
std::optional<int> GrX(float value, int x0, int a);          // 20 to 150 across a
std::optional<int> SpX(float value, int x0, int a);          // −50 to 50 across a
// Where the right and left tracks' curves start on the top row.
inline int RightTrackAnchor(int x0, int a) { return x0 + a + 52 + a / 3; }
inline int LeftTrackAnchor(int x0, int a) { return x0 + a / 3 - 48; }

// The first log row drawn: trunc((start − depth of row 0) / 0.05), clamped to ±the capacity
// (0 for a frame that is not finite).
int DisplayOffsetOf(float startDepth, float firstRowDepth);

}  // namespace multiwell
