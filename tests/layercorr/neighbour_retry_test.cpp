// The neighbour-well retry: the well-name prefixes, the candidate list and its file, the
// window-file readers, and the candidate loop on a temporary layer database.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "layercorr/neighbour_retry.h"
#include "layercorr/shifted_pair.h"
#include "platform/core/rtl/gbk.h"
#include "support/temp_drives.h"

namespace layercorr::testing {
namespace {

// The same folder in two spellings: the first is the drive path the program builds and lists, the
// second is where the temporary drives keep it, with the drive letter as a folder. They must
// change together.
const std::string kS12Folder = "D:\\Tessmark\\测井数据及分层数据库\\小层数据库\\S12\\";
const char* const kS12Host = "d/Tessmark/测井数据及分层数据库/小层数据库/S12/";

// Expected are the names without their last 4, 5, 7 and 9 bytes: X1-2-3.la has 9, leaving 5, 4, 2
// and 0. Counting bytes can halve a two-byte character, as the lone 0xB1 shows; a name too short
// gives an empty prefix.
TEST(NeighbourRetryNames, PrefixesCountGbkBytes) {
    const std::string bei = rtl::GbkToUtf8("\xB1\xB1");  // 北, two bytes
    struct Case {
        std::string file;
        std::array<std::string, 4> prefixes;
    };
    for (const Case& c : {Case{"X1-2-3.la", {"X1-2-", "X1-2", "X1", ""}}, Case{"W1.la", {"W", "", "", ""}},
                          Case{bei + "1-2.la", {"\xB1\xB1" "1-", "\xB1\xB1" "1", "\xB1", ""}},
                          Case{".la", {"", "", "", ""}}, Case{"", {"", "", "", ""}}})
        EXPECT_EQ(WellNamePrefixes(c.file), c.prefixes) << c.file;
}

// The prefix is GBK bytes and the name UTF-8. An asterisk or question mark stands for itself, so
// x* matches x*.dat but not xa.dat, and half a character, as the shortened names can leave, still
// matches.
TEST(NeighbourRetryNames, PrefixesCompareLiterallyFoldingSingleByteLetters) {
    struct Case {
        std::string name, prefix;
        bool match;
    };
    for (const Case& c : {Case{"x1-2-3S11.dat", "X1-2-", true}, Case{"X1-2-3S11.dat", "x1-2-", true},
                          Case{"x1-2S11.dat", "x1-2-", false}, Case{"anything", "", true}, Case{"x1", "x1-", false},
                          Case{"x*.dat", "x*", true}, Case{"xa.dat", "x*", false}, Case{"x1.dat", "x?", false},
                          // 0xB0 0x41 and 0xB0 0x61 are two characters, not one in two cases.
                          Case{rtl::GbkToUtf8("\xB0\x61") + "1", "\xB0\x41", false},
                          Case{rtl::GbkToUtf8("\xB0\x41") + "1", "\xB0\x41", true},
                          Case{rtl::GbkToUtf8("\xB1\xB1") + "1", "\xB1", true}})
        EXPECT_EQ(HasNamePrefix(c.name, c.prefix), c.match) << c.name << " / " << c.prefix;
}

// The kind, 1 or 2, picks the database folder. A name that is empty, made of dots or holds a
// separator would not lead to a folder of the layer's own, so it yields nullopt.
TEST(NeighbourRetryNames, FolderOfTheLayerKindForSafeNamesOnly) {
    EXPECT_EQ(LayerFolder(1, "S12"), kS12Folder);
    EXPECT_EQ(LayerFolder(2, "S12"), "D:\\Tessmark\\测井数据及分层数据库\\沉积单元数据库\\S12\\");
    for (const char* bad : {"", "..", "a\\b", "a/b", "."}) EXPECT_EQ(LayerFolder(1, bad), std::nullopt) << bad;
}

// A window file in the layer-window layout: the top, then rows of seven.
std::string WindowText(float top, const std::vector<std::array<float, 7>>& rows) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%8.1f\n", static_cast<double>(top));
    std::string s = buf;
    for (const auto& r : rows) {
        std::snprintf(buf, sizeof buf, "%8.2f  %8.2f  %8.2f  %8.2f  %8.2f  %8.2f  %8.2f\n", static_cast<double>(r[0]),
                      static_cast<double>(r[1]), static_cast<double>(r[2]), static_cast<double>(r[3]),
                      static_cast<double>(r[4]), static_cast<double>(r[5]), static_cast<double>(r[6]));
        s += buf;
    }
    return s;
}

std::vector<std::array<float, 7>> Rows(int n, float start) {
    std::vector<std::array<float, 7>> rows;
    // Each depth is computed from the row number, so rounding does not pile up over 1200 rows.
    // With 113 rows from 1009.3, row 56 lies at 1012.1.
    for (int i = 0; i < n; ++i) rows.push_back({start + 0.05f * static_cast<float>(i), 1.234f, 2, 3, 4, 5, 6});
    return rows;
}

class RetryDatabase : public ::testing::Test {
protected:
    std::filesystem::path Put(const std::string& name, std::string_view text) {
        const auto path = drives.Host(kS12Host + name);
        testsupport::WriteBytes(path, text);
        return path;
    }
    testsupport::TempDrives drives;
};

TEST_F(RetryDatabase, LayerWindowReaderKeepsCompleteRowsOfRegularFiles) {
    const auto rows = Rows(113, 1009.3f);
    const auto full = ReadLayerWindowFile(Put("full", WindowText(1012.1f, rows)).string(), 56);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->top, 1012.1f);
    ASSERT_EQ(full->rows.size(), 113u);
    EXPECT_EQ(full->rows[0][1], 1.23f);  // to two decimals

