#pragma once
// A folder of the test run's own, named by an environment variable for the run and removed at
// its end: a settings home (XDG_CONFIG_HOME), so that no test reads or writes the user's Qt
// settings (the file dialogs' side bar and history live there), and a runtime folder.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace testsupport {

class RunFolder {
public:
    // Makes "/tmp/<prefix>-XXXXXX" and names it in `variable`; with `onlyIfUnset`, leaves a
    // variable that is set as it is and makes nothing.
    RunFolder(const char* variable, const std::string& prefix, bool onlyIfUnset) {
        if (onlyIfUnset && std::getenv(variable)) return;
        std::string name = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!::mkdtemp(name.data())) return;
        path_ = name;
        ::setenv(variable, name.c_str(), 1);
    }
    ~RunFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
