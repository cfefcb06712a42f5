#pragma once
// The unit detail table (daa074 layout) read once into an index by lower-cased well name: each
// well's first run of records, its fields as text.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace multiwell {

// The fields of one record that the connectivity reading uses, as the table gives them.
struct TDetailRow {
    std::string yczmc, dymc, dynscxh, wx, elsyds, elsyhd, yxhd;
    // A row whose sub-layer number, group and unit name are all empty continues the row above.
    bool Continues() const { return dynscxh.empty() && yczmc.empty() && dymc.empty(); }
};

class TUnitDetailIndex {
public:
    // Rows kept of one well; those past it are counted in RowsLeftOut.
    static constexpr int kRowCapacity = 300;

    // Reads the table at `path` (a Windows or host path) whole; the table's errors (a file that
    // is no table, a missing field) propagate.
    static TUnitDetailIndex Read(const std::string& path);

    // The rows of the first run of records named `lowerName` (lower case), or nullptr.
    const std::vector<TDetailRow>* Rows(std::string_view lowerName) const;
    int RowsLeftOut(std::string_view lowerName) const;

private:
    struct TWell {
        std::vector<TDetailRow> rows;
        int leftOut = 0;
    };
    std::unordered_map<std::string, TWell> wells_;
};

}  // namespace multiwell

namespace multiwell {

// The index of the table last asked for, read again only when another path is asked for or the
// file changed (size or modification time).
class TUnitDetailCache {
public:
    const TUnitDetailIndex& Index(const std::string& path);

private:
    std::string hostPath_;
    long long size_ = -1;
    long long modified_ = 0;
    TUnitDetailIndex index_;
};

}  // namespace multiwell
