// ReadOldSmallLayerTable and ReadNewSmallLayerTable: a small-layer table chosen in OpenDialog1
// read into the window's small-layer rows; the two differ only in the well's last-row member.
#include "app/form1_data.h"
#include "platform/core/rtl/filenames.h"
#include "tables/small_layer_tables.h"
#include "tables/table_dialog.h"

namespace {

const char* const kSmallLayerFilter = "分层数据库文件（*.DBF)|*.DBF|所有文件(*.*)|*.*";

// The chosen table into the window's small-layer rows, path and name, with `lastRow` the well's
// last-row member.
bool ReadChosenSmallLayerTable(TForm1Data& f, int& lastRow) {
    return tables::ReadChosenTable(
        f.OpenDialog1, kSmallLayerFilter, [](const std::string& path) { return tables::ReadSmallLayerTable(path); },
        [&](tables::TSmallLayerRead& read, const std::string& path) {
            f.SmallLayerTableRows = std::move(read.Rows);
            lastRow = read.LastRow;
            SmallLayerTablePath = path;
            SmallLayerTableClearedByVote = false;
            SmallLayerTableName = rtl::ExtractFileName(path);
            if (read.Truncated && f.PaintBox5)
                f.PaintBox5->Canvas()->TextOut(80, 60, "小层表记录超过" + std::to_string(TSmallLayerRows::Capacity) +
                                                           "条，只读入前" + std::to_string(TSmallLayerRows::Capacity) + "条");
        });
}

}  // namespace

// The last small-layer table read (either well) into SmallLayerTableRows, SmallLayerTablePath and
// SmallLayerTableName, with OldTableLastRow or NewTableLastRow. False when the dialog is
// cancelled; an unreadable table raises. Nothing changes unless the read succeeds.
bool TForm1Data::ReadOldSmallLayerTable() { return ReadChosenSmallLayerTable(*this, OldTableLastRow); }

bool TForm1Data::ReadNewSmallLayerTable() { return ReadChosenSmallLayerTable(*this, NewTableLastRow); }
