/*
 * Feeds a headless main window directly, without dialogs, and collects what its commands draw. A
 * well goes into the form's tables and files into the S11 folder; after a command, TakeDrawn
 * returns the texts in the same per-pane layout that ByPane gives to computed ones, so the two can
 * be compared.
 */
#include "session/match_window.h"

#include <filesystem>
#include <fstream>

#include "layermatch/match_commands.h"
#include "layermatch/window_reader.h"
#include "platform/core/rtl/paths.h"

namespace layermatchfield {

TDrawnTexts ByPane(const layermatch::TPaneTexts& texts) {
    TDrawnTexts out;
    // The enum value is the array index, so it has to follow the pane order used in TakeDrawn.
    for (const layermatch::TPaneText& t : texts) out[static_cast<int>(t.Pane)].push_back(t);
    return out;
}

MatchWindow::MatchWindow() { BindMatchingCommands(Form()); }

void MatchWindow::LoadNewWell(const layermatch::TWellCurves& well) {
    TForm1Data& f = Form();
    f.NewCurveColumns = {};
    for (int c = 0; c < layermatch::kCurves; ++c) f.NewCurveColumns[layermatch::kCurveKindEntries[c]] = c + 1;
    // Column 0 holds the depth, hence the c + 1. Rows left by a longer earlier well are not
    // cleared; NewSampleCount gives the new length.
    for (int r = 0; r < well.Rows(); ++r) {
        f.NewLogTable[r][0] = f.NewLogCopy[r][0] = well.Depth[r];
        for (int c = 0; c < layermatch::kCurves; ++c) f.NewLogTable[r][c + 1] = f.NewLogCopy[r][c + 1] = well.Curve[c][r];
    }
    f.NewSampleCount = well.Rows();
    f.NewDepthStep = 0.05f;
}

void MatchWindow::WriteS11File(const std::string& name, const std::string& text) {
    const std::filesystem::path path = rtl::HostPath(layermatch::kS11Folder + name);
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps line breaks as given, and the temporary stream closes at the end of the
    // statement, so a command run next finds the whole file.
    std::ofstream(path, std::ios::binary) << text;
}

TDrawnTexts MatchWindow::TakeDrawn() {
    TDrawnTexts out;
    const layermatch::TPane panes[3] = {layermatch::TPane::PaintBox1, layermatch::TPane::PaintBox2,
                                        layermatch::TPane::PaintBox4};
    const char* names[3] = {"PaintBox1", "PaintBox2", "PaintBox4"};
    for (int p = 0; p < 3; ++p) {
        auto& recording = window_.PaintBox(names[p]).Recording();
        for (const auto& call : recording.Calls())
            if (call.Kind == ui::headless::TCallKind::Text) out[p].push_back({panes[p], call.X1, call.Y1, call.Text});
        // Clearing after the copy makes the next call return only newer texts.
        recording.Clear();
    }
    return out;
}

}  // namespace layermatchfield
