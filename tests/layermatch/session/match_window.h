#pragma once
// The matching commands on a headless main window (over the drives root of $STRATCORR_DRIVES): a
// well put into the new well's log tables, files in the S11 folder, and the texts drawn.

#include <array>
#include <string>

#include "app/main_window.h"
#include "layermatch/pane_texts.h"
#include "layermatch/well_curves.h"

namespace layermatchfield {

// Texts per pane: PaintBox1, PaintBox2, PaintBox4.
using TDrawnTexts = std::array<layermatch::TPaneTexts, 3>;
TDrawnTexts ByPane(const layermatch::TPaneTexts& texts);

class MatchWindow {
public:
    MatchWindow();
    TForm1Data& Form() { return *window_.form; }
    // The well into NewLogTable and NewLogCopy (curves in columns 1 .. 6), sample step 0.05 m.
    void LoadNewWell(const layermatch::TWellCurves& well);
    // A file of the S11 folder ("S11" is the reference file).
    void WriteS11File(const std::string& name, const std::string& text);
    // The texts drawn on the three panes since the last call.
    TDrawnTexts TakeDrawn();

private:
    testapp::MainWindow window_;
};

}  // namespace layermatchfield
