/*
 * Gives a test its own temporary drives folder, announced through an environment variable for as
 * long as the object lives, and reads and writes whole fixture files as raw bytes.
 */
#include "support/temp_drives.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testsupport {

TempDrives::TempDrives() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stratcorr-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    // The variable belongs to the whole process, so two live objects would share the latest root.
    setenv("STRATCORR_DRIVES", root_.c_str(), 1);
}

TempDrives::~TempDrives() {
    unsetenv("STRATCORR_DRIVES");
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::filesystem::path TempDrives::Host(std::string_view relative) const {
    std::filesystem::path p = root_ / std::filesystem::path(std::string(relative));
    std::filesystem::create_directories(p.parent_path());
    return p;
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testsupport
