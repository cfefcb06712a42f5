// The automatic chain of the main window: LA3Click loads the old well and its units from the
// fixed unit table, LA4Click the new well and its units, correlates and saves the result.
#include "unitcorr/chain_commands.h"

// A cancelled dialog ends the chain as a refused file does: nothing of an earlier well is
// correlated or saved under this one's name.
void LA3Click(TForm1Data& f) {
    if (!f.LA1Click()) return;
    f.AutoLoadOldWellUnits();
}

void LA4Click(TForm1Data& f) {
    if (!f.LA2Click()) return;
    f.AutoLoadNewWellUnits();
    f.N26Click();
    f.AutoSaveNewWellUnits();
}

void TForm1Data::LA3Click() { ::LA3Click(*this); }
void TForm1Data::LA4Click() { ::LA4Click(*this); }

void BindUnitCorrelationCommands(TForm1Data& form) {
    form.N26->OnClick = [&form] { form.N26Click(); };
    form.LA3->OnClick = [&form] { form.LA3Click(); };
    form.LA4->OnClick = [&form] { form.LA4Click(); };
    form.PaintBox5->OnClick = [&form] { form.PaintBox5Click(); };
    form.PaintBox5->OnPaint = [&form] { form.PaintBox5Paint(); };
}
