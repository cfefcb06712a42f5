#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/core/rtl/paths.h"

namespace rtl {
namespace {

bool StatHost(const std::string& host, struct stat& st) { return !host.empty() && stat(host.c_str(), &st) == 0; }

// The folder part of a host path ("." when there is none), without a trailing '/'.
std::string ParentOf(const std::string& host) {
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

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Copies the open regular file `in` into a new temporary file beside `toHost`, then renames it
// over `toHost`. The source stays untouched until the rename, so a copy onto itself is harmless.
bool CopyThroughTemporary(int in, mode_t mode, const std::string& toHost) {
    std::string temp = ParentOf(toHost) + "/." + NameOf(toHost) + ".copy-XXXXXX";
    const int out = mkostemp(temp.data(), O_CLOEXEC);
    if (out < 0) return false;

    bool ok = true;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        if (!WriteAll(out, buffer, static_cast<std::size_t>(n))) {
            ok = false;
            break;
        }
    }
    if (ok && fchmod(out, mode & 07777) != 0) ok = false;
    if (close(out) != 0) ok = false;
    if (ok && rename(temp.c_str(), toHost.c_str()) != 0) ok = false;
    if (!ok) unlink(temp.c_str());
    return ok;
}

}  // namespace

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
    std::filesystem::create_directories(host, error);
    struct stat st;
    return StatHost(host, st) && S_ISDIR(st.st_mode);
}

bool CopyFile(std::string_view from, std::string_view to) {
    const std::string fromHost = HostPath(from);
    const std::string toHost = HostPath(to);
    if (fromHost.empty() || toHost.empty() || toHost.back() == '/') return false;

    // Non-blocking open, so a FIFO never stalls us; only regular files are copied.
    const int in = open(fromHost.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st;
    bool ok = fstat(in, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        const int flags = fcntl(in, F_GETFL);
        ok = flags >= 0 && fcntl(in, F_SETFL, flags & ~O_NONBLOCK) == 0;
    }
    if (ok) {
        struct stat target;
        // A folder in the way is not replaced.
        if (stat(toHost.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) ok = false;
    }
    if (ok) ok = CopyThroughTemporary(in, st.st_mode, toHost);
    close(in);
    return ok;
}

bool DeleteFile(std::string_view path) {
    const std::string host = HostPath(path);
    struct stat st;
    if (host.empty() || lstat(host.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return unlink(host.c_str()) == 0;
}

}  // namespace rtl
