// LA1Click and LA2Click: a well's LA file into the old or the new well's members and panes.
#include "wells/well_loading.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "app/form1_data.h"
#include "platform/core/rtl/filenames.h"
#include "platform/core/rtl/strings.h"
#include "wells/la_reader.h"
#include "wells/log_store.h"
#include "wells/side_drawing.h"

namespace {

const char* const kOldWellFilter = "测井数据文件la(*.la)|*.la|LA文件（LA*)|LA*|所有文件(*.*)|*.*";
const char* const kNewWellFilter = "新井测井数据(*.la)|*.la|LA文件（LA*)|LA*|所有文件(*.*)|*.*";
const char* const kTitle = "Varnholt 储 层 自 动 对 比 技 术";
constexpr int kCutShortNoteFontHeight = -12;

template <std::size_t N>
void PutBlock(std::array<char, 500>& buffer, const std::array<char, N>& block) {
    static_assert(N <= 500);
    buffer.fill('\0');
    std::memcpy(buffer.data(), block.data(), N);
}

// The raw header blocks and the curve names of the last file read, for both wells.
void StoreHeader(const wells::TLaLog& log, std::array<std::array<char, 500>, 6>& buffers,
                 std::array<std::array<std::string, 10>, 100>& names) {
    const wells::TLaHeader& h = log.Header;
    PutBlock(buffers[0], h.Block0);
    PutBlock(buffers[1], h.Block84);
    std::array<char, 4 * wells::LaNameSlots> slots{};
    for (int k = 0; k < wells::LaNameSlots; ++k) std::memcpy(slots.data() + 4 * k, h.NameSlots[k].data(), 4);
    PutBlock(buffers[2], slots);
    PutBlock(buffers[3], h.Block268);
    PutBlock(buffers[4], h.Block348);
    for (std::size_t j = 0; j < names.size(); ++j)
        names[j][5] = j < log.ColumnNames.size() ? log.ColumnNames[j] : std::string();
}

// The file chosen in the dialog and its log.
struct TChosenLog {
    std::string Path;
    wells::TLaLog Log;
};

// Shows the dialog with filter and reads the chosen file; none when the dialog is cancelled.
std::optional<TChosenLog> ChooseAndRead(ui::TOpenDialog& dialog, const char* filter,
                                        const wells::TLaReadOptions& options) {
    dialog.Filter = filter;
    if (!dialog.Execute()) return std::nullopt;
    TChosenLog chosen{dialog.FileName, {}};
    chosen.Log = wells::ReadLaFile(chosen.Path, options);
    return chosen;
}

// The note on a file that holds fewer samples than its header promises.
std::string CutShortNote(const std::string& fileName, const wells::TLaLog& log) {
    char promised[64];
    std::snprintf(promised, sizeof promised, "%.0f", log.HeaderSampleCount);
    return "LA文件“" + fileName + "”只有" + std::to_string(log.SamplesPresent) + "个完整样点（应有" + promised +
           "个），已读入文件中的样点";
}

// The note in a small font of its own: the pane may hold the correlation's large message font.
void DrawCutShortNote(ui::TCanvas& canvas, const std::string& note) {
    const ui::TFont kept = canvas.Font;
    canvas.Font = ui::TFont{};
    canvas.Font.Height = kCutShortNoteFontHeight;
    canvas.TextOut(80, 60, note);
    canvas.Font = kept;
}

// A file without one sample of all its curves holds no well to show: refused before any
// member changes, so the loaded well and its units stay.
void RefuseWithoutCompleteSample(const std::string& path, const wells::TLaLog& log) {
    if (log.SamplesPresent < 1)
        throw wells::ELaFileError("无法加载LA文件“" + path + "”：文件中没有一个完整的样点（" +
                                  std::to_string(wells::LaCurvePositions) + "条曲线的数值）");
}

std::string OldWellCaption(const TForm1Data& f) { return f.OldLaPath + std::string(44, ' ') + kTitle; }

std::string NewWellCaption(const TForm1Data& f) {
    return f.OldLaPath + std::string(61, ' ') + kTitle + std::string(57, ' ') + f.NewLaPath;
}

// The rest of a load once the log is stored: the side's LA path and file name, its panes drawn
// (the tracks first, their ruler at the file's step), the members the drawings set left as they
// set them even when nothing painted, and a note on PaintBox5 when the file holds fewer samples
// than its header promises.
void FinishWellLoad(TForm1Data& f, const TWellSide& side, const TWellDrawing& drawing, const std::string& path,
                    const wells::TLaLog& log) {
    side.LaPath = path;
    side.LaFileName = rtl::ExtractFileName(path);
    // Tracks, then the header, through the paint dispatch: the tracks' ruler gets the step
    // the file gave. A pane that does not paint (a hidden window) draws nothing, and then the
    // members those drawings set are set here all the same.
    side.PaintDisabled = 0;
    side.CurveBox->Repaint();
    side.HeaderBox->Repaint();
    PlaceCurveBox(f, side, drawing, side.SampleCount);
    SetHeaderMembers(f, side, drawing);
    if (log.CutShort() && f.PaintBox5) DrawCutShortNote(*f.PaintBox5->Canvas(), CutShortNote(side.LaFileName, log));
}

}  // namespace

void StoreWellLog(TForm1Data& f, const TWellSide& side, const wells::TLaLog& log) {
    wells::StoreLogRows(log, side.LogTable, side.LogCopy, side.LogRowsInUse);
    side.StartDepth = log.StartDepth;
    side.EndDepth = log.EndDepth;
    side.DepthStep = log.DepthStep;
    side.SampleCount = log.SampleCount;
    // DEN's entry is the list's last; entry 10 of the old list belongs to no kind.
    for (int k = 0; k < wells::CurveKindCount; ++k)
        side.CurveColumns[k == wells::ckDEN ? side.CurveColumns.size() - 1 : k] = log.KindColumns[k];
    side.TrackTable = log.TrackTable;
    StoreHeader(log, f.LaHeaderBuffers, f.CurveNameTable);
}

// A file the reader refuses ends the command with its message before any member changes.
void TForm1Data::LoadOldWell(const std::string& path, const wells::TLaLog& log) {
    RefuseWithoutCompleteSample(path, log);
    StoreWellLog(*this, OldSide(), log);
    FinishWellLoad(*this, OldSide(), OldWellDrawing, path, log);
    SetCaption(OldWellCaption(*this));
}

void TForm1Data::LoadNewWell(const std::string& path, const wells::TLaLog& log) {
    RefuseWithoutCompleteSample(path, log);
    StoreWellLog(*this, NewSide(), log);
    NewValidBottom = log.ValidBottom;
    FinishWellLoad(*this, NewSide(), NewWellDrawing, path, log);
    SetCaption(NewWellCaption(*this));
}

bool TForm1Data::LA1Click() {
    const std::optional<TChosenLog> chosen = ChooseAndRead(OpenDialog1, kOldWellFilter, {});
    if (!chosen) return false;
    LoadOldWell(chosen->Path, chosen->Log);
    return true;
}

bool TForm1Data::LA2Click() {
    DragActive = 0;
    wells::TLaReadOptions options;
    options.ScanValidBottom = true;
    const std::optional<TChosenLog> chosen = ChooseAndRead(OpenDialog1, kNewWellFilter, options);
    if (!chosen) return false;
    LoadNewWell(chosen->Path, chosen->Log);
    NewWellName = rtl::UpperCase(rtl::ChangeFileExt(NewLaFileName, ""));
    return true;
}
