/*
 * Checks how TStringList is saved to and loaded from GBK text files on a mapped drive. Items are
 * UTF-8 in memory; saving converts each one and ends it with CR LF, and loading splits at line
 * feeds and converts back. The tests write and read the raw bytes through the support helpers, so
 * an error made the same way in both directions cannot hide.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/rtl/exceptions.h"
#include "platform/core/rtl/stringlist.h"
#include "support/temp_drives.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::TempDrives;
using testsupport::WriteBytes;

std::vector<std::string> Items(const rtl::TStringList& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.Count(); ++i) items.push_back(list[i]);
    return items;
}

rtl::TStringList ListOf(const std::vector<std::string>& items) {
    rtl::TStringList list;
    for (const auto& item : items) list.Add(item);
    return list;
}

class StringListIoTest : public ::testing::Test {
protected:
    // Saving does not create missing folders, so the drive folder has to exist before a test
    // starts.
    void SetUp() override { fs::create_directories(drives.Root() / "d"); }
    fs::path At(const std::string& relative) const { return drives.Root() / relative; }
    TempDrives drives;
};

TEST_F(StringListIoTest, SaveWritesGbkLinesWithCrLf) {
    ListOf({"井1  1000.5", "", "W2"}).SaveToFile("D:\\001.txt");
    // The literal is split after \xae because the hex escape would otherwise take the digit 1 into
    // itself.
    EXPECT_EQ(ReadBytes(At("d/001.txt")), "\xbe\xae" "1  1000.5\r\n\r\nW2\r\n");

    ListOf({}).SaveToFile("D:\\001.txt");
    EXPECT_EQ(ReadBytes(At("d/001.txt")), "") << "an empty list truncates the file";
}

TEST_F(StringListIoTest, SaveResolvesExistingFoldersIgnoringCase) {
    fs::create_directories(At("d/Tessmark"));
    ListOf({"a"}).SaveToFile("D:\\TESSMARK\\list.txt");
    EXPECT_EQ(ReadBytes(At("d/Tessmark/list.txt")), "a\r\n");
}

TEST_F(StringListIoTest, SaveFailureRaisesCreateError) {
    fs::create_directories(At("d/folder"));
    // One path has no parent folder and the other names a folder. The message must quote the path
    // as given, not the mapped host path.
    for (const std::string path : {"D:\\nofolder\\x.txt", "D:\\folder"}) {
        try {
            ListOf({"a"}).SaveToFile(path);
            ADD_FAILURE() << path;
        } catch (const rtl::EFCreateError& e) {
            EXPECT_EQ(e.Message(), "Cannot create file \"" + path + "\"");
        }
    }
}

TEST_F(StringListIoTest, LoadSplitsOnLineFeeds) {
    const struct {
        std::string bytes;
        std::vector<std::string> items;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\n\r\nb\n\n", {"a", "", "b", ""}},
        {"", {}},
        {"\r\n", {""}},
        {"a\rb\n", {"a\rb"}},
        {" padded \t\r\n", {" padded \t"}},
        {"\xbe\xae" "1\r\n\xb2\xe2\r\n", {"井1", "测"}},
    };
    // A CR is dropped only in front of a line feed, so "a\rb" stays one item. A final line feed
    // adds no empty item, but a second one does.
    for (const auto& c : cases) {
        WriteBytes(At("d/in.txt"), c.bytes);
        // Five old items are more than any case loads, so leftovers would show up in the
        // comparison.
        rtl::TStringList list = ListOf({"old1", "old2", "old3", "old4", "old5"});
        list.LoadFromFile("D:\\IN.TXT");
        EXPECT_EQ(Items(list), c.items) << testing::PrintToString(c.bytes);
    }
}

TEST_F(StringListIoTest, LoadFailureRaisesOpenErrorAndKeepsTheList) {
    fs::create_directories(At("d/folder"));
    for (const std::string path : {"D:\\missing.txt", "D:\\folder"}) {
        rtl::TStringList list = ListOf({"kept"});
        try {
            list.LoadFromFile(path);
            ADD_FAILURE() << path;
        } catch (const rtl::EFOpenError& e) {
            EXPECT_EQ(e.Message(), "Cannot open file \"" + path + "\"");
        }
        // The old items must survive, so a load may not clear the list before the file is open.
        EXPECT_EQ(Items(list), std::vector<std::string>{"kept"});
    }
}

TEST_F(StringListIoTest, OddBytesSurviveARoundTrip) {
    // 0x81 is a GBK lead byte, but the CR after it cannot be its trail byte. It must remain a line
    // end, which the count of three below confirms.
    const std::string bytes = "\x81\r\n\xbe\xae\xff\r\nend\r\n";
    WriteBytes(At("d/odd.txt"), bytes);
    rtl::TStringList list;
    list.LoadFromFile("D:\\odd.txt");
    ASSERT_EQ(list.Count(), 3);
    list.SaveToFile("D:\\odd2.txt");
    EXPECT_EQ(ReadBytes(At("d/odd2.txt")), bytes);
}

}  // namespace
