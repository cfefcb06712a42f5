// DrawOldHeader and DrawNewHeader: the legend headers on PaintBox1 and PaintBox3, one drawing
// over a well side.
#include "app/form1_data.h"
#include "wells/drawing.h"
#include "wells/side_drawing.h"

void SetHeaderMembers(TForm1Data& f, const TWellSide& side, const TWellDrawing& drawing) {
    f.ColumnCount = 2;
    f.HeaderHeight = 113;
    if (drawing.HeaderSetsRowsPerPaint) f.RowsPerPaint = 1000;
    side.DepthStep = wells::kRowStep;
    f.ColumnUnit = wells::ColumnUnitOf(f.Width());
    side.HeaderBox->SetWidth(5 * f.ColumnUnit + 105);
}

namespace {

void DrawWellHeader(TForm1Data& f, const TWellSide& side, const TWellDrawing& drawing) {
    SetHeaderMembers(f, side, drawing);
    wells::DrawLegendHeader(*side.HeaderBox->Canvas(), f.ColumnUnit, f.HeaderHeight, f.RowsPerPaint,
                            drawing.NewWellPens);
}

}  // namespace

void TForm1Data::DrawOldHeader() { DrawWellHeader(*this, OldSide(), OldWellDrawing); }

// As the old well's, with its own line ends and pens; RowsPerPaint stays as it is.
void TForm1Data::DrawNewHeader() { DrawWellHeader(*this, NewSide(), NewWellDrawing); }
