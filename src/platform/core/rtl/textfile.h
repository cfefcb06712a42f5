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
    // As feof: set only once a read has met the end. A read error or a closed reader counts as
    // the end too, so a while-not-Eof loop always ends.
    bool Eof() const;
    void Close();

private:
    std::FILE* file_ = nullptr;
};

// Whole-file helpers, shared with TStringList. Paths go through HostPath.
// ReadWholeFile reads a regular file only (never a folder, FIFO or device).
bool ReadWholeFile(std::string_view path, std::string& bytes);
// Creates or truncates the file and writes the bytes; false when it cannot be created or written.
bool WriteWholeFile(std::string_view path, std::string_view bytes);

// UTF-8 text to file bytes: GBK, every "\n" written as "\r\n".
std::string ToFileText(std::string_view utf8);

}  // namespace rtl
