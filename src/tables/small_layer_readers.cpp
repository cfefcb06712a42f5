// ReadOldSmallLayerTable and ReadNewSmallLayerTable: a small-layer table chosen in OpenDialog1
// read into the window's small-layer rows.
#include "app/form1_data.h"
#include "platform/core/rtl/filenames.h"
#include "tables/small_layer_tables.h"
#include "tables/table_dialog.h"

namespace {

const char* const kSmallLayerFilter = "分层数据库文件（*.DBF)|*.DBF|所有文件(*.*)|*.*";

}  // namespace

void TForm1Data::StoreSmallLayerRead(tables::TSmallLayerRead& read, const std::string& path, int& lastRow) {
    SmallLayerTableRows = std::move(read.Rows);
    lastRow = read.LastRow;
    SmallLayerTablePath = path;
    SmallLayerTableName = rtl::ExtractFileName(path);
    if (read.Truncated && PaintBox5)
        PaintBox5->Canvas()->TextOut(80, 60, "小层表记录超过" + std::to_string(TSmallLayerRows::Capacity) + "条，只读入前" +
                                                 std::to_string(TSmallLayerRows::Capacity) + "条");
}

bool TForm1Data::ReadOldSmallLayerTable() {
    return tables::ReadChosenTable(
        OpenDialog1, kSmallLayerFilter, [](const std::string& path) { return tables::ReadSmallLayerTable(path); },
        [this](tables::TSmallLayerRead& read, const std::string& path) {
            StoreSmallLayerRead(read, path, OldTableLastRow);
        });
}

bool TForm1Data::ReadNewSmallLayerTable() {
    return tables::ReadChosenTable(
        OpenDialog1, kSmallLayerFilter, [](const std::string& path) { return tables::ReadSmallLayerTable(path); },
        [this](tables::TSmallLayerRead& read, const std::string& path) {
            StoreSmallLayerRead(read, path, NewTableLastRow);
        });
}
