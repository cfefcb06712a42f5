/*
 * Windows drive paths are turned into host paths in two passes. HostPath first splits the text
 * into components, refusing those that could leave the drive, then walks down from DrivesRoot and
 * matches each component against what is on disk. The result therefore depends on the current
 * directory contents and environment, and can change between two calls with the same path.
 * SafePathComponent stands apart and vets a single name before it is built into a path.
 */
#include "platform/core/rtl/paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/rtl/exceptions.h"
#include "platform/core/rtl/strings.h"

namespace rtl {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDrivePath(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

bool Exists(const std::string& hostPath) {
    struct stat st;
    // lstat does not follow links, so a symbolic link counts as existing even when its target is
    // gone.
    return lstat(hostPath.c_str(), &st) == 0;
}

// The entry of `folder` equal to `name` without regard to ASCII case, the smallest such name
// when there are several; empty when none.
std::string FindIgnoringCase(const std::string& folder, const std::string& name) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return {};
    std::string best;
    while (const dirent* entry = readdir(dir)) {
        const std::string candidate = entry->d_name;
        // readdir returns entries in no fixed order; taking the smallest name makes the choice
        // repeatable when, say, "Data" and "DATA" both exist.
        if (SameText(candidate, name) && (best.empty() || candidate < best)) best = candidate;
    }
    closedir(dir);
    return best;
}

// The path with each NUL shown as "\0", for messages.
std::string Visible(std::string_view path) {
    std::string out;
    for (char c : path) {
        if (c == '\0') out += "\\0";
        else out += c;
    }
    return out;
}

}  // namespace

std::string DrivesRoot() {
    // A variable that is set but empty counts as unset, here and for the two below.
    if (const char* root = std::getenv("STRATCORR_DRIVES"); root && *root) return root;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::string(data) + "/stratcorr/drives";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/stratcorr/drives";
}

std::string HostPath(std::string_view path) {
    // The system would end the path at a NUL, so what follows could never be checked.
    if (path.find('\0') != std::string_view::npos) throw EPathError("Path holds a NUL byte: " + Visible(path));
    if (!IsDrivePath(path)) return std::string(path);

    // Setting bit 0x20 lowers an ASCII letter, so "D:" and "d:" share the folder "d".
    std::vector<std::string> components{std::string(1, static_cast<char>(path[0] | 0x20))};
    std::string current;
    // Runs one step past the end so that the last component is stored too. Empty and "."
    // components are dropped: "D:\a\\.\b" gives d, a, b, and "D:a" is read like "D:\a".
    for (std::size_t i = 2; i <= path.size(); ++i) {
        if (i == path.size() || IsSeparator(path[i])) {
            if (!current.empty() && current != ".") {
                // Refused even where it would stay inside the drive, as in "D:\a\..\b"; nothing is
                // collapsed.
                if (current == "..") throw EPathError("Path leaves its drive: " + std::string(path));
                components.push_back(current);
            }
            current.clear();
        } else {
            current += path[i];
        }
    }

    std::string host = DrivesRoot();
    // Once a component has no match, nothing below it can exist either, so the rest is appended as
    // written without further directory scans.
    bool resolving = Exists(host);
    for (const std::string& component : components) {
        std::string name = component;
        if (resolving && !Exists(host + "/" + name)) {
            const std::string match = FindIgnoringCase(host, name);
            if (!match.empty()) name = match;
            else resolving = false;
        }
        host += "/" + name;
    }
    // A trailing separator is kept as a single slash: "D:\" becomes "<root>/d/".
    if (IsSeparator(path.back()) && path.size() > 2) host += '/';
    return host;
}

// Returns a reference to the argument itself, so the result must not outlive the string passed in.
const std::string& SafePathComponent(const std::string& component) {
    bool ok = !component.empty() && component != "." && component != "..";
    // Read as unsigned so that UTF-8 bytes from 0x80 up are not taken for control bytes.
    for (unsigned char c : component)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') ok = false;
    if (!ok) throw EPathError("'" + component + "' is not a valid file or folder name");
    return component;
}

}  // namespace rtl
