/*
 * Checks how HostPath maps drive-letter paths to folders below a drives root, and which single
 * names SafePathComponent lets through. The fixture supplies the root; a test first creates the
 * entries it needs there, because the mapping looks at what exists on disk to settle upper and
 * lower case. Expected results are built with Under and compared as text. The later tests cover
 * refusal: parent steps, NUL bytes, and a sweep over combinations of awkward components.
 */
#include "platform/core/rtl/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/rtl/exceptions.h"
#include "support/temp_drives.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempDrives;

class HostPathTest : public ::testing::Test {
protected:
    // Plain text, so that the comparison with HostPath is byte for byte and a missing or extra
    // trailing slash shows.
    std::string Under(const std::string& relative) const { return drives.Root().string() + "/" + relative; }
    void MakeDir(const std::string& relative) const { fs::create_directories(drives.Root() / relative); }
    void MakeFile(const std::string& relative) const { testsupport::WriteBytes(drives.Root() / relative, "x"); }

    TempDrives drives;
};

TEST_F(HostPathTest, DrivesRootFollowsTheEnvironment) {
    EXPECT_EQ(rtl::DrivesRoot(), drives.Root().string());
}

// The test creates none of these entries, so nothing can be matched on disk: the drive letter
// becomes lower case, separators become single slashes, "." steps vanish and the remaining names
// keep their case.
TEST_F(HostPathTest, MissingPathsAreMappedAsWritten) {
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"D:\\a\\b", "d/a/b"},
        {"d:\\a\\b", "d/a/b"},
        {"D:/a/b", "d/a/b"},
        {"E:\\Tessmark\\X.txt", "e/Tessmark/X.txt"},
        {"D:\\a\\\\b", "d/a/b"},
        {"D:\\a\\.\\b", "d/a/b"},
        {"D:\\测井数据\\井1.txt", "d/测井数据/井1.txt"},
        {"D:", "d"},
    };
    for (const auto& c : cases) EXPECT_EQ(rtl::HostPath(c.path), Under(c.expected)) << c.path;
}

TEST_F(HostPathTest, ExistingComponentsResolveIgnoringCase) {
    MakeFile("d/Tessmark/daaa073-2018.DBF");
    EXPECT_EQ(rtl::HostPath("D:\\TESSMARK\\Daaa073-2018.dbf"), Under("d/Tessmark/daaa073-2018.DBF"));
    EXPECT_EQ(rtl::HostPath("d:/tessmark/DAAA073-2018.dbf"), Under("d/Tessmark/daaa073-2018.DBF"));
}

TEST_F(HostPathTest, ExactNameWinsOverACaseVariant) {
    // These two folders can exist side by side only where the host file system distinguishes case.
    // Each spelling must then reach its own folder.
    MakeDir("d/Data");
    MakeDir("d/data");
    EXPECT_EQ(rtl::HostPath("D:\\data\\x"), Under("d/data/x"));
    EXPECT_EQ(rtl::HostPath("D:\\Data\\x"), Under("d/Data/x"));
}

TEST_F(HostPathTest, DriveLetterFolderResolvesIgnoringCase) {
    // The folder on disk is an upper-case "D", so it wins over the lower-case "d" that a missing
    // drive folder would give.
    MakeDir("D/Tessmark");
    EXPECT_EQ(rtl::HostPath("d:\\tessmark"), Under("D/Tessmark"));
}

TEST_F(HostPathTest, ComponentsAfterAMissingOneAreKeptAsWritten) {
    MakeDir("d/Tessmark/Sub");
    // "NEW" is missing, so "SUB" after it is not looked up either.
    EXPECT_EQ(rtl::HostPath("D:\\TESSMARK\\NEW\\SUB\\x.txt"), Under("d/Tessmark/NEW/SUB/x.txt"));
}

TEST_F(HostPathTest, ChineseComponentsResolve) {
    MakeDir("d/Tessmark/测井数据/2018");
    EXPECT_EQ(rtl::HostPath("D:\\tessmark\\测井数据\\2018\\曲线"), Under("d/Tessmark/测井数据/2018/曲线"));
}

TEST_F(HostPathTest, TrailingSeparatorIsKept) {
    MakeDir("d/Tessmark");
    EXPECT_EQ(rtl::HostPath("D:\\TESSMARK\\"), Under("d/Tessmark/"));
    EXPECT_EQ(rtl::HostPath("D:\\new/"), Under("d/new/"));
    // The separator alone makes the difference: "D:\\" gives "d/", while "D:" gives "d".
    EXPECT_EQ(rtl::HostPath("D:\\"), Under("d/"));
}

