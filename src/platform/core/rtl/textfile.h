#pragma once
// Text files over stdio, as the system writes and reads them: printf formats, GBK content,
// CRLF line ends written (CRLF or LF read).

#include <cstdio>
#include <string>
#include <string_view>

namespace rtl {

class TextWriter {
public:
    TextWriter() = default;
    ~TextWriter();
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    // Create or truncate; false when the file cannot be created.
    bool Open(std::string_view path);
    bool IsOpen() const { return file_ != nullptr; }
    // printf into UTF-8, written as GBK with every "\n" as "\r\n".
    void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Write(std::string_view utf8);
    void Close();

private:
    std::FILE* file_ = nullptr;
};

class TextReader {
public:
    TextReader() = default;
    ~TextReader();
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    // Only regular files open; a folder, device or missing file gives false.
    bool Open(std::string_view path);
    bool IsOpen() const { return file_ != nullptr; }
    // fscanf on the file, for numbers ("%f", "%d"); returns what fscanf returns.
    int Scanf(const char* format, ...) __attribute__((format(scanf, 2, 3)));
    // One line without its CR/LF, as UTF-8; false at the end of the file.
    bool ReadLine(std::string& utf8);
    bool Eof() const;  // as feof: set only once a read has met the end
    void Close();

private:
    std::FILE* file_ = nullptr;
};

}  // namespace rtl