    std::string cut = WindowText(1012.1f, Rows(60, 1009.3f));
    cut += "1012.3 1 2 3 x\n";  // an incomplete row ends the rows
    const auto partial = ReadLayerWindowFile(Put("partial", cut).string(), 56);
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->rows.size(), 60u);

    const auto longest = ReadLayerWindowFile(Put("long", WindowText(1012.1f, Rows(1200, 1000.0f))).string(), 56);
    ASSERT_TRUE(longest);
    EXPECT_EQ(longest->rows.size(), static_cast<std::size_t>(kMaxRetryWindowRows));

    // Passed over: too few rows for the top row, junk, empty, a folder, nothing there.
    EXPECT_FALSE(ReadLayerWindowFile(Put("short", WindowText(1012.1f, Rows(57, 1009.3f))).string(), 56));
    // 58 is 56 + 2: row 56 faces the top, and the scan leaves the last row out of its sums, so one
    // more row must follow.
    EXPECT_TRUE(ReadLayerWindowFile(Put("enough", WindowText(1012.1f, Rows(58, 1009.3f))).string(), 56));
    EXPECT_FALSE(ReadLayerWindowFile(Put("junk", "abc def\n").string(), 56));
    EXPECT_FALSE(ReadLayerWindowFile(Put("empty", "").string(), 56));
    std::filesystem::create_directories(drives.Host(std::string(kS12Host) + "folder"));
    EXPECT_FALSE(ReadLayerWindowFile(drives.Host(std::string(kS12Host) + "folder").string(), 56));
    EXPECT_FALSE(ReadLayerWindowFile(drives.Host(std::string(kS12Host) + "none").string(), 56));
}

TEST_F(RetryDatabase, UnitWindowReaderCutsAroundTheUnitTop) {
    // Header: start, end, unit top, step, rows; the unit top 4 m below the start.
    auto unitFile = [](int rows) {
        char head[96];
        std::snprintf(head, sizeof head, "%8.1f %8.1f %8.1f  %8.4f  %d\n", 1000.0, 1000.0 + 0.05 * (rows - 1), 1004.0, 0.05,
                      rows - 1);
        std::string text = WindowText(0, Rows(rows, 1000.0f));
        return head + text.substr(text.find('\n') + 1);
    };
    // The unit top 1004.0 is on row 80, so the cut takes rows 24 to 136: 113 rows from 1001.2. The
    // file with 130 rows ends at row 129, short of 136.
    const auto cut = ReadUnitWindowFile(Put("unit", unitFile(200)).string(), 56);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->top, 1004.0f);
    ASSERT_EQ(cut->rows.size(), 113u);
    EXPECT_NEAR(cut->rows[56][0], 1004.0f, 0.001f);
    EXPECT_NEAR(cut->rows[0][0], 1001.2f, 0.001f);
    // 4 m above the top is enough; 2.8 m below it is not there.
    EXPECT_FALSE(ReadUnitWindowFile(Put("unit-short", unitFile(130)).string(), 56));
}

