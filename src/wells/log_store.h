#pragma once
// Copies a read log into a well's log table and its drawn copy. A load starts from a clean
// table: the rows an earlier load wrote and this one does not are cleared, so nothing of an
// earlier, longer log stays behind. Every writer of a log table goes through here so that
// rowsInUse stays true.

#include <cstring>
#include <string>
#include <type_traits>

#include "wells/la_reader.h"

namespace wells {

template <class Table>
void StoreRows(const TLaLog& log, Table& table, int rowsInUse) {
    static_assert(std::is_same_v<typename Table::Row, TLaLog::Row>, "log rows and table rows differ");
    const std::size_t rows = log.Rows.size();
    std::memcpy(table.data(), log.Rows.data(), rows * sizeof(TLaLog::Row));
    if (static_cast<std::size_t>(rowsInUse) > rows)
        std::memset(static_cast<void*>(table.data() + rows), 0, (rowsInUse - rows) * sizeof(TLaLog::Row));
}

// Throws rtl::ECapacityError (before writing) when the log does not fit the table.
template <class Table, class Copy>
void StoreLogRows(const TLaLog& log, Table& table, Copy& copy, int& rowsInUse) {
    Table::CheckRows(static_cast<long long>(log.Rows.size()), "the log table");
    Copy::CheckRows(static_cast<long long>(log.Rows.size()), "the log table's copy");
    StoreRows(log, table, rowsInUse);
    StoreRows(log, copy, rowsInUse);
    rowsInUse = static_cast<int>(log.Rows.size());
}

}  // namespace wells
