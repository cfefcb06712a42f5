#pragma once
// A unit table (daa073 layout) read once into an index by lower-cased well name, for the fault
// commands that look many wells up in the same table: each well's first block, the well names in
// table order up to the stop record, and the readings the commands take from a block.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace multiwell {

// One record of a block: its unit label (Yczmc + Dymc) and the text of its top (Dyds).
struct TUnitRecord {
    std::string label;
    std::string top;
};

// The first block of a well: the run of records from its first record on with the same name.
struct TUnitBlock {
    std::vector<TUnitRecord> records;
    int score = 0;  // records whose top text is longer than two characters
};

// Units of a block with a depth (top text neither "0" nor empty), from its first `recordLimit`
// records; labels and tops as the fault comparison takes them.
struct TDatedUnits {
    std::vector<std::string> labels;
    std::vector<float> tops;
};
// A top that is no usable number raises tables::TableNumber's error naming the table's file,
// the well and the field.
TDatedUnits DatedUnits(const TUnitBlock& block, int recordLimit, std::string_view file, std::string_view wellName);

class TUnitIndex {
public:
    // Reads the table at `path` (a Windows or host path) whole; the table's errors (a file that
    // is no table, a missing field) propagate.
    static TUnitIndex Read(const std::string& path);

    // The first block of the well `lowerName` (lower case), or nullptr.
    const TUnitBlock* Block(std::string_view lowerName) const;
    // The lower-cased names of the records before the first record of the stop well (the well of
    // the record 200 before the last), each run of equal names once; empty when the stop name is.
    const std::vector<std::string>& NamesBeforeStop() const { return namesBeforeStop_; }

private:
    std::unordered_map<std::string, TUnitBlock> blocks_;
    std::vector<std::string> namesBeforeStop_;
};

}  // namespace multiwell
