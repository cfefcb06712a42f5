#include "platform/core/rtl/filenames.h"

namespace rtl {
namespace {

// Index just after the last '\' or '/', 0 when there is none.
std::size_t NameStart(std::string_view path) {
    const std::size_t at = path.find_last_of("\\/");
    return at == std::string_view::npos ? 0 : at + 1;
}

// Index of the extension's '.', or path.size() when the name part has none.
std::size_t ExtStart(std::string_view path) {
    const std::size_t name = NameStart(path);
    const std::size_t dot = path.rfind('.');
    return dot == std::string_view::npos || dot < name ? path.size() : dot;
}

}  // namespace

std::string ExtractFileName(std::string_view path) { return std::string(path.substr(NameStart(path))); }

std::string ExtractFilePath(std::string_view path) { return std::string(path.substr(0, NameStart(path))); }

std::string ExtractFileExt(std::string_view path) { return std::string(path.substr(ExtStart(path))); }

std::string ChangeFileExt(std::string_view path, std::string_view ext) {
    std::string out(path.substr(0, ExtStart(path)));
    out.append(ext);
    return out;
}

}  // namespace rtl
