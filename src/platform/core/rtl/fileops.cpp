/*
 * Queries, creates, copies and deletes files and folders, and replaces a file's content in one
 * step. A replacement runs through Begin, any number of Write calls and Commit: bytes gather in a
 * buffer, go to a temporary file and reach the target's name by a rename. CopyFile feeds such a
 * replacement from an open source file. The free functions pass their paths through HostPath,
 * while Begin expects a host path.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/core/rtl/fileops.h"
#include "platform/core/rtl/paths.h"

namespace rtl {
namespace {

bool StatHost(const std::string& host, struct stat& st) { return !host.empty() && stat(host.c_str(), &st) == 0; }

// The folder part of a host path ("." when there is none), without a trailing '/'.
std::string ParentOf(const std::string& host) {
    // Trailing slashes go first: "/a/b/" gives "/a", "/a" gives "/" and "a" gives ".".
    std::string trimmed = host;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const auto slash = trimmed.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return trimmed.substr(0, slash);
}

std::string NameOf(const std::string& host) {
    const auto slash = host.rfind('/');
    return slash == std::string::npos ? host : host.substr(slash + 1);
}

// False, with errno set, when a write fails.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // write may take fewer bytes than asked, so the loop carries on from where it stopped, and
        // a call interrupted by a signal is repeated.
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A zero return sets no errno. Callers store errno as their failure mark, so it must
            // not be left at 0.
            if (n == 0) errno = EIO;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A new file beside `target`, named after it and this process; -1 with errno when none can be
// created there.
int CreateBeside(const std::string& target, std::string& temp) {
    static std::atomic<unsigned> counter{0};
    const std::string name = NameOf(target).substr(0, 200);  // room for the suffix in a name
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = ParentOf(target) + "/." + name + ".~" + std::to_string(getpid()) + "-" + std::to_string(++counter);
        // The process id keeps processes apart and the atomic counter keeps replacements within
        // one apart. O_EXCL refuses a name already in use, and only that failure moves on to the
        // next number.
        const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

constexpr std::size_t kBufferSize = 64 * 1024;

}  // namespace

FileReplacement::~FileReplacement() { Abandon(); }

bool FileReplacement::Begin(const std::string& host, std::optional<mode_t> mode) {
    Abandon();
    if (host.empty() || host.back() == '/') {
        errno = EISDIR;
        return false;
    }
    std::string target = host;
    struct stat st;
    if (stat(host.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
            return false;
        }
        // A rename needs write permission on the folder, not on the file, so without this check a
        // read-only file would be replaced.
        if (faccessat(AT_FDCWD, host.c_str(), W_OK, AT_EACCESS) != 0) return false;  // a read-only file
        // Through a symbolic link the file it names is replaced, not the link.
        struct stat link;
        if (lstat(host.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            char* real = realpath(host.c_str(), nullptr);
            if (!real) return false;
            target = real;
            std::free(real);
        }
        if (!mode) mode = st.st_mode;
    }
    const int fd = CreateBeside(target, temp_);
    if (fd < 0) return false;
    fd_ = fd;
    target_ = std::move(target);
    // Unlike the mode given to open, fchmod ignores the umask, so the bits arrive exactly; the
    // mask strips the file type from st_mode.
    if (mode && fchmod(fd_, *mode & 07777) != 0) {
        // The close and unlink in Abandon may overwrite errno, so the cause is kept across them.
        const int error = errno;
        Abandon();
        errno = error;
        return false;
    }
    return true;
}

bool FileReplacement::Write(std::string_view bytes) {
    if (fd_ < 0 || error_ != 0) return false;
    // Earlier bytes must reach the file first. With 60,000 buffered and 10,000 arriving, the
    // 65,536 limit is passed, so the 60,000 are written and the 10,000 buffered. A block of 65,536
    // or more goes straight to the file, the buffer being empty by then.
    if (buffer_.size() + bytes.size() > kBufferSize && !Flush()) return false;
    if (bytes.size() < kBufferSize) {
        buffer_.append(bytes);
        return true;
    }
    if (!WriteAll(fd_, bytes.data(), bytes.size())) error_ = errno;
    return error_ == 0;
}

bool FileReplacement::Flush() {
    if (error_ == 0 && !WriteAll(fd_, buffer_.data(), buffer_.size())) error_ = errno;
    buffer_.clear();
    return error_ == 0;
}

bool FileReplacement::Commit() {
    if (fd_ < 0) {
        errno = EBADF;
        return false;
    }
    Flush();
    int error = error_;
    // The file is closed even after a failed write, and close itself can report a write error. The
    // first error is the one kept.
    if (close(fd_) != 0 && error == 0) error = errno;
    fd_ = -1;
    if (error == 0 && rename(temp_.c_str(), target_.c_str()) != 0) error = errno;
    if (error != 0) unlink(temp_.c_str());
    temp_.clear();
    target_.clear();
    error_ = 0;
    // Set last because unlink may have changed errno; it is 0 on success.
    errno = error;
    return error == 0;
}

void FileReplacement::Abandon() {
    // Does nothing when no replacement is open, which lets Begin and the destructor call it
    // freely, also after Commit.
    if (fd_ < 0) return;
    close(fd_);
    unlink(temp_.c_str());
    fd_ = -1;
    temp_.clear();
    target_.clear();
    buffer_.clear();
    error_ = 0;
}

bool FileExists(std::string_view path) {
    struct stat st;
    return StatHost(HostPath(path), st) && S_ISREG(st.st_mode);
}

bool DirectoryExists(std::string_view path) {
    struct stat st;
    return StatHost(HostPath(path), st) && S_ISDIR(st.st_mode);
}

bool CreateDir(std::string_view path) {
    const std::string host = HostPath(path);
    return !host.empty() && mkdir(host.c_str(), 0777) == 0;
}

bool ForceDirectories(std::string_view path) {
    const std::string host = HostPath(path);
    if (host.empty()) return false;
    std::error_code error;
    // This returns false for a folder that already exists, so the result is judged by what stands
    // there afterwards.
    std::filesystem::create_directories(host, error);
    struct stat st;
    return StatHost(host, st) && S_ISDIR(st.st_mode);
}

bool CopyFile(std::string_view from, std::string_view to) {
    const std::string fromHost = HostPath(from);
    const std::string toHost = HostPath(to);
    if (fromHost.empty()) return false;

    // Non-blocking open, so a FIFO never stalls us; only regular files are copied.
    const int in = open(fromHost.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st;
    bool ok = fstat(in, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        const int flags = fcntl(in, F_GETFL);
        ok = flags >= 0 && fcntl(in, F_SETFL, flags & ~O_NONBLOCK) == 0;
    }
    // The source stays untouched until the rename, so a copy onto itself is harmless.
    FileReplacement out;
    // The copy takes the source's permission bits, not those of a file it replaces. If a later
    // step fails, the destructor of out removes the temporary file.
    ok = ok && out.Begin(toHost, st.st_mode);
    char buffer[kBufferSize];
    while (ok) {
        const ssize_t n = read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = out.Write(std::string_view(buffer, static_cast<std::size_t>(n)));
    }
    ok = ok && out.Commit();
    close(in);
    return ok;
}

bool DeleteFile(std::string_view path) {
    const std::string host = HostPath(path);
    struct stat st;
    // lstat looks at a link itself, so a link to a folder can be deleted and the folder stays.
    if (host.empty() || lstat(host.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return unlink(host.c_str()) == 0;
}

}  // namespace rtl
