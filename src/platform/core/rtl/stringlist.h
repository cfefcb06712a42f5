#pragma once
// TStringList: an indexed list of strings with the original's delimited-text splitting and
// GBK text files.

#include <string>
#include <string_view>
#include <vector>

namespace rtl {

class TStringList {
public:
    int Add(std::string s);  // returns the new index
    int Count() const { return static_cast<int>(items_.size()); }
    // Raise EStringListError "List index out of bounds (n)" outside 0..Count()-1.
    const std::string& Strings(int index) const;
    void SetStrings(int index, std::string s);
    const std::string& operator[](int index) const { return Strings(index); }
    void Clear() { items_.clear(); }
    void Delete(int index);
    int IndexOf(std::string_view s) const;  // exact text, -1 when absent

    // The lines in GBK, each ended by CRLF, as SaveToFile writes them.
    std::string FileBytes() const;
    // FileBytes as the file. Failure raises EFCreateError / EFOpenError.
    void SaveToFile(const std::string& path) const;
    // Lines ended by CRLF or LF; the list is replaced.
    void LoadFromFile(const std::string& path);

    char Delimiter = ',';
    char QuoteChar = '"';
    // Splitting: the delimiter and every byte <= ' ' end an item; blanks around items are
    // skipped; two delimiters in a row give an empty item, and so does a trailing delimiter;
    // an item that starts with QuoteChar runs to the closing quote (doubled quotes stand for
    // one). Bytes compare unsigned.
    // A NUL byte ends the text. The list is replaced.
    void SetDelimitedText(std::string_view text);

private:
    void CheckIndex(int index) const;

    std::vector<std::string> items_;
};

}  // namespace rtl
