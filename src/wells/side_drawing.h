#pragma once
// Where the two wells' header and track drawings differ, and the main-window members those
// drawings set; a load sets them the same way when its panes did not paint.

class TForm1Data;
struct TWellSide;

struct TWellDrawing {
    bool HeaderSetsRowsPerPaint;  // the old header sets RowsPerPaint
    bool TracksSetUnitAndStep;    // the old tracks store ColumnUnit and the step
    bool NewWellPens;             // the new well's line ends and pens
};
inline constexpr TWellDrawing OldWellDrawing{true, true, false};
inline constexpr TWellDrawing NewWellDrawing{false, false, true};

// What the header drawing sets (the step 0.05 among them) and the header box's width.
void SetHeaderMembers(TForm1Data& f, const TWellSide& side, const TWellDrawing& drawing);
// What the track drawing sets, with the curve box placed in its pane for sampleCount rows;
// returns the column unit.
int PlaceCurveBox(TForm1Data& f, const TWellSide& side, const TWellDrawing& drawing, int sampleCount);
