// DrawOldHeader and DrawNewHeader: the legend headers on PaintBox1 and PaintBox3, one drawing
// over a well side.
#include "app/form1_data.h"
#include "wells/drawing.h"

void TForm1Data::SetHeaderMembers(const TWellSide& side, const TWellDrawing& drawing) {
    ColumnCount = 2;
    HeaderHeight = 113;
    if (drawing.HeaderSetsRowsPerPaint) RowsPerPaint = 1000;
    side.DepthStep = wells::kRowStep;
    ColumnUnit = wells::ColumnUnitOf(Width());
    side.HeaderBox->SetWidth(5 * ColumnUnit + 105);
}

void TForm1Data::DrawWellHeader(const TWellSide& side, const TWellDrawing& drawing) {
    SetHeaderMembers(side, drawing);
    wells::DrawLegendHeader(*side.HeaderBox->Canvas(), ColumnUnit, HeaderHeight, RowsPerPaint, drawing.NewWellPens);
}

void TForm1Data::DrawOldHeader() { DrawWellHeader(OldSide(), OldWellDrawing); }

// As the old well's, with its own line ends and pens; RowsPerPaint stays as it is.
void TForm1Data::DrawNewHeader() { DrawWellHeader(NewSide(), NewWellDrawing); }
