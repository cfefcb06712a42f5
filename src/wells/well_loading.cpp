// LA1Click and LA2Click: a well's LA file into the old or the new well's members and panes.
#include <cstring>
#include <string>

#include "app/form1_data.h"
#include "platform/core/rtl/filenames.h"
#include "platform/core/rtl/strings.h"
#include "wells/la_reader.h"
#include "wells/log_store.h"

namespace {

const char* const kOldWellFilter = "测井数据文件la(*.la)|*.la|LA文件（LA*)|LA*|所有文件(*.*)|*.*";
const char* const kNewWellFilter = "新井测井数据(*.la)|*.la|LA文件（LA*)|LA*|所有文件(*.*)|*.*";
const char* const kTitle = "Varnholt 储 层 自 动 对 比 技 术";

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

}  // namespace

std::string TForm1Data::OldWellCaption() const { return OldLaPath + std::string(44, ' ') + kTitle; }

std::string TForm1Data::NewWellCaption() const {
    return OldLaPath + std::string(61, ' ') + kTitle + std::string(57, ' ') + NewLaPath;
}

void TForm1Data::StoreOldWellLog(const wells::TLaLog& log) {
    wells::StoreLogRows(log, OldLogTable, OldLogCopy, OldLogRowsInUse);
    OldStartDepth = log.StartDepth;
    OldEndDepth = log.EndDepth;
    OldDepthStep = log.DepthStep;
    OldSampleCount = log.SampleCount;
    // Entry 10 of the old list belongs to no kind; DEN sits at 11.
    for (int k = 0; k < wells::CurveKindCount; ++k) OldCurveColumns[k == wells::ckDEN ? 11 : k] = log.KindColumns[k];
    OldTrackTable = log.TrackTable;
    StoreHeader(log, LaHeaderBuffers, CurveNameTable);
}

void TForm1Data::StoreNewWellLog(const wells::TLaLog& log) {
    wells::StoreLogRows(log, NewLogTable, NewLogCopy, NewLogRowsInUse);
    NewStartDepth = log.StartDepth;
    NewEndDepth = log.EndDepth;
    NewDepthStep = log.DepthStep;
    NewSampleCount = log.SampleCount;
    for (int k = 0; k < wells::CurveKindCount; ++k) NewCurveColumns[k] = log.KindColumns[k];
    NewTrackTable = log.TrackTable;
    NewValidBottom = log.ValidBottom;
    StoreHeader(log, LaHeaderBuffers, CurveNameTable);
}

// A file the reader refuses ends the command with its message before any member changes.
void TForm1Data::LA1Click() {
    OpenDialog1.Filter = kOldWellFilter;
    if (!OpenDialog1.Execute()) return;
    const std::string path = OpenDialog1.FileName;
    const wells::TLaLog log = wells::ReadLaFile(path);

    StoreOldWellLog(log);
    OldLaPath = path;
    OldLaFileName = rtl::ExtractFileName(path);
    // Tracks, then the header, through the paint dispatch.
    OldPaintDisabled = 0;
    PaintBox2->Repaint();
    PaintBox1->Repaint();
    SetCaption(OldWellCaption());
}

void TForm1Data::LA2Click() {
    DragActive = 0;
    OpenDialog1.Filter = kNewWellFilter;
    if (!OpenDialog1.Execute()) return;
    const std::string path = OpenDialog1.FileName;
    wells::TLaReadOptions options;
    options.ScanValidBottom = true;
    const wells::TLaLog log = wells::ReadLaFile(path, options);

    StoreNewWellLog(log);
    NewLaPath = path;
    NewLaFileName = rtl::ExtractFileName(path);
    NewWellName = rtl::UpperCase(rtl::ChangeFileExt(NewLaFileName, ""));
    NewPaintDisabled = 0;
    PaintBox4->Repaint();
    PaintBox3->Repaint();
    SetCaption(NewWellCaption());
}
