// The window-file reader: row counting, the end of the data, unit windows, the HAC/GR variant,
// the capacity, and the S11 folder listing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layermatch/window_reader.h"
#include "platform/core/rtl/exceptions.h"
#include "support/temp_drives.h"
#include "window_fixtures.h"

namespace {

using layermatch::ParseWindowText;
using layermatch::TWindowValues;

// Rows of 0.05 m from 1500.00, so row 50 lies at 1502.50.
const layermatch::TWellCurves kWell = matchfixtures::SyntheticWell(400);

// Cuts rows from row 50 on. The header's 1505.6 is row 112 of the well, so a short window does not
// contain its own top: Window(7) ends at 1502.80.
std::string Window(int rows, bool finalBreak = true) {
    return matchfixtures::WindowText(kWell, 1505.6f, 50, rows, finalBreak);
}

// RowCount is the number of complete rows, plus one when anything follows the last of them, even a
// lone line break. So 113 rows give 114 with the final break and 113 without it. When no top can
// be read, both counts are 0.
struct CountCase {
    const char* name;
    std::string text;
    int rowCount;   // WindowRowCount
    int rowsRead;   // complete rows
    float top;
};

TEST(WindowReader, CountsRowsAsTheStreamReadsThem) {
    // Reading stops at the first row that is not seven finite numbers. In the junk case the three
    // good rows after "abc" are lost: two rows are read and the count is 3.
    const std::vector<CountCase> cases = {
        {"113 rows and a final break", Window(113), 114, 113, 1505.6f},
        {"113 rows, no final break", Window(113, false), 113, 113, 1505.6f},
        {"7 rows", Window(7), 8, 7, 1505.6f},
        {"top only", "  1505.6\n", 1, 0, 1505.6f},
        {"empty", "", 0, 0, 0},
        {"junk after two rows", Window(2) + "abc 1 2 3\n" + Window(3), 3, 2, 1505.6f},
        {"a short last row", Window(2) + "1 2 3\n", 3, 2, 1505.6f},
        {"junk only", "not a window\n", 0, 0, 0},
        {"a value that is not finite", Window(1) + "1 2 3 nan 5 6 7\n", 2, 1, 1505.6f},
        {"CRLF line ends", "  1505.6\r\n 1.00 2 3 4 5 6 7\r\n", 2, 1, 1505.6f},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = ParseWindowText(c.text, TWindowValues::Rounded, 1500, "test");
        EXPECT_EQ(file.RowCount, c.rowCount);
        EXPECT_EQ(static_cast<int>(file.Rows.size()), c.rowsRead);
        EXPECT_FLOAT_EQ(file.TopDepth, c.top);
        EXPECT_FALSE(file.UnitWindow);
    }
}

TEST(WindowReader, RoundsEveryValueToHundredths) {
    // The top and the depth column are rounded as the curves are: 1505.678 becomes 1505.68 and
    // 1500.004 becomes 1500.00.
    const auto file = ParseWindowText("1505.678\n1500.004 1.005 2.499 0.125 9 -1.006 3\n", TWindowValues::Rounded,
                                      1500, "test");
    ASSERT_EQ(file.Rows.size(), 1u);
    EXPECT_EQ(file.TopDepth, 1505.68f);
    // 1.005 as a single lies below the tie; 0.125 is one, rounded away from zero.
    const layermatch::TWindowRow expected = {1500.0f, 1.0f, 2.5f, 0.13f, 9.0f, -1.01f, 3.0f};
    EXPECT_EQ(file.Rows[0], expected);
}

TEST(WindowReader, UnitWindowHeaderGivesTheUnitTop) {
    // Puts a five-number header in place of the usual single top, by cutting Window's text after
    // its first line break.
    const std::string text = "  1500.0   1506.0   1502.4    0.0500  2\n" + Window(2).substr(Window(2).find('\n') + 1);
    const auto file = ParseWindowText(text, TWindowValues::Rounded, 1500, "test");
    EXPECT_TRUE(file.UnitWindow);
    // The top is the header's third number, neither the first as in a plain window nor the second.
    EXPECT_EQ(file.TopDepth, 1502.4f);
    EXPECT_EQ(file.RowCount, 3);
    ASSERT_EQ(file.Rows.size(), 2u);
    // The first row is still the well's row 50, so none of the extra header numbers were taken as
    // row data.
    EXPECT_EQ(file.Rows[0][0], kWell.Depth[50]);
}

// The order is round, raise to at least 1, then take the reciprocal. It applies to columns 4 and 6
// only, and the raise keeps the divisor from being zero or tiny.
TEST(WindowReader, ReciprocalVariantRaisesHacAndGrFirst) {
    const auto file = ParseWindowText("1500\n1500 0.5 0.5 0.5 0.5 0.5 0.5\n1500.05 1 1 1 2.004 1 4\n",
                                      TWindowValues::ReciprocalHacGr, 1500, "test");
    ASSERT_EQ(file.Rows.size(), 2u);
    EXPECT_EQ(file.Rows[0][1], 0.5f);  // RMN, RLLD, DEN, MSFL stay
    EXPECT_EQ(file.Rows[0][4], 1.0f);  // 0.5 raised to 1.0
    EXPECT_EQ(file.Rows[0][6], 1.0f);
    // Without the rounding first, this would be 1 / 2.004, about 0.499.
    EXPECT_EQ(file.Rows[1][4], 1.0f / 2.0f);  // 2.004 rounded to 2.00 first
    EXPECT_EQ(file.Rows[1][6], 1.0f / 4.0f);
}

TEST(WindowReader, RefusesFilesPastTheBuffer) {
    // The limit applies to RowCount, not to the rows read: nine rows without a final break count 9
    // and fit, while the same nine with one count 10 and throw.
    EXPECT_EQ(ParseWindowText(Window(9, false), TWindowValues::Rounded, 9, "test").RowCount, 9);
    EXPECT_THROW(ParseWindowText(Window(9), TWindowValues::Rounded, 9, "test"), rtl::ECapacityError);
}

TEST(WindowReader, FilesThatDoNotOpenGiveNothing) {
    testsupport::TempDrives drives;
    testsupport::WriteBytes(drives.Host("d/w.dat"), Window(3));
    // A folder with a file's name has to give nothing as well, just like a missing path.
    std::filesystem::create_directories(drives.Host("d/folder.dat"));
    const auto read = layermatch::ReadWindowFile("D:\\w.dat", TWindowValues::Rounded, 1500);
    ASSERT_TRUE(read.has_value());
    // Three rows and the final break.
    EXPECT_EQ(read->RowCount, 4);
    EXPECT_FALSE(layermatch::ReadWindowFile("D:\\missing.dat", TWindowValues::Rounded, 1500).has_value());
    EXPECT_FALSE(layermatch::ReadWindowFile("D:\\folder.dat", TWindowValues::Rounded, 1500).has_value());
}

// A file larger than a window file can be is not read; one of more rows than the reader holds is
// passed over like a file that does not open, or refused when the command needs it.
TEST(WindowReader, StrayFilesAreRefused) {
    testsupport::TempDrives drives;
    std::string full = Window(3);
    // Padded to exactly the largest size allowed, which is still read. The oversized stray file is
    // one byte longer.
    full.resize(tables::kMaxWindowFileBytes, ' ');
    testsupport::WriteBytes(drives.Host("d/full.dat"), full);
    const auto read = layermatch::ReadWindowFile("D:\\full.dat", TWindowValues::Rounded, 1500);
    ASSERT_TRUE(read.has_value());
    // The padding adds no rows to the three used.
    EXPECT_EQ(read->UsedRows(), 3);
    for (const auto& [what, bytes] : matchfixtures::StrayWindowFiles()) {
        testsupport::WriteBytes(drives.Host("d/stray.dat"), bytes);
        // Too many rows make ParseWindowText throw, but here the caller gets an empty result, the
        // same as for the oversized file.
        EXPECT_FALSE(layermatch::ReadWindowFile("D:\\stray.dat", TWindowValues::Rounded, 1500).has_value()) << what;
    }
    // The loop left the file with 1,501 rows at this path, so the oversized one is written again.
    testsupport::WriteBytes(drives.Host("d/stray.dat"), matchfixtures::StrayWindowFiles()[0].second);
    EXPECT_THROW(layermatch::ReadRequiredWindowFile("D:\\stray.dat", TWindowValues::Rounded, 1500, 1), rtl::EFOpenError);
}

TEST(S11Folder, ListsFilesOfEveryNameButNoFolders) {
    testsupport::TempDrives drives;
    // The host side of the folder that kS11Folder names on drive D.
    const std::string folder = "d/Tessmark/测井数据及分层数据库/小层数据库/S11/";
    // The names cover a hidden file, one without an extension and both letter cases, as the
    // listing does not filter by name.
    for (const char* name : {"w2.S11.dat", "S11", ".hidden", "W1.dat"}) testsupport::WriteBytes(drives.Host(folder + name), "1\n");
    std::filesystem::create_directories(drives.Host(folder + "sub"));
    const std::string base = layermatch::kS11Folder;
    std::vector<std::string> got = layermatch::S11FolderFiles();
    // The scan orders by case-folded name.
    EXPECT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], base + ".hidden");
    EXPECT_EQ(got[1], base + "S11");
    EXPECT_EQ(got[2], base + "W1.dat");
    EXPECT_EQ(got[3], base + "w2.S11.dat");
    // The reference file lies in the folder it is compared with, so the listing includes it.
    EXPECT_EQ(layermatch::kS11ReferenceFile, base + "S11");
}

TEST(S11Folder, MissingFolderListsNothing) {
    // The new drives root has no S11 folder yet; the listing is then empty and does not throw.
    testsupport::TempDrives drives;
    EXPECT_TRUE(layermatch::S11FolderFiles().empty());
}

}  // namespace
