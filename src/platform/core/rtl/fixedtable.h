#pragma once
// Fixed-capacity tables of plain values and the capacity checks that guard them.
//
// TFixedTable<T, Rows, Cols> is a zero-filled Rows x Cols table allocated with calloc, so an
// object holding one is cheap to construct and pages nobody touches are never mapped. Rows are
// std::array, so with -D_GLIBCXX_ASSERTIONS both the row and the column index are checked.
//
// Data coming in from files are checked against a capacity with CheckCapacity before they are
// stored: too much data ends the command with ECapacityError instead of writing past the end.

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/rtl/exceptions.h"

namespace rtl {

// Throws ECapacityError unless count items fit a capacity; what names the list.
inline void CheckCapacity(long long count, long long capacity, std::string_view what) {
    if (count < 0 || count > capacity)
        throw ECapacityError("Too much data for " + std::string(what) + ": " + std::to_string(count) +
                             " entries, at most " + std::to_string(capacity) + " fit");
}

// Throws ECapacityError unless index is a valid position of a list of the given capacity.
inline void CheckIndex(long long index, long long capacity, std::string_view what) {
    if (index < 0 || index >= capacity)
        throw ECapacityError("Position " + std::to_string(index) + " is outside " + std::string(what) +
                             " (0 to " + std::to_string(capacity - 1) + ")");
}

[[noreturn]] inline void FixedTableIndexFailure(std::size_t row, std::size_t rows) {
    std::fprintf(stderr, "TFixedTable: row %zu outside 0..%zu\n", row, rows - 1);
    std::abort();
}

template <class T, std::size_t Rows, std::size_t Cols>
class TFixedTable {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>,
                  "a fixed table holds plain values that all-zero bytes initialise");

public:
    using Row = std::array<T, Cols>;
    static constexpr std::size_t RowCount = Rows;
    static constexpr std::size_t ColumnCount = Cols;

    TFixedTable() : rows_(static_cast<Row*>(std::calloc(Rows, sizeof(Row)))) {
        if (!rows_) throw std::bad_alloc();
    }
    ~TFixedTable() { std::free(rows_); }
    TFixedTable(const TFixedTable&) = delete;
    TFixedTable& operator=(const TFixedTable&) = delete;

    Row& operator[](std::size_t row) {
        Check(row);
        return rows_[row];
    }
    const Row& operator[](std::size_t row) const {
        Check(row);
        return rows_[row];
    }

    // Throws ECapacityError unless rows rows fit the table.
    static void CheckRows(long long rows, std::string_view what) { CheckCapacity(rows, Rows, what); }

    Row* data() { return rows_; }
    const Row* data() const { return rows_; }

private:
    static void Check([[maybe_unused]] std::size_t row) {
#if defined(_GLIBCXX_ASSERTIONS)
        if (row >= Rows) FixedTableIndexFailure(row, Rows);
#endif
    }

    Row* rows_;
};

}  // namespace rtl