// Prefix x1-2- finds x1-2-3S12.dat, x1-2 finds it again, and x1 finds it once more with
// x1-5S12.dat. Repeats stay in the list, and names outside these prefixes follow. A folder that
// does not exist gives an empty list.
TEST_F(RetryDatabase, CandidateListRepeatsTheFirstThreeSearches) {
    for (const char* name : {"x1-2-3S12.dat", "x1-5S12.dat", "n7S12.dat", "abc.dat"}) Put(name, "1\n");
    const std::vector<std::string> names{"x1-2-3S12.dat", "x1-2-3S12.dat", "x1-2-3S12.dat", "x1-5S12.dat",
                                         "abc.dat",       "n7S12.dat",     "n7S12.dat"};
    std::vector<std::string> expected;
    for (const auto& n : names) expected.push_back(kS12Folder + n);
    EXPECT_EQ(CandidateList(kS12Folder, "x1-2-4.la"), expected);
    EXPECT_TRUE(CandidateList(kS12Folder + "none\\", "x1-2-4.la").empty());
}

// The shifted pair with entry 0 found and entry 1 (S12, old top 1012.1) not yet placed.
class RetryLoop : public RetryDatabase {
protected:
    void SetUp() override {
        TForm1Data& f = pair.f;
        f.LayerCorr.HalfWindow = 56;
        f.ResultNames[0] = "S11";
        f.ResultOldDepths[0] = 1010.0f;
        f.ResultNewDepths[1] = ShiftedPair::Expected(1010.0f);
        f.ResultNames[1] = "S12";
        f.ResultOldDepths[1] = 1012.1f;
        f.ResultNewDepths[2] = -1.0f;
        f.ResultCount = 2;
        f.ReSearchIndex = 1;
        f.MatchFlag = 0;
        f.ReSearchFlag = 0;
    }
    // S12's window in the old well, as the export writes it.
    std::string Deciding() {
        std::vector<std::array<float, 7>> rows;
        const int first = static_cast<int>(std::lround((1012.1 - 2.8 - 1000.0) / 0.05));
        for (int r = first; r <= first + 112; ++r) {
            std::array<float, 7> row{};
            for (int c = 0; c < 7; ++c) row[static_cast<std::size_t>(c)] = pair.f.OldLogTable[r][c];
            rows.push_back(row);
        }
        return WindowText(1012.1f, rows);
    }
    // A window whose curves are all 0: only DS offers depths, and no two measures agree.
    static std::string Undeciding() {
        auto rows = Rows(113, 1009.3f);
        for (auto& r : rows) std::fill(r.begin() + 1, r.end(), 0.0f);
        return WindowText(1012.1f, rows);
    }
    int Scans() {  // the rescans drew entry 1's row
        int n = 0;
        for (const auto& [y, text] : pair.TextsAt("PaintBox2", 80)) n += y == 12 && text == "S12";
        return n;
    }
    float Depth() const { return pair.f.ResultNewDepths[2]; }
    std::string ListFile() { return testsupport::ReadBytes(drives.Host("d/001.txt")); }
    ShiftedPair pair{800};
};

// One file gives three list entries here, and with no more than three the retry opens none. The
// file would place the entry if it were read, so the depth left at -1 shows it was not.
TEST_F(RetryLoop, ThreeEntriesOrFewerReadNothing) {
    Put("x1-2-4S12.dat", Deciding());  // found by searches 1 to 3
    pair.f.SearchNeighbourWellReferences();
    EXPECT_EQ(Scans(), 0);
    EXPECT_EQ(Depth(), -1.0f);
    EXPECT_EQ(pair.f.MatchFlag, 0);
    EXPECT_EQ(pair.f.ReSearchFlag, 0);
    EXPECT_EQ(pair.f.WindowRowCount, 0);
    const std::string line = kS12Folder + "x1-2-4S12.dat\r\n";
    EXPECT_EQ(ListFile(), rtl::Utf8ToGbk(line + line + line));
}

