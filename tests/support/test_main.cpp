// Test main shared by every test binary.
#include <gtest/gtest.h>

#include <clocale>

#include "support/run_folder.h"

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C");
    testing::InitGoogleTest(&argc, argv);
    const testsupport::RunFolder settings("XDG_CONFIG_HOME", "stratcorr-settings", false);
    return RUN_ALL_TESTS();
}
