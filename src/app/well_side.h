#pragma once
// One well's side of the main window, the old well's on the left and the new well's on the
// right: its log members and its panes, by reference, so that code serving both wells is
// written once over a side. TForm1Data::OldSide() and NewSide() hand them out. Where the two
// wells really differ (the new well's valid bottom, their pens, what each command sets), the
// code says so through parameters of its own.

#include <array>
#include <span>
#include <string>

#include "platform/core/ui/controls.h"
#include "wells/log_tables.h"

struct TWellSide {
    wells::TLogTable& LogTable;     // row r sample r; column 0 the depth, 1 to 40 the curves
    wells::TLogCopyTable& LogCopy;  // the drawn copy
    // The depth frame: row r at StartDepth + r × DepthStep for SampleCount rows.
    float& StartDepth;
    float& EndDepth;
    float& DepthStep;
    int& SampleCount;
    int& LogRowsInUse;  // rows of the table and its copy that the last load wrote
    // The column of each curve kind (0, the depth column, for a missing kind), in the order
    // HAC, RMN, RML, RLLD, RLLS, AC, GR, MSFL, R25, SP with DEN last: the old well's list has 12
    // entries (entry 10 unused, DEN at 11), the new well's 11 (DEN at 10).
    std::span<int> CurveColumns;
    std::array<std::array<int, 4>, 3>& TrackTable;  // display slot -> column, -1 empty
    std::string& LaPath;
    std::string& LaFileName;  // with extension
    ui::TPaintBox* HeaderBox;   // PaintBox1, PaintBox3
    ui::TScrollBox* CurvePane;  // ScrollBox2, ScrollBox4
    ui::TPaintBox* CurveBox;    // PaintBox2, PaintBox4 (inside CurvePane)
    int& PaintDisabled;         // the side's panes paint only when <= 0
    int& ScrollTop;             // CurvePane's position at the last track drawing
};
