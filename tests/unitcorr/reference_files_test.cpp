// The layer-database search (folders, prefixes, order, the candidate list file), the reading of
// one unit window file with its refusals, the walk over the candidate files, and the caches.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <random>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/rtl/exceptions.h"
#include "platform/core/rtl/gbk.h"
#include "support/temp_drives.h"
#include "support/worker_counts.h"
#include "tables/layer_database.h"
#include "unitcorr/reference_window_file.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUnitFolder = "D:\\Tessmark\\测井数据及分层数据库\\沉积单元数据库\\";
// The folder of kUnitFolder as the temporary drives hold it on the host, relative to their root.
constexpr const char* kUnitHost = "d/Tessmark/测井数据及分层数据库/沉积单元数据库/";
constexpr const char* kListHost = "d/001.txt";

// A window file as the export writes it: header, then n + 1 rows of seven values.
std::string WindowText(float start, float end, float top, int n, int rows) {
    char line[160];
    // With a two-digit n and depths of up to eight characters this header is 42 bytes long, CR and
    // LF included. The tests below rely on that when they cut it off with substr(42) to put a
    // header of their own before the rows.
    std::snprintf(line, sizeof line, "%8.1f %8.1f %8.1f  %8.4f  %d\r\n", start, end, top, 0.05, n);
    std::string text = line;
    // The row count is independent of n, so a test can write a file with too few or too many rows
    // for its header. Column 1 is 1 + r, which tells the rows apart: row 3 holds 4.00.
    for (int r = 0; r < rows; ++r) {
        std::snprintf(line, sizeof line, "%8.2f%8.2f%8.2f%8.2f%8.2f%8.2f%8.2f\r\n", start + 0.05 * r, 1.0 + r,
                      2.0, 3.0, 4.0, 5.0 + 0.01 * r, 6.0);
        text += line;
    }
    return text;
}

class ReferenceFiles : public testing::Test {
protected:
    fs::path Unit(const std::string& label, const std::string& name) const {
        return drives.Host(std::string(kUnitHost) + label + "/" + name);
    }
    void File(const std::string& label, const std::string& name, const std::string& text = "x") const {
        testsupport::WriteBytes(Unit(label, name), text);
    }
    // Searches of one test share the fixture's listings, so a folder already listed is not read
    // again until listings.Clear().
    std::vector<std::string> Search(const std::string& label, const std::string& laName, int kind = 2) {
        return unitcorr::ReferenceFileSearch(label, kind, laName, listings);
    }
    std::string ListFile() const { return testsupport::ReadBytes(drives.Root() / kListHost); }
    // The list file's expected bytes for these names in the label's unit folder.
    static std::string ListBytes(const std::string& label, const std::vector<std::string>& names) {
        std::string bytes;
        for (const std::string& n : names) bytes += rtl::Utf8ToGbk(kUnitFolder + label + "\\" + n) + "\r\n";
        return bytes;
    }
    // The search returns its paths in UTF-8, while the list file holds the same paths in GBK;
    // hence the two helpers.
    static std::vector<std::string> Paths(const std::string& label, const std::vector<std::string>& names) {
        std::vector<std::string> paths;
        for (const std::string& n : names) paths.push_back(kUnitFolder + label + "\\" + n);
        return paths;
    }

    testsupport::TempDrives drives;
    unitcorr::TFolderListings listings;
};

