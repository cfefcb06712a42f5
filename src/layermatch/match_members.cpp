/*
 * Copies a window file into the form's work area and draws collected texts on its panes.
 */
#include "layermatch/match_members.h"

void StoreReferenceWindow(TForm1Data& form, const layermatch::TWindowFile& file) {
    form.WindowRowCount = file.RowCount;
    form.ReferenceTopDepth = file.TopDepth;
    // Rows beyond the file keep earlier values, so readers must stop by WindowRowCount. The file
    // must fit ReferenceWindow; callers pass a row limit when reading.
    for (std::size_t i = 0; i < file.Rows.size(); ++i)
        for (std::size_t c = 0; c < file.Rows[i].size(); ++c) form.ReferenceWindow[i][c] = file.Rows[i][c];
}

void DrawMatchTexts(TForm1Data& form, const layermatch::TPaneTexts& texts) {
    for (const layermatch::TPaneText& t : texts) {
        ui::TPaintBox* box = t.Pane == layermatch::TPane::PaintBox1   ? form.PaintBox1
                             : t.Pane == layermatch::TPane::PaintBox2 ? form.PaintBox2
                                                                     : form.PaintBox4;
        box->Canvas()->TextOut(t.X, t.Y, t.Text);
    }
}
