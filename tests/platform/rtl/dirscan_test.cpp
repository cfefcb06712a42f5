/*
 * Pins how a wildcard mask is matched against names and how a folder is listed through such a
 * mask. The table tests call MatchesMask alone. The other tests put real files below a temporary
 * root and read them back through FindAll, mostly with drive paths, where D: leads to the
 * subfolder d of that root. The cursor test at the end takes FindAll's result as its reference, so
 * both routes must give the same names in the same order.
 */
#include "platform/core/rtl/dirscan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_drives.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempDrives;
using testsupport::WriteBytes;

// Keeps the order of the records, so comparing the result with a list checks the sorting as well
// as the names.
std::vector<std::string> Names(const std::vector<rtl::TSearchRec>& recs) {
    std::vector<std::string> names;
    for (const auto& rec : recs) names.push_back(rec.Name);
    return names;
}

TEST(MatchesMask, WildcardsAndCase) {
    const struct {
        const char* name;
        const char* mask;
        bool matches;
    } cases[] = {
        {"abc.txt", "*.txt", true},
        {"ABC.TXT", "*.txt", true},
        {"abc.txt", "*.TXT", true},
        {"abc.txt", "*.dat", false},
        {"abc.txt", "a?c.txt", true},
        {"ac.txt", "a?c.txt", false},
        {"abbc.txt", "a?c.txt", false},
        {"aXbYc", "a*b*c", true},
        {"aXbYcd", "a*b*c", false},
        {"abc", "a*c*", true},
        {"abc", "***", true},
        {"a.b.c", "*.c", true},
        {"w1-unit.dat", "W1*.*", true},
        {"w2-unit.dat", "w1*.*", false},
        {"x", "", false},
        // Names may hold the wildcard characters and brackets; only the mask's are wildcards.
        {"a[1]", "a[1]", true},
        {"a1", "a[1]", false},
        {"a*b", "a*b", true},
        {"a?b", "a?b", true},
        // '?' is one character, also a Chinese one.
        {"测井.txt", "??.txt", true},
        {"测井.txt", "?.txt", false},
        {"测井.txt", "测*", true},
        {"测井.txt", "测?.TXT", true},
    };
    for (const auto& c : cases) EXPECT_EQ(rtl::MatchesMask(c.name, c.mask), c.matches) << c.name << " ~ " << c.mask;
}

TEST(MatchesMask, DotStarAlsoMatchesNamesWithoutADot) {
    const struct {
        const char* name;
        const char* mask;
        bool matches;
    } cases[] = {
        {"S11", "*.*", true},
        {"n7", "n*.*", true},
        {"N7", "n*.*", true},
        {"m7", "n*.*", false},
        {"n7.txt", "n*.*", true},
        {".hidden", "*.*", true},
        {"a", "a.*", true},
        {"abc", "a.*", false},
        // Trailing dots of the mask are dropped.
        {"abc", "abc.", true},
        {"w1", "w1*.*.", true},
        {"w1.dat", "w1*.*.", true},
        {"abc.txt", "*.", true},
    };
    for (const auto& c : cases) EXPECT_EQ(rtl::MatchesMask(c.name, c.mask), c.matches) << c.name << " ~ " << c.mask;
}

class FindAllTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A.txt and a.txt have to be two files, so the host file system must tell upper from lower
        // case. The five bytes written to each file are the Size checked below.
        for (const char* name : {"b.txt", "A.txt", "a.txt", "c.DAT", "n7", ".hidden"})
            WriteBytes(drives.Root() / "d/Scan" / name, "12345");
        fs::create_directories(drives.Root() / "d/Scan/Sub");
    }
    TempDrives drives;
};

TEST_F(FindAllTest, ListsFilesAndFoldersSortedByFoldedName) {
    const auto found = rtl::FindAll("D:\\Scan\\*.*");
    // In plain byte order Sub would stand before a.txt; folded, it follows n7. A.txt and a.txt
    // fold to the same text, and the list still fixes which of them comes first.
    EXPECT_EQ(Names(found), (std::vector<std::string>{".hidden", "A.txt", "a.txt", "b.txt", "c.DAT", "n7", "Sub"}));
    for (const auto& rec : found) {
        EXPECT_EQ(rec.IsDirectory, rec.Name == "Sub") << rec.Name;
        if (!rec.IsDirectory) {
            EXPECT_EQ(rec.Size, 5) << rec.Name;
        }
    }
}