// The expected prefixes are the lower-cased name before the extension less its last 1, 2, 4 and 6
// bytes, then its first two bytes. "n8-2-24" has seven bytes, which gives "n8-2-2", "n8-2-",
// "n8-", "n" and "n8". Where nothing is left the prefix is empty but keeps its place.
TEST(CandidatePrefixes, CutByGbkBytesAfterLowerCasing) {
    struct Case {
        const char* fileName;
        std::vector<std::string> prefixes;
    };
    // An empty prefix and an empty list differ: "W.la" has four empty prefixes, and an empty
    // prefix matches every file, while ".la", "la" and "" give no prefixes and so must find
    // nothing.
    const Case cases[] = {
        {"W12.la", {"w1", "w", "", "", "w1"}},
        {"N8-2-24.la", {"n8-2-2", "n8-2-", "n8-", "n", "n8"}},
        {"w1-2-3.la", {"w1-2-", "w1-2", "w1", "", "w1"}},
        // "王" is CD F5 in GBK: the second prefix ends inside it.
        {"王1.la", {"\xCD\xF5", "\xCD", "", "", "\xCD\xF5"}},
        {"W.la", {"", "", "", "", "w"}},
        {".la", {}},
        {"la", {}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(unitcorr::CandidatePrefixes(c.fileName), c.prefixes) << c.fileName;
}

TEST(ReferenceFolder, OnlyUnitsAndSmallLayersUnderASafeLabel) {
    // The folder ends in a backslash, so a file name can be appended as it is.
    EXPECT_EQ(unitcorr::ReferenceFolder("S11", 2), std::string(kUnitFolder) + "S11\\");
    EXPECT_EQ(unitcorr::ReferenceFolder("S11", 1), "D:\\Tessmark\\测井数据及分层数据库\\小层数据库\\S11\\");
    for (const int kind : {0, 3, -1}) EXPECT_EQ(unitcorr::ReferenceFolder("S11", kind), "") << kind;
    // The label has to be a single folder name. An empty one or "." would name the database folder
    // itself, ".." its parent, and a separator or a colon could lead elsewhere, so each of them
    // gives an empty folder.
    for (const char* label : {"", ".", "..", "a\\b", "a/b", "C:x", "..\\S11"})
        EXPECT_EQ(unitcorr::ReferenceFolder(label, 2), "") << label;
}

TEST_F(ReferenceFiles, ShortNameListsClosestFirstThenEveryOtherFile) {
    // Prefixes "w1", "w", "", "", "w1": the names of "w1", then of "w", then the rest, each in
    // the listing's order; a folder is listed like a file.
    for (const char* name : {"abc.dat", "W12S11.dat", "w1xS11.dat", "Wabc.dat", "x.dat"}) File("S11", name);
    fs::create_directories(Unit("S11", "w1sub"));
    // The prefix "w" also matches the three "w1" names, the empty ones match everything and the
    // last "w1" matches the first three again; a name already listed is not repeated.
    const std::vector<std::string> order = {"W12S11.dat", "w1sub", "w1xS11.dat", "Wabc.dat", "abc.dat", "x.dat"};
    EXPECT_EQ(Search("S11", "W12.la"), Paths("S11", order));
    EXPECT_EQ(ListFile(), ListBytes("S11", order));
}

TEST_F(ReferenceFiles, LongNameMatchesCaseInsensitivelyAndListsEachFileOnce) {
    const std::vector<std::string> names = {"N8-2-25S37.dat", "n8-2-24S37.dat", "n8-2-3S37.dat", "n8-1-1S37.dat",
                                            "n9S37.dat", "N8xS37.dat", "m8S37.dat", "王S37.dat"};
    for (const std::string& n : names) File("S37", n);
    // "n8-2-2", "n8-2-", "n8-", "n", "n8": the last prefix finds nothing new.
    const std::vector<std::string> order = {"n8-2-24S37.dat", "N8-2-25S37.dat", "n8-2-3S37.dat", "n8-1-1S37.dat",
                                            "N8xS37.dat", "n9S37.dat"};
    // "n8-2-24" comes before "N8-2-25" although a capital N is the smaller byte, so the order
    // within a prefix ignores case. No prefix is empty for a name this long, so "m8S37.dat" and
    // the 王 file are left out.
    EXPECT_EQ(Search("S37", "N8-2-24.la"), Paths("S37", order));
    EXPECT_EQ(ListFile(), ListBytes("S37", order));
}

TEST_F(ReferenceFiles, GbkPrefixMayEndInsideACharacter) {
    // "王" CD F5, "望" CD FB, "童" CD AF, "石" CA AF: the one-byte prefix CD takes 望 and 童.
    for (const char* n : {"王1a.dat", "王2a.dat", "望a.dat", "童a.dat", "石a.dat", "a.dat"}) File("G120", n);
    // The names are compared with the prefix as GBK bytes but not sorted by them: 童 (CD AF) would
    // then come before 望 (CD FB). 石 begins with CA, so only the empty prefix takes it.
    const std::vector<std::string> order = {"王1a.dat", "王2a.dat", "望a.dat", "童a.dat", "a.dat", "石a.dat"};
    EXPECT_EQ(Search("G120", "王1.la"), Paths("G120", order));
    EXPECT_EQ(ListFile(), ListBytes("G120", order));
    // The literal is in two parts because a hex escape takes every hex digit that follows, and
    // would otherwise swallow "1a".
    EXPECT_NE(ListFile().find("\xCD\xF5" "1a.dat\r\n"), std::string::npos);  // GBK bytes, CRLF
}

TEST_F(ReferenceFiles, AllMatchesWrittenBeyondTheCountedTwenty) {
    std::vector<std::string> names;
    // The numbers are padded to two digits so that the order by name is also the order by number.
    for (int k = 0; k < 25; ++k) names.push_back("w1-" + std::string(k < 10 ? "0" : "") + std::to_string(k) + "JC.dat");
    for (const std::string& n : names) File("JC", n);
    // "w1-7" less its last byte is "w1-", which all 25 names begin with. The search itself sets no
    // limit; a limit belongs to the walk over the files.
    EXPECT_EQ(Search("JC", "w1-7.la"), Paths("JC", names));
    EXPECT_EQ(ListFile(), ListBytes("JC", names));
}

TEST_F(ReferenceFiles, NothingToSearchGivesAnEmptyListFile) {
    File("S11", "w12S11.dat");
    testsupport::WriteBytes(drives.Root() / "d/001.txt", "old\r\n");
    struct Case {
        const char* what;
        std::string label;
        int kind;
        const char* laName;
    };
    // Kind 1 is a valid kind, but it looks in the small-layer database, where this test makes no
    // S11 folder.
    const Case cases[] = {{"missing folder", "S12", 2, "W12.la"},        {"empty label", "", 2, "W12.la"},
                          {"parent label", "..", 2, "W12.la"},           {"separator", "S11/..", 2, "W12.la"},
                          {"kind 0", "S11", 0, "W12.la"},                {"kind 3", "S11", 3, "W12.la"},
                          {"nothing before the extension", "S11", 2, ".la"}, {"small-layer branch", "S11", 1, "W12.la"}};
    for (const Case& c : cases) {
        EXPECT_TRUE(Search(c.label, c.laName, c.kind).empty()) << c.what;
        EXPECT_EQ(ListFile(), "") << c.what;
        // The old content is put back after each case, so that each search must empty the file
        // itself and cannot pass on what the one before it left.
        testsupport::WriteBytes(drives.Root() / "d/001.txt", "old\r\n");
    }
    // With a good label, kind and name the same file is found, so the empty results above come
    // from the arguments and not from the setup.
    EXPECT_EQ(Search("S11", "W12.la").size(), 1u);
}

TEST_F(ReferenceFiles, ListFileThatCannotBeCreatedRaises) {
    fs::create_directories(drives.Root() / "d/001.txt");  // a folder in its place
    // The search does not return its matches when the list file fails: the error reaches the
    // caller as an exception.
    EXPECT_THROW(Search("S11", "W12.la"), rtl::EFCreateError);
}

TEST_F(ReferenceFiles, ListingIsKeptUntilCleared) {
    File("S11", "w12S11.dat");
    EXPECT_EQ(Search("S11", "W12.la").size(), 1u);
    // The new file matches the prefix "w1" as well, yet the second search still finds one file
    // because it works from the kept listing.
    File("S11", "w13S11.dat");
    EXPECT_EQ(Search("S11", "W12.la").size(), 1u);
    listings.Clear();
    EXPECT_EQ(Search("S11", "W12.la").size(), 2u);
}

// ---- One window file ----

TEST_F(ReferenceFiles, ReadsHeaderAndRowsToTwoDecimals) {
    std::string text = WindowText(1000.0f, 1002.0f, 1000.5f, 40, 41);
    text += "  1002.05 1.23456 2 3 4 5.556 6\n";  // a 42nd row, LF only, more decimals
    File("S11", "a.dat", text);
    const auto f = unitcorr::ReadReferenceWindowFile(Unit("S11", "a.dat").string());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Start, 1000.0f);
    EXPECT_EQ(f->End, 1002.0f);
    EXPECT_EQ(f->Top, 1000.5f);
    EXPECT_EQ(f->Step, 0.05f);
    EXPECT_EQ(f->SampleCount, 40);
    // The top's row is its distance from the start in steps, cut to a whole number: 0.5 m at 0.05
    // m a row is 10 steps.
    EXPECT_EQ(f->TopRow(), static_cast<int>((1000.5f - 1000.0f) / 0.05f));
    // The header's 40 asks for at least 41 rows and is no upper limit, so the added 42nd row is
    // kept. Its values are rounded, not cut, to two decimals: 1.23456 becomes 1.23 and 5.556
    // becomes 5.56.
    ASSERT_EQ(f->Rows.size(), 42u);
    EXPECT_EQ(f->Rows[3][1], 4.0f);
    EXPECT_EQ(f->Rows[41][1], 1.23f);
    EXPECT_EQ(f->Rows[41][5], 5.56f);
    // Windows path form too.
    EXPECT_TRUE(unitcorr::ReadReferenceWindowFile(std::string(kUnitFolder) + "S11\\a.dat"));
}

TEST_F(ReferenceFiles, RefusesFilesThatHoldNoUsableWindow) {
    struct Case {
        const char* what;
        std::string text;
    };
    // The header is good and asks for only 41 rows; the file is refused for holding one row more
    // than 1,500.
    std::string tooMany = WindowText(1000.0f, 1002.0f, 1000.5f, 40, 1501);
    std::string oversized = WindowText(1000.0f, 1002.0f, 1000.5f, 40, 41);
    // Padded with blanks, the text still holds a complete window, so only its size can be the
    // reason for the refusal.
    oversized.resize(tables::kMaxWindowFileBytes + 1, ' ');
    // Each case departs from a good file in one respect where it can, so that a refusal points at
    // one check. A sample count of 1,500 would need 1,501 rows, over the limit. A step of 1e-30 is
    // above 0, but would put the top about 5e29 rows below the start, far beyond an int.
    const Case cases[] = {
        {"empty", ""},
        {"junk", "not a window file\r\n"},
        {"header only", "  1000.0   1002.0   1000.5    0.0500  40\r\n"},
        {"n rows only", WindowText(1000.0f, 1002.0f, 1000.5f, 40, 40)},
        {"step 0", "1000.0 1002.0 1000.5 0 40\n" + WindowText(1000.0f, 1002.0f, 1000.5f, 40, 41).substr(42)},
        {"step below 0", "1000.0 1002.0 1000.5 -0.05 40\n" + WindowText(1000.0f, 1002.0f, 1000.5f, 40, 41).substr(42)},
        {"n 0", WindowText(1000.0f, 1002.0f, 1000.5f, 0, 41)},
        {"n 1500", WindowText(1000.0f, 1002.0f, 1000.5f, 1500, 1500)},
        {"top above start", WindowText(1000.0f, 1002.0f, 999.5f, 40, 41)},
        {"top below end", WindowText(1000.0f, 1002.0f, 1002.5f, 40, 41)},
        {"header not a number", "nan 1002.0 1000.5 0.05 40\n" + WindowText(1000.0f, 1002.0f, 1000.5f, 40, 41).substr(42)},
        {"infinite row value", WindowText(1000.0f, 1002.0f, 1000.5f, 40, 41) + "1 2 3 inf 5 6 7\n"},
        {"1,501 rows", tooMany},
        {"tiny step", "1000.0 1002.0 1000.5 1e-30 40\n" + WindowText(1000.0f, 1002.0f, 1000.5f, 40, 41).substr(42)},
        {"larger than a window file", oversized},
    };
    for (const Case& c : cases) {
        File("S11", "bad.dat", c.text);
        EXPECT_FALSE(unitcorr::ReadReferenceWindowFile(Unit("S11", "bad.dat").string())) << c.what;
        // A new cache for each case: all cases use the same path, and a shared cache would answer
        // from the first refusal without reading the later files.
        unitcorr::TReferenceFileCache cache;
        EXPECT_FALSE(cache.File(Unit("S11", "bad.dat").string())) << c.what;
    }
    // n + 1 to 1,500 rows are taken.
    File("S11", "full.dat", WindowText(1000.0f, 1002.0f, 1000.5f, 40, 1500));
    EXPECT_TRUE(unitcorr::ReadReferenceWindowFile(Unit("S11", "full.dat").string()));
    // Not regular files.
    fs::create_directories(Unit("S11", "folder.dat"));
    // A symlink may be made to a target that does not exist, so dangling.dat is an entry in the
    // folder that cannot be opened, while missing.dat is no entry at all.
    fs::create_symlink(Unit("S11", "missing.dat"), Unit("S11", "dangling.dat"));
    for (const char* n : {"folder.dat", "dangling.dat", "missing.dat"})
        EXPECT_FALSE(unitcorr::ReadReferenceWindowFile(Unit("S11", n).string())) << n;
}

TEST_F(ReferenceFiles, ParsedFilesAndRefusalsAreKeptUntilCleared) {
    unitcorr::TReferenceFileCache cache;
    const std::string good = Unit("S11", "good.dat").string(), bad = Unit("S11", "bad.dat").string();
    File("S11", "good.dat", WindowText(1000.0f, 1002.0f, 1000.5f, 40, 41));
    File("S11", "bad.dat", "junk");
    EXPECT_TRUE(cache.File(good));
    EXPECT_FALSE(cache.File(bad));
    // The two files swap their contents. Until Clear the cache answers from its first read, for
    // the refusal as for the good file; afterwards both answers turn round.
    File("S11", "good.dat", "junk");
    File("S11", "bad.dat", WindowText(1000.0f, 1002.0f, 1000.5f, 40, 41));
    EXPECT_TRUE(cache.File(good));
    EXPECT_FALSE(cache.File(bad));
    cache.Clear();
    EXPECT_FALSE(cache.File(good));
    EXPECT_TRUE(cache.File(bad));
}

TEST_F(ReferenceFiles, KeptFilesAreReadAgainAfterClearWhenTheirBytesChange) {
    unitcorr::TReferenceFileCache cache;
    const std::string path = Unit("S11", "a.dat").string();
    std::string text = WindowText(1000.0f, 1002.0f, 1000.5f, 40, 41);
    File("S11", "a.dat", text);
    ASSERT_TRUE(cache.File(path));
    cache.Clear();
    EXPECT_EQ(cache.File(path)->Rows[0][6], 6.0f);  // unchanged
    // The same length, one digit changed.
    text[text.find("6.00")] = '7';
    // The first "6.00" in the text is the last value of row 0, so Rows[0][6] goes from 6 to 7
    // while the file keeps its length. A cache that compared lengths alone would hand out the old
    // rows here.
    File("S11", "a.dat", text);
    cache.Clear();
    ASSERT_TRUE(cache.File(path));
    EXPECT_EQ(cache.File(path)->Rows[0][6], 7.0f);
    fs::remove(Unit("S11", "a.dat"));
    // A parse kept from before the clear must not stand in for a file that is gone.
    cache.Clear();
    EXPECT_FALSE(cache.File(path));
}

// The plain decimals read in one go and the row-by-row read give the same file, bit for bit.
void ExpectSameFile(const std::optional<unitcorr::TReferenceWindowFile>& a,
                    const std::optional<unitcorr::TReferenceWindowFile>& b, const std::string& what) {
    ASSERT_EQ(a.has_value(), b.has_value()) << what;
    if (!a) return;
    // Compares bytes, because == would take 0.0 and -0.0 for the same value.
    const auto same = [](float x, float y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    EXPECT_TRUE(same(a->Start, b->Start) && same(a->End, b->End) && same(a->Top, b->Top) && same(a->Step, b->Step))
        << what;
    EXPECT_EQ(a->SampleCount, b->SampleCount) << what;
    // An assertion that returns on failure, since the memcmp below reads as many bytes from b as a
    // has and would run past the end of a shorter b.
    ASSERT_EQ(a->Rows.size(), b->Rows.size()) << what;
    EXPECT_EQ(std::memcmp(a->Rows.data(), b->Rows.data(), a->Rows.size() * sizeof(a->Rows[0])), 0) << what;
}

// Files read ahead on the workers are the files File reads: good, refused, missing, listed twice,
// a name not in the path's case, a path the read refuses to resolve; changed ones again after a
// clear; paths past the count are left to File.
TEST_F(ReferenceFiles, FilesReadAheadAreTheFilesReadOneByOne) {
    const std::string good = WindowText(1000.0f, 1002.0f, 1000.5f, 40, 41);
    File("S11", "a.dat", good);
    File("S11", "b.dat", "junk");
    File("S11", "c.dat", WindowText(1000.0f, 1002.0f, 999.5f, 40, 41));
    File("S11", "d.dat", good);
    const std::vector<std::string> paths = {
        Unit("S11", "a.dat").string(), Unit("S11", "b.dat").string(),   Unit("S11", "c.dat").string(),
        Unit("S11", "a.dat").string(), Unit("S11", "none.dat").string(), std::string(kUnitFolder) + "S11\\A.DAT",
        Unit("S11", "d.dat").string()};
    for (const int workers : testsupport::ComparedWorkerCounts()) {
        const testsupport::ScopedWorkerCount scoped(workers);
        unitcorr::TReferenceFileCache ahead, plain;
        // The count leaves out the last path, d.dat. It is turned to junk below before anyone
        // reads it, so a read-ahead that went past the count would show up as a good file where
        // the plain cache has a refusal.
        ahead.ReadAhead(paths, paths.size() - 1);
        // The length is given so that the zero byte stays in the path. Such a path must not make
        // the read-ahead itself throw.
        EXPECT_NO_THROW(ahead.ReadAhead({std::string("a\0b", 3)}, 1));
        File("S11", "d.dat", "junk");  // past the count: File reads it as it is now
        for (const std::string& path : paths) ExpectSameFile(ahead.File(path), plain.File(path), path);
        File("S11", "a.dat", "junk");
        ahead.Clear();
        plain.Clear();
        // After the clear the read-ahead must see a.dat as it is now, so the first path, good in
        // the round before, has to be refused.
        ahead.ReadAhead(paths, paths.size());
        for (const std::string& path : paths) ExpectSameFile(ahead.File(path), plain.File(path), path);
        EXPECT_FALSE(ahead.File(paths[0]));
        // Puts both files back for the next worker count, which starts from the same contents.
        File("S11", "a.dat", good);
        File("S11", "d.dat", good);
    }
}

// A random window file: white space of every kind, signs, up to seven decimals, a short last
// row now and then; rows around the 1,500 limit and counts around the row count.
std::string RandomWindowText(std::mt19937& rng) {
    std::uniform_int_distribution<int> rows(30, 1502), digits(0, 7), pick(0, 99);
    const auto space = [&] {
        static const char* kSpaces[] = {" ", "  ", "\t", "\r\n", "\n", " \v", "\f"};
        return std::string(kSpaces[pick(rng) % 7]);
    };
    const auto number = [&](double x) {
        char text[64];
        // With no decimals a step of 0.05 is printed as "0", which is refused, so the digits alone
        // already make some of the files unusable.
        std::snprintf(text, sizeof text, "%.*f", digits(rng), x);
        std::string s = text;
        if (pick(rng) < 5 && s[0] != '-') s = "+" + s;
        if (pick(rng) < 3 && s.size() > 2 && s[0] == '0' && s[1] == '.') s.erase(0, 1);  // ".5"
        return s;
    };
    std::uniform_real_distribution<double> value(-50.0, 3000.0);
    // The count runs from n - 2 to n + 1, and a file needs count + 1 rows. With 41 rows the counts
    // 39 and 40 fit, 41 and 42 do not, so the draws fall on both sides of the check.
    const int n = rows(rng), count = n - 2 + pick(rng) % 4;
    const double start = 900.0 + pick(rng), step = 0.05 * (1 + pick(rng) % 3);
    // The top is 0 to 39 steps below the start; in a file of 30 rows it can therefore lie past the
    // end, another reason for refusal.
    std::string text = space() + number(start) + space() + number(start + n * step) + space() +
                       number(start + step * (pick(rng) % 40)) + space() + number(step) + space() +
                       std::to_string(count);
    for (int r = 0; r < n; ++r)
        for (int q = 0; q < 7; ++q) text += space() + number(q == 0 ? start + r * step : value(rng));
    // About one file in five ends in two values of an unfinished row, which both reads must treat
    // alike.
    if (pick(rng) < 20) text += space() + number(1.5) + space() + number(2.5);
    return text;
}

TEST_F(ReferenceFiles, PlainDecimalsReadInOneGoAsRowByRow) {
    std::mt19937 rng(11);
    std::vector<std::pair<std::string, std::string>> texts = {
        {"export", WindowText(1000.0f, 1002.0f, 1000.5f, 40, 41)},
        {"full", WindowText(1000.0f, 1002.0f, 1000.5f, 40, 1500)},
        {"1,501 rows", WindowText(1000.0f, 1002.0f, 1000.5f, 40, 1501)},
        {"n rows only", WindowText(1000.0f, 1002.0f, 1000.5f, 40, 40)},
        {"n 0", WindowText(1000.0f, 1002.0f, 1000.5f, 0, 41)},
        {"short last row", WindowText(1000.0f, 1002.0f, 1000.5f, 40, 41) + "1 2 3"},
        {"signs and points", "+1000 1002. 1000.50 .05 +40\n" + WindowText(1000.0f, 1002.0f, 1000.5f, 40, 41).substr(42)},
        {"negative zero", WindowText(1000.0f, 1002.0f, 1000.5f, 40, 41) + "-0 -0.0 -.0 0 1 2 3\n"},
        {"empty", ""},
        {"header only", "1000 1002 1000.5 0.05 40"},
    };
    for (int k = 0; k < 40; ++k) texts.emplace_back("random " + std::to_string(k), RandomWindowText(rng));
    int usable = 0;
    for (const auto& [what, text] : texts) {
        File("S11", "a.dat", text);
        std::optional<unitcorr::TReferenceWindowFile> plain;
        // True says that the text was plain decimals and the result is final, not that the window
        // is usable: for a refused file `plain` stays empty, and the row-by-row read must refuse
        // it too.
        ASSERT_TRUE(unitcorr::ParsePlainWindowFile(text, plain)) << what;
        ExpectSameFile(plain, unitcorr::ReadReferenceWindowFile(Unit("S11", "a.dat").string()), what);
        usable += plain.has_value();
    }
    EXPECT_GE(usable, 15);  // the random files are not all refused
}

TEST(PlainWindowFile, LeavesAnythingButPlainDecimalsToTheRowByRowRead) {
    // Each text has one thing the quick read does not take: a count with a point or too large for
    // an int, an exponent, a word for a number, a sign without digits, a second point, hex or a
    // comma.
    for (const char* text : {"1000 1002 1000.5 0.05 40.0", "1e3 1002 1000.5 0.05 40", "nan 1 2 3 4", "1 2 3 4 5 inf",
                             "1 2 3 4 5 -", "1 2 3 4 5 1..2", "1 2 3 4 5 0x10", "1 2 3 4 99999999999", "1,5 2 3 4 5",
                             "1 2 3 4 5 1e99"}) {
        // Starts with a value, so that a parse that reset it to empty before giving up would be
        // noticed.
        std::optional<unitcorr::TReferenceWindowFile> file = unitcorr::TReferenceWindowFile{};
        EXPECT_FALSE(unitcorr::ParsePlainWindowFile(text, file)) << text;
        EXPECT_TRUE(file) << text;  // untouched
    }
}

// ---- The walk ----

TEST(WalkCandidateFiles, CountsEveryTryOrOnlyTheFilesRead) {
    struct Case {
        const char* what;
        std::vector<bool> opens;
        int limit;
        unitcorr::TFileCounting counting;
        std::vector<int> read;
        int counted;
    };
    const auto paths = [](int n, std::vector<int> closed) {
        std::vector<bool> v(static_cast<std::size_t>(n), true);
        for (const int k : closed) v[static_cast<std::size_t>(k)] = false;
        return v;
    };
    const auto range = [](int from, int to) {
        std::vector<int> v;
        for (int k = from; k < to; ++k) v.push_back(k);
        return v;
    };
    using unitcorr::TFileCounting;
    // A vote counts each path it tries, so with path 14 unreadable it reads fourteen files and
    // still counts 15. The other two stages count only files read and go on past failures: with
    // paths 0 to 4 unreadable, paths 5 to 19 make the 15. If the paths run out first, the count
    // stays below the limit, as with 10 of 12.
    const Case cases[] = {
        {"vote, four paths, one unreadable", paths(4, {1}), 4, TFileCounting::EveryTry, {0, 2, 3}, 4},
        {"vote, sixteen paths", paths(16, {}), 15, TFileCounting::EveryTry, range(0, 15), 15},
        {"vote, a try at the limit fails", paths(16, {14}), 15, TFileCounting::EveryTry, range(0, 14), 15},
        {"re-match, paths 1 to 5 unreadable", paths(20, {0, 1, 2, 3, 4}), 15, TFileCounting::FilesRead,
         range(5, 20), 15},
        {"marker match, twenty paths, eight unreadable", paths(20, {1, 3, 5, 7, 9, 11, 13, 15}), 12,
         TFileCounting::FilesRead, {0, 2, 4, 6, 8, 10, 12, 14, 16, 17, 18, 19}, 12},
        {"marker match, too few readable", paths(12, {0, 1}), 12, TFileCounting::FilesRead, range(2, 12), 10},
    };
    for (const Case& c : cases) {
        std::vector<int> index(c.opens.size()), read;
        for (std::size_t k = 0; k < index.size(); ++k) index[k] = static_cast<int>(k);
        int counted = 0;
        // A null pointer from the first callback stands for a file that does not open; otherwise
        // the second callback gets the value pointed to. index[k] is k, so `read` records which
        // paths were read and in what order.
        unitcorr::WalkCandidateFiles(
            c.opens.size(), c.limit, c.counting, counted,
            [&](std::size_t k) { return c.opens[k] ? &index[k] : nullptr; }, [&](int k) { read.push_back(k); });
        EXPECT_EQ(read, c.read) << c.what;
        EXPECT_EQ(counted, c.counted) << c.what;
    }
}

}  // namespace
