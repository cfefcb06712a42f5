/*
 * Turns the list into GBK file bytes and back through the whole-file helpers; a file that can't be
 * read raises before items_ changes, so the old list survives a failed load.
 */
#include "platform/core/rtl/exceptions.h"
#include "platform/core/rtl/gbk.h"
#include "platform/core/rtl/stringlist.h"
#include "platform/core/rtl/textfile.h"

namespace rtl {

std::string TStringList::FileBytes() const {
    std::string bytes;
    for (const std::string& item : items_) {
        bytes += Utf8ToGbk(item);
        bytes += "\r\n";
    }
    return bytes;
}

void TStringList::SaveToFile(const std::string& path) const {
    if (!WriteWholeFile(path, FileBytes())) throw EFCreateError("Cannot create file \"" + path + "\"");
}

void TStringList::LoadFromFile(const std::string& path) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) throw EFOpenError("Cannot open file \"" + path + "\"");

    // Each line is converted on its own, so an odd byte never swallows a line end.
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A line end closes a line and opens none: "a\n\n" gives "a" and "", and an empty file gives
    // no items.
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const std::size_t next = end == std::string::npos ? bytes.size() : end + 1;
        if (end == std::string::npos) end = bytes.size();
        std::size_t stop = end;
        // Only a CR directly before an LF is dropped; in "a\r\nb\r" the second item keeps its CR.
        if (stop > start && end < bytes.size() && bytes[stop - 1] == '\r') --stop;
        lines.push_back(GbkToUtf8(std::string_view(bytes).substr(start, stop - start)));
        start = next;
    }
    items_ = std::move(lines);
}

}  // namespace rtl
