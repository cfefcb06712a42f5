#pragma once
// Writing a table whole: the new table is built beside the file it replaces and put in its place
// only once it is complete, so a save that fails half-way never leaves a partly written table
// where a good one was.

#include <functional>
#include <string>

namespace tables {

// Runs build(beside), which creates, fills and closes a table at the host path `beside` in the
// folder of `path` (a Windows or host path), then puts that table in place of the file at
// `path`. When build raises or the table cannot be put in place, the file at `path` stays as it
// was, nothing is left beside it, and db::EDatabaseError names `path`.
void WriteTableWhole(const std::string& path, const std::function<void(const std::string& beside)>& build);

}  // namespace tables
