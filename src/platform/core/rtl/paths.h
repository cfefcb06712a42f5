#pragma once
// Drives and paths. The system's paths are Windows paths ("D:\Tessmark\x.dbf"); HostPath maps
// them under the drives root ($STRATCORR_DRIVES, default ~/.local/share/stratcorr/drives):
// "D:\a\b" becomes "<root>/d/a/b". Each existing component is found by its exact name first,
// then without regard to ASCII case; missing components stay as written so they can be created.
// A path that is not a Windows drive path (a host path picked in a dialog) passes unchanged.
// HostPath raises EPathError for a path holding a NUL byte (the system would cut it there) and
// for a drive path with a ".." component, so a mapped drive path never leaves the drives root.

#include <string>
#include <string_view>

namespace rtl {

std::string DrivesRoot();
std::string HostPath(std::string_view path);

// A path component built from data (a well name, a label, a table name). Returns it unchanged,
// or raises EPathError when it is empty, ".", "..", or holds '/', '\', ':' or a control byte.
const std::string& SafePathComponent(const std::string& component);

// These take Windows or host paths and resolve them through HostPath.
bool FileExists(std::string_view path);       // a regular file
bool DirectoryExists(std::string_view path);
bool CreateDir(std::string_view path);        // the last level only; false on failure
bool ForceDirectories(std::string_view path);  // every missing level
bool CopyFile(std::string_view from, std::string_view to);  // replaces `to`; false on failure
bool DeleteFile(std::string_view path);

}  // namespace rtl