TEST_F(HostPathTest, HostPathsPassUnchanged) {
    // Without a drive letter even ".." steps and the empty string come back untouched.
    for (const char* path : {"/home/u/x.txt", "/home/u/../v/X.TXT", "relative/file.txt", "x.txt", ""})
        EXPECT_EQ(rtl::HostPath(path), path) << path;
}

TEST_F(HostPathTest, ParentStepInADrivePathIsRefused) {
    // The step is refused even where the result would stay on the drive: "D:\\a\\..\\b" would only
    // mean d/b.
    for (const char* path : {"D:\\..", "D:\\a\\..\\b", "D:/a/../../etc/passwd", "D:\\a\\..\\"})
        EXPECT_THROW(rtl::HostPath(path), rtl::EPathError) << path;
}

TEST_F(HostPathTest, NulByteIsRefused) {
    using namespace std::string_literals;
    MakeDir("d/a");
    // The s suffix keeps the bytes after an embedded NUL, where a plain literal would be cut
    // short. "D:\\..\0" also holds a parent step, yet the NUL must be the error reported.
    for (const std::string& path : {"D:\\..\0"s, "D:\\a\\..\0\\b"s, "D:\\a\0"s, "D:\0"s, "D:\\\0..\\x"s,
                                    "/etc/passwd\0.txt"s, "\0"s}) {
        SCOPED_TRACE(testing::PrintToString(path));
        try {
            rtl::HostPath(path);
            ADD_FAILURE() << "no error";
        } catch (const rtl::EPathError& e) {
            EXPECT_EQ(e.Message().find("Path holds a NUL byte: "), 0u) << e.Message();
        }
    }
}

// Whatever a drive path holds, the path the system sees (cut at the first NUL) either is refused
// or lies inside the drives root.
TEST_F(HostPathTest, NoMappedDrivePathLeavesTheDrivesRoot) {
    using namespace std::string_literals;
    MakeDir("d/a/b");
    const fs::path root = fs::path(drives.Root()).lexically_normal();
    // Twelve parts in two positions with two separators make 288 paths. Names such as "..." and
    // ".. " only resemble a parent step.
    const std::string parts[] = {".."s, "."s, "..."s, "a"s, "A"s, "b"s, ""s, "\0"s, "..\0"s, ".\0."s, " .."s, ".. "s};
    const std::string separators[] = {"\\", "/"};
    int mapped = 0;
    for (const std::string& first : parts)
        for (const std::string& second : parts)
            for (const std::string& sep : separators) {
                const std::string path = "D:" + sep + first + sep + second;
                SCOPED_TRACE(testing::PrintToString(path));
                std::string host;
                try {
                    host = rtl::HostPath(path);
                } catch (const rtl::EPathError&) {
                    // Refusal is a valid outcome here; only paths that were mapped go on to the
                    // location check.
                    continue;
                }
                ++mapped;
                // c_str() cuts the text at the first NUL, and normalizing folds any ".." that is
                // left, so an escape would show in the result.
                const fs::path seen = fs::path(std::string(host.c_str())).lexically_normal();
                const fs::path rel = seen.lexically_relative(root);
                ASSERT_FALSE(rel.empty()) << host;
                // A path that climbed out would begin with "..", and the root itself would give
                // ".".
                EXPECT_EQ(*rel.begin(), "d") << host;
            }
    // Without this the sweep would also pass if every path were refused.
    EXPECT_GT(mapped, 0);
}

TEST(SafePathComponent, AcceptsNamesAndRefusesEverythingElse) {
    const struct {
        std::string component;
        bool accepted;
    } cases[] = {
        {"W1", true},
        {"daaa073-2018.DBF", true},
        {"井1 小层", true},
        {"a b.txt", true},
        {"...", true},
        {".hidden", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"a\\b", false},
        {"c:", false},
        {"/", false},
        {"tab\there", false},
        {"line\n", false},
        {std::string("nul\0byte", 8), false},
        {"del\x7f", false},
    };
    for (const auto& c : cases) {
        if (c.accepted) {
            // The addresses are compared because the function must hand back its own argument, not
            // a copy.
            EXPECT_EQ(&rtl::SafePathComponent(c.component), &c.component) << c.component;
        } else {
            EXPECT_THROW(rtl::SafePathComponent(c.component), rtl::EPathError) << c.component;
        }
    }
}

}  // namespace
