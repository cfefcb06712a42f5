#pragma once
// Runs Debian's /usr/bin/python3 on a script of tests/support/python, for fixtures written and
// results read by independent DBF and xlsx libraries.

#include <string>
#include <vector>

namespace testsupport {

struct PythonResult {
    int exitCode = -1;
    std::string output;  // standard output and standard error
};

PythonResult RunPython(const std::string& script, const std::vector<std::string>& args);

}  // namespace testsupport
