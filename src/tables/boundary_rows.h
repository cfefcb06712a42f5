#pragma once
// Rows of a curve pane and the boundaries and pay intervals found on them, as plain functions
// over plain data: one pixel row per sample, row r at depth start + step × r.

#include <functional>
#include <vector>

#include "platform/core/ui/graphics.h"

namespace tables {

// A pane's rows: rows 0 to Rows - 1, row r at depth Start + Step × r.
struct TRowFrame {
    float Start = 0;
    float Step = 0;
    int Rows = 0;
};

// Depth of row r, formed in single precision: the exact start + step × r rounded once.
float RowDepth(const TRowFrame& frame, int row);

// Whether row r's depth differs from depth by less than tolerance.
bool RowMeets(const TRowFrame& frame, int row, float depth, double tolerance);

// The first row from `from` on whose depth differs from depth by less than tolerance, or -1.
// With a positive step only the rows near depth are looked at; the answer is the one a walk
// over every row gives.
int FirstRowMeeting(const TRowFrame& frame, int from, float depth, double tolerance);

struct TDrawnRow {
    int Index = 0;  // boundary index in the list
    int Row = 0;
};

// The boundary walk: boundary i is met at the first row after the last drawn one whose depth
// is within tolerance of its top; after a drawn boundary the following tops below shallowTop
// are passed over. A boundary no row meets ends the walk.
std::vector<TDrawnRow> WalkBoundaries(const std::vector<float>& tops, const TRowFrame& frame, double tolerance,
                                      double shallowTop);

struct TPayInterval {
    float Start = 0;
    float End = 0;
};

// The pay marking over the drawn boundaries depths: red marks for every interval found
// (recorded in `found`), black ones for those of at least 0.2 m (`kept`). rmn and hac give a
// row's values; x is the marks' column.
void MarkPay(ui::TCanvas& canvas, const TRowFrame& frame, const std::vector<float>& depths, int x,
             const std::function<float(int)>& rmn, const std::function<float(int)>& hac,
             std::vector<TPayInterval>& found, std::vector<TPayInterval>& kept);

}  // namespace tables
