// HostPath on any text, over a drives root holding a few folders: a path that is no drive path
// passes unchanged unless it holds a NUL, and a drive path either raises EPathError or maps to a
// host path that stays on its drive's folder as a system call reads it (up to a NUL, ".."
// taken). A name that SafePathComponent accepts stays one level below its folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/core/rtl/exceptions.h"
#include "platform/core/rtl/paths.h"

using fuzzsupport::Check;

namespace {

// Folders and a file that case-insensitive resolution can find.
void MakeDrives() {
    const testsupport::TempDrives& drives = fuzzsupport::Drives();
    std::filesystem::create_directories(drives.Host("d/Tessmark/测井数据/2018/曲线"));
    std::filesystem::create_directories(drives.Host("d/TESSMARK2"));
    std::filesystem::create_directories(drives.Host("c/a"));
    testsupport::WriteBytes(drives.Host("d/Tessmark/a.dbf"), "x");
}

bool IsDrivePath(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

// The host path as a system call takes it: up to the first NUL, "." and ".." resolved.
std::string AsOpened(const std::string& host) {
    std::string path = std::filesystem::path(host.substr(0, host.find('\0'))).lexically_normal().string();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool Within(const std::string& path, const std::string& folder) {
    return path == folder || path.starts_with(folder + "/");
}

void CheckPath(std::string_view path) {
    std::string host;
    try {
        host = rtl::HostPath(path);
    } catch (const rtl::EPathError&) {
        Check(IsDrivePath(path) || path.find('\0') != std::string_view::npos, "only a drive path or a NUL is refused");
        return;
    }
    if (!IsDrivePath(path)) return Check(host == path, "a path that is no drive path passes unchanged");
    const std::string drive = AsOpened(fuzzsupport::Drives().Root().string() + "/" + static_cast<char>(path[0] | 0x20));
    Check(Within(AsOpened(host), drive), "a drive path stays on its drive's folder");
}

void CheckComponent(const std::string& name) {
    try {
        rtl::SafePathComponent(name);
    } catch (const rtl::EPathError&) {
        return;
    }
    const std::string folder = AsOpened(fuzzsupport::Drives().Root().string() + "/d/Tessmark");
    const std::string opened = AsOpened(rtl::HostPath("D:\\Tessmark\\" + name));
    Check(std::filesystem::path(opened).parent_path() == folder, "a safe component stays below its folder");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MakeDrives();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view path = fuzzsupport::Bytes(data, size);
    CheckPath(path);
    CheckComponent(std::string(path));
    return 0;
}
