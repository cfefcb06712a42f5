// Reading the unit detail table into its index.
#include "multiwell/connectivity/connectivity_detail_table.h"

#include <filesystem>
#include <system_error>

#include "platform/core/db/table.h"
#include "platform/core/rtl/paths.h"
#include "platform/core/rtl/strings.h"

namespace multiwell {

// Loads a unit detail table into a map from lower-cased well name to rows, and keeps the latest
// index so that repeated requests for an unchanged file skip the read. Read makes one forward pass
// and relies on the records of a well standing together. Rows and RowsLeftOut look a name up
// exactly as given, so callers must lower-case it first. TUnitDetailCache::Index returns a
// reference to its stored index, so a reload replaces the content behind references and row
// pointers obtained earlier.
TUnitDetailIndex TUnitDetailIndex::Read(const std::string& path) {
    db::TTable table;
    table.TableName = path;
    table.Open();
    TUnitDetailIndex index;
    try {
        db::TField* jh = table.FieldByName("Jh");
        db::TField* fields[] = {table.FieldByName("Yczmc"),  table.FieldByName("Dymc"),
                                table.FieldByName("Dynscxh"), table.FieldByName("Wx"),
                                table.FieldByName("Elsyds"),  table.FieldByName("Elsyhd"),
                                table.FieldByName("Yxhd")};
        TWell* current = nullptr;  // the run being read, nullptr when its well had an earlier run
        std::string currentName;
        for (table.First(); !table.Eof(); table.Next()) {
            std::string name = rtl::LowerCase(jh->AsString());
            // After a refused run current stays null, so its further records come back here and
            // are refused again. With records a, a, b, a the last one finds "a" already in the map
            // and is skipped.
            if (current == nullptr || name != currentName) {
                auto [at, fresh] = index.wells_.try_emplace(name);
                current = fresh ? &at->second : nullptr;
                currentName = std::move(name);
                if (!current) continue;
            }
            if (static_cast<int>(current->rows.size()) == kRowCapacity) {
                ++current->leftOut;
                continue;
            }
            // The values fill TDetailRow by position, so the order of fields above must match the
            // order of its members.
            current->rows.push_back({fields[0]->AsString(), fields[1]->AsString(), fields[2]->AsString(),
                                     fields[3]->AsString(), fields[4]->AsString(), fields[5]->AsString(),
                                     fields[6]->AsString()});
        }
    } catch (...) {
        table.Close();
        throw;
    }
    table.Close();
    return index;
}

const std::vector<TDetailRow>* TUnitDetailIndex::Rows(std::string_view lowerName) const {
    const auto at = wells_.find(std::string(lowerName));
    return at == wells_.end() ? nullptr : &at->second.rows;
}

int TUnitDetailIndex::RowsLeftOut(std::string_view lowerName) const {
    const auto at = wells_.find(std::string(lowerName));
    return at == wells_.end() ? 0 : at->second.leftOut;
}

}  // namespace multiwell

namespace multiwell {

const TUnitDetailIndex& TUnitDetailCache::Index(const std::string& path) {
    const std::string hostPath = rtl::HostPath(path);
    std::error_code error;
    const auto size = static_cast<long long>(std::filesystem::file_size(hostPath, error));
    const long long modified =
        error ? 0 : std::filesystem::last_write_time(hostPath, error).time_since_epoch().count();
    if (error || hostPath != hostPath_ || size != size_ || modified != modified_) {
        // Forgetting the path first means that a Read that throws leaves no key behind for the old
        // index to match.
        hostPath_.clear();
        index_ = TUnitDetailIndex::Read(path);
        hostPath_ = hostPath;
        // A size of -1 equals no real file size, so the table is read again once the size can be
        // queried.
        size_ = error ? -1 : size;
        modified_ = modified;
    }
    return index_;
}

}  // namespace multiwell
