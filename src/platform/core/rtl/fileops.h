#pragma once
// Replacing a file whole. The new content goes to a temporary file beside the target (the same
// folder, so the rename is atomic) and is renamed over the target only when every write
// succeeded: a failed or abandoned replacement leaves the target as it was and removes the
// temporary file. Text files, whole-file writes, file copies and new tables all go through it.

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace rtl {

class FileReplacement {
public:
    FileReplacement() = default;
    ~FileReplacement();  // abandons a replacement not committed
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Starts replacing the host file `host` (abandoning any replacement under way). False, with
    // errno telling why, when the file cannot be created there: a missing or read-only folder, a
    // folder or other non-regular file in the way, a read-only file. The new file gets `mode`'s
    // permission bits, by default those of the file it replaces (0666 less the umask for a new one).
    bool Begin(const std::string& host, std::optional<mode_t> mode = std::nullopt);
    bool Active() const { return fd_ >= 0; }

    // Appends bytes (buffered). False once any write has failed.
    bool Write(std::string_view bytes);

    // Writes what is buffered, closes the temporary file and renames it over the target. False,
    // with errno telling why, when any write, the close or the rename failed, or nothing was
    // begun; the target is then untouched and the temporary file removed.
    bool Commit();

    // Drops the temporary file; the target stays as it was.
    void Abandon();

private:
    bool Flush();

    std::string target_;
    std::string temp_;
    std::string buffer_;
    int fd_ = -1;
    int error_ = 0;  // errno of the first failed write, 0 while all went well
};

}  // namespace rtl
