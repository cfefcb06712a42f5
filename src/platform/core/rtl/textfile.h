#pragma once
// Text files over stdio, as the system writes and reads them: printf formats, GBK content,
// CRLF line ends written (CRLF or LF read).

#include <cstdio>
#include <future>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/rtl/fileops.h"

namespace rtl {

// Writes a new version of a file: the text goes to a temporary file beside it, and only a
// successful Close puts it in place, so a failed or unfinished write never leaves a partly
// written file in place of a good one.
class TextWriter {
public:
    TextWriter() = default;
    ~TextWriter() = default;  // a writer not closed abandons what it wrote; the file stays as it was
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    // Starts a new version of the file (abandoning one under way); false when the file cannot
    // be created: a missing or read-only folder, a folder or other non-regular file in its
    // place, a read-only file.
    bool Open(std::string_view path);
    // The bytes, kept by the caller while the reader is open, read as a file holding them.
    bool OpenBytes(std::string_view bytes);
    bool IsOpen() const { return file_.Active(); }
    // printf into UTF-8, written as GBK with every "\n" as "\r\n". A failed write shows in Close.
    void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Write(std::string_view utf8);
    // Puts the written text in place of the file. False when the writer was not open, or when
    // any write or the replacement failed; the file then stays as it was. Closed either way.
    bool Close();

private:
    FileReplacement file_;
};

class TextReader {
public:
    TextReader() = default;
    ~TextReader();
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    // Only regular files open; a folder, device or missing file gives false.
    bool Open(std::string_view path);
    // The bytes, kept by the caller while the reader is open, read as a file holding them.
    bool OpenBytes(std::string_view bytes);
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
// As ReadWholeFile for a file of at most maxBytes; a larger one is not read (false, bytes empty).
bool ReadFileUpTo(std::string_view path, std::size_t maxBytes, std::string& bytes);
// Replaces the file with the bytes, through a temporary file beside it; false when it cannot be
// created or written, and the file then stays as it was.
bool WriteWholeFile(std::string_view path, std::string_view bytes);

// A WriteWholeFile issued to a writer thread made once per process, so that the caller's work
// overlaps the write (on ext4 a replacement waits for the data to go out). Writes run one at a
// time in the order they were issued. With one worker (WorkerCount) the write is made at once
// on the caller's thread. The destructor waits for the write.
class PendingFileWrite {
public:
    PendingFileWrite(std::string path, std::string bytes);
    ~PendingFileWrite();
    PendingFileWrite(const PendingFileWrite&) = delete;
    PendingFileWrite& operator=(const PendingFileWrite&) = delete;

    // Waits for the write and gives WriteWholeFile's result; again the same when called again.
    bool Wait();

private:
    std::future<bool> pending_;
    std::optional<bool> written_;
};

// UTF-8 text to file bytes: GBK, every "\n" written as "\r\n".
std::string ToFileText(std::string_view utf8);

}  // namespace rtl
