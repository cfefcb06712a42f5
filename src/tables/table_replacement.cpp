// A table built beside its file and put in its place once complete.
#include "tables/table_replacement.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/core/db/table.h"
#include "platform/core/rtl/filenames.h"
#include "platform/core/rtl/paths.h"
#include "platform/core/rtl/strings.h"

namespace tables {

namespace {

// A name in the host file's folder that no other table takes.
std::string BesidePath(const std::string& host) {
    static std::atomic<unsigned> counter{0};
    return rtl::ExtractFilePath(host) + "." + rtl::ExtractFileName(host).substr(0, 200) + ".~table" +
           std::to_string(getpid()) + "-" + std::to_string(++counter);
}

// An error about the table beside, told about the file it was to replace.
std::string AboutTarget(const std::string& message, const std::string& beside, const std::string& path) {
    const std::string named = rtl::StringReplace(message, beside, path, rtl::rfReplaceAll);
    return rtl::StringReplace(named, rtl::ExtractFileName(beside), rtl::ExtractFileName(path), rtl::rfReplaceAll);
}

}  // namespace

void WriteTableWhole(const std::string& path, const std::function<void(const std::string& beside)>& build) {
    const std::string beside = BesidePath(rtl::HostPath(path));
    try {
        build(beside);
    } catch (const rtl::Exception& e) {
        rtl::DeleteFile(beside);
        throw db::EDatabaseError(AboutTarget(e.Message(), beside, path));
    } catch (...) {
        rtl::DeleteFile(beside);
        throw;
    }
    // The copy replaces the file as every whole-file write does: a folder in the way or a
    // read-only file refuses it, and a failed copy leaves the file as it was.
    const bool placed = rtl::CopyFile(beside, path);
    const int error = errno;
    rtl::DeleteFile(beside);
    if (!placed) throw db::EDatabaseError("Cannot write table '" + path + "': " + std::strerror(error));
}

}  // namespace tables