TEST_F(RetryLoop, FirstDecidingFileEndsTheRetry) {
    Put("x1-2-4a.dat", Undeciding());
    Put("x1-2-4b.dat", Deciding());
    Put("x1-2-4c.dat", Undeciding());
    pair.f.SearchNeighbourWellReferences();
    EXPECT_EQ(Scans(), 2);
    EXPECT_NEAR(Depth(), ShiftedPair::Expected(1012.1f), 0.001f);
    EXPECT_EQ(pair.f.MatchFlag, 3);
    EXPECT_EQ(pair.f.ReSearchFlag, 3);
    EXPECT_EQ(pair.f.WindowRowCount, 114);  // the file's rows and the one the end showed after
    EXPECT_EQ(pair.f.ReferenceTopDepth, 1012.1f);
    EXPECT_EQ(pair.f.NewLaFileName, "x1-2-4.la");
}

// Eight files could be read and none decides, so the limit ends the loop after five. MatchFlag
// still becomes 3, so that value does not tell that a depth was found.
TEST_F(RetryLoop, AtMostFiveFilesAreRead) {
    for (char c = 'a'; c <= 'h'; ++c) Put(std::string("x1-2-4") + c + ".dat", Undeciding());
    pair.f.SearchNeighbourWellReferences();
    EXPECT_EQ(Scans(), 5);
    EXPECT_EQ(Depth(), -1.0f);
    EXPECT_EQ(pair.f.MatchFlag, 3);
}

// The reader turns the junk and the empty file down without a scan, and the loop must move past
// them to d; the one scan is d's.
TEST_F(RetryLoop, JunkEmptyAndFolderEntriesNeitherHangNorCount) {
    Put("x1-2-4a.dat", "not a window\n");
    Put("x1-2-4b.dat", "");
    std::filesystem::create_directories(drives.Host(std::string(kS12Host) + "x1-2-4c"));
    Put("x1-2-4d.dat", Deciding());
    pair.f.SearchNeighbourWellReferences();
    EXPECT_EQ(Scans(), 1);
    EXPECT_NEAR(Depth(), ShiftedPair::Expected(1012.1f), 0.001f);
}

// The end shows only to a read after the last row: a file whose last number ends it counts its
// rows, one that has anything after it (a line break, blanks) one more.
TEST_F(RetryLoop, RowCountOfAWindowFileByWhatFollowsItsLastNumber) {
    std::string cut = Deciding();
    cut.pop_back();  // the final line break
    const struct {
        const char* name;
        std::string text;
        int rowCount;
    } cases[] = {
        {"final line break", Deciding(), 114},
        {"no final line break", cut, 113},
        {"blanks after the last number", cut + "   ", 114},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two such files: six entries, enough for the retry to read.
        Put("x1-2-4a.dat", c.text);
        Put("x1-2-4b.dat", c.text);
        pair.f.ResultNewDepths[2] = -1.0f;
        pair.f.MatchFlag = 0;
        pair.f.SearchNeighbourWellReferences();
        EXPECT_EQ(pair.f.WindowRowCount, c.rowCount);
    }
}

TEST_F(RetryLoop, OnlyTheFirstTwentyEntriesAreCandidates) {
    // Seven junk files, each listed by searches 1 to 3: 21 entries before the window.
    for (char c = 'a'; c <= 'g'; ++c) Put(std::string("x1-2-4") + c + ".dat", "junk");
    Put("zz.dat", Deciding());  // search 4 only
    pair.f.SearchNeighbourWellReferences();
    EXPECT_EQ(Scans(), 0);
    EXPECT_EQ(Depth(), -1.0f);
    const std::string list = ListFile();
    // 7 x 3 + 1 = 22 lines: the limit of twenty applies to what the loop tries, not to the written
    // list.
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 22);
    EXPECT_NE(list.find("zz.dat\r\n"), std::string::npos);
}

