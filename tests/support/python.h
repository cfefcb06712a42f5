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

// A table as dbfread reads it (python/dbf_dump.py): the output's lines, the field lines without
// their "field " word, and each record's tab-separated values.
struct DbfreadDump {
    int exitCode = -1;
    std::string output;
    std::vector<std::string> lines;
    std::vector<std::string> fields;
    std::vector<std::vector<std::string>> rows;
};
DbfreadDump DumpWithDbfread(const std::string& path);

}  // namespace testsupport