TEST_F(FindAllTest, FolderAndMaskIgnoreCase) {
    EXPECT_EQ(Names(rtl::FindAll("d:/SCAN/*.TXT")), (std::vector<std::string>{"A.txt", "a.txt", "b.txt"}));
    EXPECT_EQ(Names(rtl::FindAll("D:\\scan\\N*.*")), (std::vector<std::string>{"n7"}));
    // A last part without wildcards finds the entry of that name itself, here the folder, not what
    // is in it.
    EXPECT_EQ(Names(rtl::FindAll("D:\\Scan\\sub")), (std::vector<std::string>{"Sub"}));
}

TEST_F(FindAllTest, HostFolderWorksToo) {
    const std::string host = (drives.Root() / "d/Scan").string();
    EXPECT_EQ(Names(rtl::FindAll(host + "/c*.*")), (std::vector<std::string>{"c.DAT"}));
}

TEST_F(FindAllTest, NeverListsDotEntries) {
    for (const char* mask : {"D:\\Scan\\*", "D:\\Scan\\.*", "D:\\Scan\\?", "D:\\Scan\\??"})
        for (const auto& rec : rtl::FindAll(mask)) EXPECT_TRUE(rec.Name != "." && rec.Name != "..") << mask;
    EXPECT_EQ(Names(rtl::FindAll("D:\\Scan\\.*")), (std::vector<std::string>{".hidden"}));
}

TEST_F(FindAllTest, MissingFolderOrNoMaskGivesNothing) {
    EXPECT_TRUE(rtl::FindAll("D:\\Missing\\*.*").empty());
    EXPECT_TRUE(rtl::FindAll("D:\\Scan\\b.txt\\*.*").empty()) << "a file is no folder";
    // After the last separator the mask is empty, which selects nothing rather than the whole
    // folder.
    EXPECT_TRUE(rtl::FindAll("D:\\Scan\\").empty());
}

TEST(FindAll, WildcardCharactersInNamesAreLiteral) {
    TempDrives drives;
    for (const char* name : {"a*b", "a?b", "a[b]", "axb.txt"}) WriteBytes(drives.Root() / "d/W" / name, "");
    EXPECT_EQ(Names(rtl::FindAll("D:\\W\\a[b]")), (std::vector<std::string>{"a[b]"}));
    // The mask asks for exactly three characters, so a[b] with four and axb.txt with seven stay
    // out, while '?' accepts the literal '*' and '?' in the other two names.
    EXPECT_EQ(Names(rtl::FindAll("D:\\W\\a?b")), (std::vector<std::string>{"a*b", "a?b"}));
}

TEST(FindAll, ChineseNames) {
    TempDrives drives;
    for (const char* name : {"井1.txt", "井2.txt", "测井.txt"}) WriteBytes(drives.Root() / "d/测井数据" / name, "");
    EXPECT_EQ(Names(rtl::FindAll("D:\\测井数据\\井?.TXT")), (std::vector<std::string>{"井1.txt", "井2.txt"}));
}

TEST_F(FindAllTest, FindFirstNextWalksTheSameList) {
    rtl::TSearchCursor cursor;
    rtl::TSearchRec rec;
    std::vector<std::string> walked;
    // A result of 0 means that rec holds an entry; any other value ends the walk.
    for (int rc = rtl::FindFirst("D:\\Scan\\*.*", cursor, rec); rc == 0; rc = rtl::FindNext(cursor, rec))
        walked.push_back(rec.Name);
    EXPECT_EQ(walked, Names(rtl::FindAll("D:\\Scan\\*.*")));
    EXPECT_NE(rtl::FindNext(cursor, rec), 0) << "stays at the end";
    rtl::FindClose(cursor);
    // A closed cursor still answers, with the same "no more" result as one at its end, and can be
    // handed to FindFirst again.
    EXPECT_NE(rtl::FindNext(cursor, rec), 0);

    EXPECT_NE(rtl::FindFirst("D:\\Missing\\*.*", cursor, rec), 0);
}

}  // namespace
