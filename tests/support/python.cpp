/*
 * Runs a Python script through the shell, captures what it prints together with its exit code, and
 * for the table dump sorts the printed lines into fields and rows by their first word.
 */
#include "support/python.h"

#include <sys/wait.h>

#include <cstdio>

namespace testsupport {
namespace {

// Inside single quotes the shell leaves everything as it is except the quote itself, which is
// written by closing, escaping and reopening: it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

}  // namespace

PythonResult RunPython(const std::string& script, const std::vector<std::string>& args) {
    std::string command = "/usr/bin/python3 " + ShellQuote(std::string(STRATCORR_TEST_PYTHON_DIR) + "/" + script);
    for (const auto& a : args) command += " " + ShellQuote(a);
    command += " 2>&1";
    PythonResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
    const int status = pclose(pipe);
    // A command that did not exit normally gives -1, the same as a pipe that could not be opened.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

DbfreadDump DumpWithDbfread(const std::string& path) {
    const PythonResult result = RunPython("dbf_dump.py", {path});
    DbfreadDump dump;
    dump.exitCode = result.exitCode;
    dump.output = result.output;
    std::size_t start = 0;
    // Only text ended by a newline becomes a line; an unfinished last line stays in output alone.
    for (std::size_t nl; (nl = result.output.find('\n', start)) != std::string::npos; start = nl + 1)
        dump.lines.push_back(result.output.substr(start, nl - start));
    for (const std::string& line : dump.lines) {
        if (line.rfind("field ", 0) == 0) dump.fields.push_back(line.substr(6));
        if (line.rfind("row ", 0) != 0) continue;
        std::vector<std::string> values;
        // Skips the four characters of "row ".
        std::size_t from = 4;
        for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
            values.push_back(line.substr(from, tab - from));
        values.push_back(line.substr(from));  // a trailing empty value too
        dump.rows.push_back(values);
    }
    return dump;
}

}  // namespace testsupport
