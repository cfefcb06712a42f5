/*
 * List access goes through CheckIndex, so a bad index raises before the vector is touched.
 * SetDelimitedText is a single left-to-right scan: each round reads one item, quoted or plain,
 * adds it, then steps over blanks and at most one delimiter.
 */
#include "platform/core/rtl/stringlist.h"

#include "platform/core/rtl/exceptions.h"

namespace rtl {
namespace {

bool IsBlank(char c) {
    const auto b = static_cast<unsigned char>(c);
    // NUL is not a blank here, unlike in Trim.
    return b >= 1 && b <= ' ';
}

}  // namespace

void TStringList::CheckIndex(int index) const {
    if (index < 0 || index >= Count())
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

int TStringList::Add(std::string s) {
    items_.push_back(std::move(s));
    return Count() - 1;
}

const std::string& TStringList::Strings(int index) const {
    CheckIndex(index);
    return items_[static_cast<std::size_t>(index)];
}

void TStringList::SetStrings(int index, std::string s) {
    CheckIndex(index);
    items_[static_cast<std::size_t>(index)] = std::move(s);
}

void TStringList::Delete(int index) {
    CheckIndex(index);
    items_.erase(items_.begin() + index);
}

int TStringList::IndexOf(std::string_view s) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i] == s) return static_cast<int>(i);
    return -1;
}

void TStringList::SetDelimitedText(std::string_view text) {
    // The list is emptied before the text is read, so the text must not be a view into one of its
    // own items.
    Clear();
    // The scan needs this cut: a NUL is neither a blank nor part of a plain item, so the loop
    // below would stop advancing on it.
    text = text.substr(0, text.find('\0'));
    const std::size_t n = text.size();
    std::size_t p = 0;
    auto skipBlanks = [&] {
        while (p < n && IsBlank(text[p])) ++p;
    };
    skipBlanks();
    while (p < n) {
        std::string item;
        if (text[p] == QuoteChar) {
            // Quoted: a doubled quote is one quote; a missing closing quote takes the rest.
            ++p;
            while (p < n) {
                if (text[p] == QuoteChar) {
                    if (p + 1 < n && text[p + 1] == QuoteChar) {
                        item += QuoteChar;
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += text[p++];
            }
        } else {
            // A delimiter at this point leaves the item empty, which is how "a,,b" gives "a", ""
            // and "b". A quote further inside a plain item is an ordinary character.
            const std::size_t start = p;
            while (p < n && static_cast<unsigned char>(text[p]) > ' ' && text[p] != Delimiter) ++p;
            item.assign(text.substr(start, p - start));
        }
        Add(std::move(item));
        skipBlanks();
        if (p < n && text[p] == Delimiter) {
            // The loop ends after this delimiter, so the empty item behind it is added here: "a,"
            // gives "a" and "".
            if (p + 1 == n) Add(std::string());
            ++p;
            skipBlanks();
        }
    }
}

}  // namespace rtl
