// Damaged and unreadable workbooks are refused with a message naming the file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>

#include "platform/core/excel/excel.h"
#include "platform/core/excel/xls_process.h"
#include "platform/excel/workbook_fixture.h"

namespace {

using excel_test::MakeWorkbook;
using excel_test::OpenError;

// Searching backwards from position 0 can match only at the very start, so the first check is a
// prefix test. A file that opens after all gives an empty message, which fails both checks.
void ExpectRefused(const std::string& path, const std::string& reason) {
    const std::string message = OpenError(path);
    EXPECT_EQ(message.rfind("'" + path + "': cannot be read as a workbook (", 0), 0u) << message;
    EXPECT_NE(message.find(reason), std::string::npos) << message;
}

// Packages written whole whose content is wrong.
struct DamagedPackage {
    // Passed to the Python script, and also used as the test name.
    const char* kind;
    // A fragment that must occur somewhere in the message, not the whole text.
    const char* reason;
};

class DamagedPackageTest : public testing::TestWithParam<DamagedPackage> {};

TEST_P(DamagedPackageTest, IsRefused) {
    testsupport::TempDrives drives;
    ExpectRefused(MakeWorkbook(drives, GetParam().kind, "damaged.xlsx"), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedPackageTest,
                         testing::Values(DamagedPackage{"badxml", "not well-formed XML"},
                                         DamagedPackage{"badindex", "shared string that does not exist"},
                                         DamagedPackage{"badref", "bad cell reference"},
                                         DamagedPackage{"nopart", "has no part"},
                                         DamagedPackage{"bomb", "too large"}),
                         [](const testing::TestParamInfo<DamagedPackage>& info) { return std::string(info.param.kind); });

// Good files cut or changed byte by byte.
struct DamagedBytes {
    // Ends the test name. The kind cannot serve here, as "shared" and "xls" are each used by
    // several cases.
    const char* name;
    const char* kind;      // the fixture changed
    const char* fileName;
    // Takes the whole file's bytes and returns those to write in their place.
    std::string (*damage)(std::string);
    const char* reason;
};

// A zip package keeps its central directory at the end, so the first half of an .xlsx has lost it.
std::string FirstHalf(std::string bytes) { return bytes.substr(0, bytes.size() / 2); }

// Inverts the first deflated bytes of the worksheet, just after its local header's name.
std::string SpoilSheetData(std::string bytes) {
    // Part names are stored uncompressed in a zip, and local headers come before the central
    // directory, so the first match is the local header's. The fixture must contain a part of
    // exactly this name.
    const std::string name = "book/sheets/list.xml";
    std::size_t at = bytes.find(name) + name.size();
    // Inverting changes every byte it touches, for example 0x0F to 0xF0, while the file keeps its
    // length. The package structure stays readable and only the sheet's data is wrong.
    for (std::size_t i = at; i < at + 8 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(~bytes[i]);
    return bytes;
}

// Gives the compound document's "Workbook" directory entry a name length of 29,714 bytes (its
// field is at byte 64 of the entry): FreeXL reads past its buffer, the child reading it dies.
std::string LongStreamName(std::string bytes) {
    // The entry name is UTF-16 little-endian, two bytes a letter. The explicit length of 16 is
    // needed because the string would otherwise end at the first zero byte, after "W".
    const std::string name("W\0o\0r\0k\0b\0o\0o\0k\0", 16);
    const std::size_t entry = bytes.find(name);
    // The field is little-endian, so the bytes 12 74 read as 0x7412, which is 29,714. Both bytes,
    // at offsets 64 and 65, must lie inside the file, hence the check against entry + 66.
    if (entry != std::string::npos && entry + 66 <= bytes.size()) bytes.replace(entry + 64, 2, "\x12\x74", 2);
    return bytes;
}

// Starts with the two letters that open a zip signature, so the expected complaint is about the
// zip package; PlainText lacks them and is expected to be called not a workbook.
std::string AsText(std::string) { return "PK but no zip\n"; }
std::string PlainText(std::string) { return "w1\nw2\n"; }

class DamagedBytesTest : public testing::TestWithParam<DamagedBytes> {};

TEST_P(DamagedBytesTest, IsRefused) {
    testsupport::TempDrives drives;
    const DamagedBytes& c = GetParam();
    const std::string path = MakeWorkbook(drives, c.kind, c.fileName);
    // The damaged bytes go back to the same path, so the file keeps the name and extension under
    // test.
    testsupport::WriteBytes(path, c.damage(testsupport::ReadBytes(path)));
    ExpectRefused(path, c.reason);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedBytesTest,
                         testing::Values(DamagedBytes{"CutZip", "xlsx", "cut.xlsx", FirstHalf, "zip package"},
                                         DamagedBytes{"SpoiltData", "shared", "spoilt.xlsx", SpoilSheetData, "damaged"},
                                         DamagedBytes{"PkText", "shared", "pk.xlsx", AsText, "zip package"},
                                         DamagedBytes{"TextNamedXlsx", "shared", "text.xlsx", PlainText, "not a workbook"},
                                         DamagedBytes{"TextNamedXls", "xls", "text.xls", PlainText, "not a workbook"},
                                         DamagedBytes{"CutXls", "xls", "cut.xls", FirstHalf, ".xls"},
                                         DamagedBytes{"XlsNameOverrun", "xls", "long.xls", LongStreamName, ".xls"}),
                         [](const testing::TestParamInfo<DamagedBytes>& info) { return std::string(info.param.name); });

// The second path is a drive path, and the message must quote it as given, not as the host path it
// maps to.
TEST(WorkbookRefusal, MissingFile) {
    testsupport::TempDrives drives;
    ExpectRefused(drives.Host("fixtures/none.xlsx").string(), "cannot be opened");
    ExpectRefused("D:\\Lists\\none.txt", "cannot be opened");
}

// Text files past a sheet's size or past the cells a sheet may store.
TEST(WorkbookRefusal, OversizedTextFiles) {
    testsupport::TempDrives drives;
    std::string line;
    // Each line has 10,000 filled cells, which stays below the column limit, so that 201 lines
    // make 2,010,000 cells and only the cell limit is passed. With 200 lines the count would be
    // exactly 2,000,000.
    for (int column = 0; column < 10000; ++column) line += "a\t";
    line += "\n";
    std::string twoMillionAndMore;
    for (int row = 0; row < 201; ++row) twoMillionAndMore += line;
    // In the wide case 16384 tabs separate 16385 fields, one more than a sheet has columns.
    const struct {
        const char* fileName;
        std::string content;
        const char* reason;
    } cases[] = {
        {"wide.txt", std::string(16384, '\t'), "more than 16384 columns"},
        {"many.txt", twoMillionAndMore, "more than 2,000,000 cells"},
    };
    for (const auto& c : cases) {
        const std::string path = drives.Host(std::string("fixtures/") + c.fileName).string();
        testsupport::WriteBytes(path, c.content);
        ExpectRefused(path, c.reason);
    }
}

// A reader that does not finish (here FreeXL waits to open a pipe that no one writes) is
// stopped at its time limit and the file refused.
TEST(WorkbookRefusal, XlsReaderOutOfTime) {
    testsupport::TempDrives drives;
    const std::string path = drives.Host("fixtures/stalled.xls").string();
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    try {
        excel::ReadXlsWorkbookInChild(path, std::chrono::seconds(1));
        ADD_FAILURE() << "read";
    } catch (const excel::EWorkbookFormat& e) {
        EXPECT_EQ(e.Message(), "the .xls reader did not finish within 1 s");
    }
}

}  // namespace
