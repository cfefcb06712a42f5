// Compiled into every test binary: leak reports from the toolkit's and the font library's own
// caches are not ours. (Test discovery runs the binaries at build time, where no environment
// can be given, so the suppressions live in the binaries.)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libQt6\n"
           "leak:libfontconfig\n"
           "leak:libfreetype\n"
           "leak:libglib\n"
           "leak:libdbus\n";
}
