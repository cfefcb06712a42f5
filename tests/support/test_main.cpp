// Test main shared by every test binary.
#include <gtest/gtest.h>

#include <clocale>

// Leak reports from the toolkit's and the font library's own caches are not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libQt6\n"
           "leak:libfontconfig\n"
           "leak:libfreetype\n"
           "leak:libglib\n";
}

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
