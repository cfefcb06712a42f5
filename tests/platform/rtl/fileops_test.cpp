/*
 * Runs the existence checks and the folder, copy and delete operations on real files in temporary
 * drives. The operations take drive paths, often in another case than the names on disk, while
 * setup and most checks use host paths from At. A check by host path thus shows which entry was
 * really touched. Failing calls are followed by a look at the disk, because returning false is not
 * enough: nothing may have been made or lost.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/rtl/paths.h"
#include "support/temp_drives.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::TempDrives;
using testsupport::WriteBytes;

class FileOpsTest : public ::testing::Test {
protected:
    fs::path At(const std::string& relative) const { return drives.Root() / relative; }

    std::vector<std::string> Entries(const std::string& relative) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(At(relative))) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDrives drives;
};

TEST_F(FileOpsTest, FileAndDirectoryExistDistinguishKinds) {
    WriteBytes(At("d/Tessmark/W1.txt"), "1");
    // A FIFO is there but is neither a plain file nor a folder, so both questions must answer
    // false for it.
    ASSERT_EQ(mkfifo(At("d/Tessmark/pipe").c_str(), 0600), 0);

    const struct {
        const char* path;
        bool file, folder;
    } cases[] = {
        {"D:\\Tessmark\\W1.txt", true, false},
        {"D:\\TESSMARK\\w1.TXT", true, false},
        {"D:\\Tessmark", false, true},
        {"D:\\tessmark\\", false, true},
        {"D:\\Tessmark\\missing.txt", false, false},
        {"D:\\Missing", false, false},
        {"D:\\Tessmark\\pipe", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rtl::FileExists(c.path), c.file) << c.path;
        EXPECT_EQ(rtl::DirectoryExists(c.path), c.folder) << c.path;
    }
    EXPECT_TRUE(rtl::FileExists(At("d/Tessmark/W1.txt").string()));
    EXPECT_TRUE(rtl::DirectoryExists(drives.Root().string()));
}

TEST_F(FileOpsTest, CreateDirMakesOnlyTheLastLevel) {
    fs::create_directories(At("d/Tessmark"));
    // The parent is found although its case differs, and the host path below proves that the new
    // folder went into the existing Tessmark.
    EXPECT_TRUE(rtl::CreateDir("D:\\TESSMARK\\新建"));
    EXPECT_TRUE(fs::is_directory(At("d/Tessmark/新建")));

    EXPECT_FALSE(rtl::CreateDir("D:\\Tessmark\\Missing\\Child"));
    EXPECT_FALSE(fs::exists(At("d/Tessmark/Missing")));

    EXPECT_FALSE(rtl::CreateDir("D:\\Tessmark\\新建")) << "an existing folder is not created again";
}

TEST_F(FileOpsTest, ForceDirectoriesMakesEveryLevel) {
    // Tessmark does not exist yet either, so this single call makes four levels.
    EXPECT_TRUE(rtl::ForceDirectories("D:\\Tessmark\\测井数据及分层数据库\\小层数据库\\S11"));
    EXPECT_TRUE(fs::is_directory(At("d/Tessmark/测井数据及分层数据库/小层数据库/S11")));
    EXPECT_TRUE(rtl::ForceDirectories("D:\\tessmark\\测井数据及分层数据库\\")) << "existing levels are fine";

    // A plain file stands where a folder level is needed, so the call has to fail.
    WriteBytes(At("d/file"), "x");
    EXPECT_FALSE(rtl::ForceDirectories("D:\\file\\sub"));
}

TEST_F(FileOpsTest, CopyFileCopiesAndReplacesExactBytes) {
    // The explicit length keeps the string from ending at the embedded NUL. The 15 bytes are the
    // literal's 14 characters and its closing NUL; with the bytes above 0x7F they show that the
    // copy treats content as raw data.
    const std::string bytes("line\r\n\0\xff\xbe\xae end", 15);
    WriteBytes(At("d/src/W1.txt"), bytes);
    fs::create_directories(At("d/dst"));

    EXPECT_TRUE(rtl::CopyFile("D:\\SRC\\w1.txt", "D:\\dst\\copy.txt"));
    EXPECT_EQ(ReadBytes(At("d/dst/copy.txt")), bytes);

    // The old target is far longer than the 15 new bytes, so leftovers of it would show in the
    // comparison.
    WriteBytes(At("d/dst/old.txt"), std::string(1000, 'o'));
    EXPECT_TRUE(rtl::CopyFile("D:\\src\\W1.txt", "D:\\DST\\OLD.TXT"));
    EXPECT_EQ(ReadBytes(At("d/dst/old.txt")), bytes) << "a longer target is replaced, not overwritten in place";

    EXPECT_EQ(Entries("d/dst"), (std::vector<std::string>{"copy.txt", "old.txt"}))
        << "no temporary file is left behind";
}

TEST_F(FileOpsTest, CopyFileKeepsTheSourcePermissions) {
    WriteBytes(At("d/run.sh"), "#!/bin/sh\n");
    fs::permissions(At("d/run.sh"), fs::perms::owner_all | fs::perms::group_read);
    EXPECT_TRUE(rtl::CopyFile("D:\\run.sh", "D:\\run2.sh"));
    EXPECT_EQ(fs::status(At("d/run2.sh")).permissions(), fs::perms::owner_all | fs::perms::group_read);
}

// Emptying the target before reading the source would lose the data here, as both are one file.
// The second call names it in another case, so comparing the two path texts would not notice that.
TEST_F(FileOpsTest, CopyFileOntoItselfLeavesItIntact) {
    WriteBytes(At("d/Tessmark/W1.txt"), "depth 1000.0\r\n");
    EXPECT_TRUE(rtl::CopyFile("D:\\Tessmark\\W1.txt", "D:\\Tessmark\\W1.txt"));
    EXPECT_EQ(ReadBytes(At("d/Tessmark/W1.txt")), "depth 1000.0\r\n");
    EXPECT_TRUE(rtl::CopyFile("D:\\Tessmark\\W1.txt", "D:\\TESSMARK\\w1.TXT"));
    EXPECT_EQ(ReadBytes(At("d/Tessmark/W1.txt")), "depth 1000.0\r\n");
    EXPECT_EQ(Entries("d/Tessmark").size(), 1u);
}

TEST_F(FileOpsTest, CopyFileFailuresChangeNothing) {
    WriteBytes(At("d/src.txt"), "abc");
    fs::create_directories(At("d/folder/inner"));
    // Opening a FIFO for reading normally waits for a writer, so the copy must find out what the
    // source is without such an open.
    ASSERT_EQ(mkfifo(At("d/pipe").c_str(), 0600), 0);

    EXPECT_FALSE(rtl::CopyFile("D:\\missing.txt", "D:\\out.txt"));
    EXPECT_FALSE(fs::exists(At("d/out.txt")));
    EXPECT_FALSE(rtl::CopyFile("D:\\src.txt", "D:\\nofolder\\out.txt"));
    EXPECT_FALSE(fs::exists(At("d/nofolder")));
    EXPECT_FALSE(rtl::CopyFile("D:\\folder", "D:\\out.txt"));
    EXPECT_FALSE(rtl::CopyFile("D:\\pipe", "D:\\out.txt")) << "a FIFO is not read (and does not block)";
    EXPECT_FALSE(fs::exists(At("d/out.txt")));

    // A folder as target is refused; the file is not placed inside it, as the single entry left in
    // the folder confirms.
    EXPECT_FALSE(rtl::CopyFile("D:\\src.txt", "D:\\folder"));
    EXPECT_TRUE(fs::is_directory(At("d/folder/inner")));
    EXPECT_EQ(Entries("d/folder").size(), 1u);
}

TEST_F(FileOpsTest, DeleteFileRemovesFilesOnly) {
    WriteBytes(At("d/Tessmark/W1.txt"), "1");
    fs::create_directories(At("d/Tessmark/Sub"));

    EXPECT_TRUE(rtl::DeleteFile("D:\\TESSMARK\\w1.txt"));
    EXPECT_FALSE(fs::exists(At("d/Tessmark/W1.txt")));
    EXPECT_FALSE(rtl::DeleteFile("D:\\Tessmark\\W1.txt"));
    // Sub is empty, and std::filesystem::remove would delete an empty folder, so the kind of entry
    // has to matter here.
    EXPECT_FALSE(rtl::DeleteFile("D:\\Tessmark\\Sub"));
    EXPECT_TRUE(fs::is_directory(At("d/Tessmark/Sub")));
}

}  // namespace
