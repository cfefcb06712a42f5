#include "support/python.h"

#include <sys/wait.h>

#include <cstdio>

namespace testsupport {
namespace {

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
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace testsupport
