#include "layermatch/window_reader.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/core/rtl/dirscan.h"
#include "platform/core/rtl/exceptions.h"
#include "platform/core/rtl/fixedtable.h"
#include "platform/core/rtl/floatfmt.h"
#include "tables/layer_database.h"

namespace layermatch {

namespace {

// Line breaks count as blanks, so a row's seven numbers may be spread over several lines.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Free-format number reads over the text, noting when a read has met its end as a stream would.
// The text is the caller's (NUL-terminated for strtof), not copied.
class TNumberScanner {
public:
    explicit TNumberScanner(const std::string& bytes) : text_(bytes) {}

    // The next number, or nullopt when none converts (the position stays at what failed).
    std::optional<float> Next() {
        while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
        if (pos_ == text_.size()) {
            atEnd_ = true;
            return std::nullopt;
        }
        const char* start = text_.data() + pos_;
        char* end = nullptr;
        const float value = std::strtof(start, &end);
        if (end == start || !std::isfinite(value)) return std::nullopt;
        pos_ += static_cast<std::size_t>(end - start);
        if (pos_ == text_.size()) atEnd_ = true;
        return value;
    }
    bool AtEnd() const { return atEnd_; }
    std::size_t Position() const { return pos_; }
    void Seek(std::size_t pos) { pos_ = pos; }
    std::string_view Line() const {
        const std::size_t stop = text_.find('\n', pos_);
        return text_.substr(pos_, stop == std::string::npos ? std::string::npos : stop - pos_);
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    bool atEnd_ = false;
};

// The numbers of a line when it holds only numbers.
std::vector<float> LineNumbers(std::string_view line) {
    const std::string text(line);
    TNumberScanner scan(text);
    std::vector<float> numbers;
    while (auto v = scan.Next()) numbers.push_back(*v);
    if (!scan.AtEnd()) return {};
    return numbers;
}

constexpr int kUnitHeaderNumbers = 5;
constexpr int kUnitTopField = 2;
constexpr int kHacColumn = 4, kGrColumn = 6;

// Raising to 1.0 first keeps the divisor from being zero or negative: 0 gives 1, and 4 gives 0.25.
float ReciprocalOfRaised(float value) {
    if (value < 1.0f) value = 1.0f;
    return 1.0f / rtl::RoundTo2(value);
}

// The file the text holds; none when it counts more than `capacity` rows.
std::optional<TWindowFile> ParseWithin(const std::string& bytes, TWindowValues values, int capacity) {
    TWindowFile file;
    TNumberScanner scan(bytes);
    const std::vector<float> header = LineNumbers(scan.Line());
    if (header.size() == kUnitHeaderNumbers) {
        file.UnitWindow = true;
        file.TopDepth = rtl::RoundTo2(header[kUnitTopField]);
        for (int i = 0; i < kUnitHeaderNumbers; ++i) scan.Next();
    } else if (auto top = scan.Next()) {
        file.TopDepth = rtl::RoundTo2(*top);
    } else {
        return file;
    }
    while (!scan.AtEnd()) {
        if (++file.RowCount > capacity) return std::nullopt;
        TWindowRow row{};
        bool complete = true;
        for (float& value : row) {
            const auto v = scan.Next();
            if (!v) {
                complete = false;
                break;
            }
            value = rtl::RoundTo2(*v);
        }
        if (!complete) break;
        if (values == TWindowValues::ReciprocalHacGr) {
            row[kHacColumn] = ReciprocalOfRaised(row[kHacColumn]);
            row[kGrColumn] = ReciprocalOfRaised(row[kGrColumn]);
        }
        file.Rows.push_back(row);
    }
    return file;
}

}  // namespace

TWindowFile ParseWindowText(const std::string& bytes, TWindowValues values, int capacity, std::string_view what) {
    std::optional<TWindowFile> file = ParseWithin(bytes, values, capacity);
    if (!file) rtl::CheckCapacity(static_cast<long long>(capacity) + 1, capacity, what);  // the row past it
    return std::move(*file);
}

std::optional<TWindowFile> ReadWindowFile(std::string_view path, TWindowValues values, int capacity) {
    std::string bytes;
    if (!tables::ReadWindowFileBytes(path, bytes)) return std::nullopt;
    return ParseWithin(bytes, values, capacity);
}

TWindowFile ReadRequiredWindowFile(std::string_view path, TWindowValues values, int capacity, int minUsedRows) {
    std::string bytes;
    if (!tables::ReadWindowFileBytes(path, bytes)) throw rtl::EFOpenError("Cannot open file \"" + std::string(path) + "\"");
    TWindowFile file = ParseWindowText(bytes, values, capacity, path);
    if (file.UsedRows() < minUsedRows)
        throw rtl::EFOpenError("Fewer than " + std::to_string(minUsedRows) + " window rows in file \"" +
                               std::string(path) + "\"");
    return file;
}

std::vector<std::string> S11FolderFiles() {
    std::vector<std::string> files;
    for (const rtl::TSearchRec& entry : rtl::FindAll(std::string(kS11Folder) + "*.*"))
        if (!entry.IsDirectory) files.push_back(kS11Folder + entry.Name);
    return files;
}

}  // namespace layermatch
