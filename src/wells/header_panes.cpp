// DrawOldHeader and DrawNewHeader: the legend headers on PaintBox1 and PaintBox3.
#include "app/form1_data.h"
#include "wells/drawing.h"

void TForm1Data::DrawOldHeader() {
    ColumnCount = 2;
    HeaderHeight = 113;
    RowsPerPaint = 1000;
    OldDepthStep = 0.05f;
    const int u = wells::ColumnUnitOf(Width());
    ColumnUnit = u;
    PaintBox1->SetWidth(5 * u + 105);
    wells::DrawLegendHeader(*PaintBox1->Canvas(), u, HeaderHeight, RowsPerPaint, false);
}

// As the old well's, with its own line ends and pens; RowsPerPaint stays as it is.
void TForm1Data::DrawNewHeader() {
    ColumnCount = 2;
    HeaderHeight = 113;
    NewDepthStep = 0.05f;
    const int u = wells::ColumnUnitOf(Width());
    ColumnUnit = u;
    PaintBox3->SetWidth(5 * u + 105);
    wells::DrawLegendHeader(*PaintBox3->Canvas(), u, HeaderHeight, RowsPerPaint, true);
}
