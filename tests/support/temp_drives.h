#pragma once
// A fresh drives root for one test: STRATCORR_DRIVES points into a temporary folder, which is
// removed afterwards.

#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

class TempDrives {
public:
    TempDrives();
    ~TempDrives();
    TempDrives(const TempDrives&) = delete;
    TempDrives& operator=(const TempDrives&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    // A host path under the root, e.g. Host("d/Tessmark/x.dbf"); parents are created.
    std::filesystem::path Host(std::string_view relative) const;

private:
    std::filesystem::path root_;
};

// Whole-file helpers for fixtures.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
std::string ReadBytes(const std::filesystem::path& path);

}  // namespace testsupport