// Rows 162 to 302 of the old log are written, and the top is on row 80 of them. Taking row 56 for
// the top, as in a layer window, would put it at 1010.9, 1.2 m too shallow.
TEST_F(RetryLoop, UnitWindowsAreCutAroundTheUnitTop) {
    pair.f.LayerKind = 2;
    // S12's unit window from 4 m above its top to 3 m below, the unit top not on row 56.
    const int first = static_cast<int>(std::lround((1012.1 - 4.0 - 1000.0) / 0.05)), last = first + 140;
    char head[96];
    std::snprintf(head, sizeof head, "%8.1f %8.1f %8.1f  %8.4f  %d\n", static_cast<double>(pair.f.OldLogTable[first][0]),
                  static_cast<double>(pair.f.OldLogTable[last][0]), 1012.1, 0.05, last - first);
    std::vector<std::array<float, 7>> rows;
    for (int r = first; r <= last; ++r) {
        std::array<float, 7> row{};
        for (int c = 0; c < 7; ++c) row[static_cast<std::size_t>(c)] = pair.f.OldLogTable[r][c];
        rows.push_back(row);
    }
    const std::string text = WindowText(0, rows);
    const std::string unitFolder = "d/Tessmark/测井数据及分层数据库/沉积单元数据库/S12/";
    // Two files make six list entries; one would make three, and the retry would read nothing.
    for (const char* name : {"x1-2-4a.dat", "x1-2-4b.dat"})
        testsupport::WriteBytes(drives.Host(unitFolder + name), head + text.substr(text.find('\n') + 1));
    pair.f.SearchNeighbourWellReferences();
    EXPECT_NEAR(Depth(), ShiftedPair::Expected(1012.1f), 0.001f);
    EXPECT_EQ(pair.f.WindowRowCount, 114);
}

TEST_F(RetryLoop, RetestOfAPlacedEntryHasNoLeastThicknessTerm) {
    struct Case {
        const char* name;
        float newDepth;  // of entry 2 (old 1015.5), 3.4 m below entry 1 in the old well
        bool read;
    };
    // Entry 1 found at 1019.5: entry 2 fits between 2.8 and 4.1 m below it.
    const Case cases[] = {
        {"fits, though closer than the least old thickness", ShiftedPair::Expected(1015.5f), false},
        {"beyond the upper bound", 1024.0f, true},
    };
    for (char c = 'a'; c <= 'd'; ++c) Put(std::string("x1-2-4") + c + ".dat", Deciding());
    for (const auto& c : cases) {
        TForm1Data& f = pair.f;
        f.ResultNames[1] = "S11b";
        f.ResultNewDepths[2] = ShiftedPair::Expected(1012.1f);
        f.ResultNames[2] = "S12";
        f.ResultOldDepths[2] = 1015.5f;
        f.ResultNewDepths[3] = c.newDepth;
        f.ResultCount = 3;
        f.ReSearchIndex = 2;
        f.MatchFlag = 0;
        f.LayerCorr.MinOldThickness = 9999.0f;
        pair.window.PaintBox("PaintBox2").Recording().Clear();
        f.SearchNeighbourWellReferences();
        bool scanned = false;
        for (const auto& [y, text] : pair.TextsAt("PaintBox2", 80)) scanned |= y == 24 && text == "S12";
        EXPECT_EQ(scanned, c.read) << c.name;
        EXPECT_EQ(f.MatchFlag, 3) << c.name;
    }
}

// Only S12's folder holds files. Had the folder come from the drawn label S99, there would be no
// candidate and the depth would stay at -1.
TEST_F(RetryLoop, FolderComesFromTheEntrysOwnName) {
    pair.f.DrawnOldBoundaryLabels[1] = "S99";  // drawn labels out of step
    for (char c = 'a'; c <= 'd'; ++c) Put(std::string("x1-2-4") + c + ".dat", Deciding());
    pair.f.SearchNeighbourWellReferences();
    EXPECT_NEAR(Depth(), ShiftedPair::Expected(1012.1f), 0.001f);

    // The depth and the flag are put back as well, since what the first call left would otherwise
    // pass for a result of the second. The list file is written anew, so the earlier paths are
    // gone.
    pair.f.ResultNames[1] = "";  // no name: an empty list
    pair.f.ResultNewDepths[2] = -1.0f;
    pair.f.MatchFlag = 0;
    pair.f.SearchNeighbourWellReferences();
    EXPECT_EQ(ListFile(), "");
    EXPECT_EQ(Depth(), -1.0f);
}

}  // namespace
}  // namespace layercorr::testing
