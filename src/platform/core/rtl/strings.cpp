/*
 * Byte-wise string helpers whose case changes cover ASCII only and do not depend on the locale.
 * Because lowering a byte never changes the length, SameText can compare sizes first and
 * StringReplace can carry positions from a lowered copy over to the original text.
 */
#include "platform/core/rtl/strings.h"

namespace rtl {
namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c; }

// Every control byte counts as blank, NUL included; the unsigned cast keeps UTF-8 bytes from being
// trimmed.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

// UTF-8 continuation and lead bytes are >= 0x80, so ASCII-only changes never touch a character
// of another script.
std::string LowerCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = LowerAscii(c);
    return out;
}

std::string UpperCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = UpperAscii(c);
    return out;
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

std::string StringReplace(std::string_view s, std::string_view oldPattern, std::string_view newPattern,
                          unsigned flags) {
    // An empty pattern would match without moving forward, and replacing all would never end.
    if (oldPattern.empty()) return std::string(s);
    const bool ignoreCase = flags & rfIgnoreCase;
    // Only the search uses the lowered copies; the kept pieces are cut from s, so their case
    // survives.
    const std::string haystack = ignoreCase ? LowerCase(s) : std::string(s);
    const std::string needle = ignoreCase ? LowerCase(oldPattern) : std::string(oldPattern);
    std::string out;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = haystack.find(needle, from);
        if (at == std::string::npos) break;
        out.append(s.substr(from, at - from));
        out.append(newPattern);
        // The search resumes behind the match in the source, so inserted text is not searched
        // again: replacing all "aa" by "a" in "aaaa" gives "aa".
        from = at + needle.size();
        if (!(flags & rfReplaceAll)) break;
    }
    out.append(s.substr(from));
    return out;
}

int Pos(std::string_view sub, std::string_view s) {
    if (sub.empty()) return 0;
    const std::size_t at = s.find(sub);
    // Positions count bytes from 1, leaving 0 for not found: "b" in "abc" is at 2.
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

std::string Trim(std::string_view s) {
    std::size_t begin = 0, end = s.size();
    while (begin < end && IsBlank(s[begin])) ++begin;
    while (end > begin && IsBlank(s[end - 1])) --end;
    // For text made up of blanks only, begin has reached end and the result is empty.
    return std::string(s.substr(begin, end - begin));
}

std::string TrimRight(std::string_view s) {
    std::size_t end = s.size();
    while (end > 0 && IsBlank(s[end - 1])) --end;
    return std::string(s.substr(0, end));
}

}  // namespace rtl
