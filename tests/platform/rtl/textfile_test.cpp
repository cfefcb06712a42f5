/*
 * Tests text and whole-file input and output against real files under a temporary root. The code
 * under test is given drive paths such as D:\r.txt, in any case, while the tests place and inspect
 * raw bytes through the host path d/r.txt. Text is UTF-8 in memory and GBK with CR LF on disk; the
 * whole-file functions and pending writes pass bytes unchanged.
 */
#include "platform/core/rtl/textfile.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_drives.h"
#include "support/worker_counts.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::TempDrives;
using testsupport::WriteBytes;

// GBK of 井 is BE AE, of 测 B2 E2.
const std::string kJingGbk = "\xbe\xae";
const std::string kCeGbk = "\xb2\xe2";

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(drives.Root() / "d"); }
    fs::path At(const std::string& relative) const { return drives.Root() / relative; }
    TempDrives drives;
};

TEST_F(TextFileTest, PrintfWritesGbkWithCrLf) {
    fs::create_directories(At("d/out"));
    rtl::TextWriter w;
    ASSERT_TRUE(w.Open("D:\\OUT\\W1.txt"));
    // The six spaces before 1000.5 on disk are four from the format and two of padding, as %8.1f
    // fills six characters to eight.
    w.Printf("%s    %8.1f  %8.1f\n", "测井1", 1000.5, 1012.0);
    w.Printf("%7.4f\n%d\n", 0.25, 7);
    w.Write("井\nend");
    EXPECT_TRUE(w.Close());
    EXPECT_EQ(ReadBytes(At("d/out/W1.txt")), kCeGbk + kJingGbk + "1      1000.5    1012.0\r\n" +
                                                 " 0.2500\r\n7\r\n" + kJingGbk + "\r\nend");
}

TEST_F(TextFileTest, PrintfRoundsAsC) {
    rtl::TextWriter w;
    ASSERT_TRUE(w.Open("D:\\r.txt"));
    // 1000.25 lies midway between .2 and .3 and becomes .2, while 1000.75 becomes .8 and 2.5
    // becomes 2.
    w.Printf("%8.1f|%8.1f|%.0f", 1000.25, 1000.75, 2.5);  // exact binary halves go to even
    EXPECT_TRUE(w.Close());
    EXPECT_EQ(ReadBytes(At("d/r.txt")), "  1000.2|  1000.8|2");
}

TEST_F(TextFileTest, PrintfHandlesLongOutput) {
    const std::string longName(3000, 'x');
    rtl::TextWriter w;
    ASSERT_TRUE(w.Open("D:\\long.txt"));
    w.Printf("%s\n", longName.c_str());
    EXPECT_TRUE(w.Close());
    EXPECT_EQ(ReadBytes(At("d/long.txt")), longName + "\r\n");
}

TEST_F(TextFileTest, WriterTruncatesAndRefusesWhatItCannotCreate) {
    WriteBytes(At("d/old.txt"), "a much longer old content");
    rtl::TextWriter w;
    // A different case must still reach the existing old.txt, and opening must empty it; otherwise
    // old text would follow the three new bytes.
    ASSERT_TRUE(w.Open("D:\\OLD.TXT"));
    w.Write("new");
    EXPECT_TRUE(w.Close());
    EXPECT_EQ(ReadBytes(At("d/old.txt")), "new");

    fs::create_directories(At("d/folder"));
    EXPECT_FALSE(w.Open("D:\\missing\\x.txt"));
    EXPECT_FALSE(w.Open("D:\\folder"));
    EXPECT_FALSE(w.IsOpen());
    w.Printf("ignored %d", 1);  // harmless when closed
}

TEST_F(TextFileTest, ReaderOpensOnlyRegularFiles) {
    WriteBytes(At("d/ok.txt"), "1");
    fs::create_directories(At("d/folder"));
    // Opening a FIFO for reading normally blocks until a writer appears, so a plain open would
    // hang the test here.
    ASSERT_EQ(mkfifo(At("d/pipe").c_str(), 0600), 0);

    rtl::TextReader r;
    EXPECT_FALSE(r.Open("D:\\missing.txt"));
    EXPECT_FALSE(r.Open("D:\\folder"));
    EXPECT_FALSE(r.Open("D:\\pipe")) << "a FIFO neither opens nor blocks";
    EXPECT_FALSE(r.Open("/dev/null"));
    EXPECT_FALSE(r.IsOpen());
    EXPECT_TRUE(r.Eof()) << "a closed reader ends any while-not-Eof loop";
    float x = 0;
    EXPECT_EQ(r.Scanf("%f", &x), EOF);

    EXPECT_TRUE(r.Open("D:\\OK.TXT"));
    EXPECT_TRUE(r.Open(At("d/ok.txt").string()));
}

// The stdio counting rule: the loop runs once more when whitespace follows the last number.
TEST_F(TextFileTest, ScanfLoopKeepsStdioEndOfFile) {
    const struct {
        std::string content;
        int rows;
        std::vector<float> values;
    } cases[] = {
        {"1.0\n2.0\n", 3, {1.0f, 2.0f}},
        {"1.0\n2.0", 2, {1.0f, 2.0f}},
        {"1.0\r\n2.0\r\n", 3, {1.0f, 2.0f}},
        {"  1000.25   0.5\r\n", 3, {1000.25f, 0.5f}},
        {"", 1, {}},
    };
    for (const auto& c : cases) {
        WriteBytes(At("d/w.txt"), c.content);
        rtl::TextReader r;
        ASSERT_TRUE(r.Open("D:\\w.txt"));
        int rows = 0;
        std::vector<float> values;
        while (!r.Eof()) {
            // With a line feed after 2.0, the scan of 2.0 stops before it and Eof stays false; a
            // third pass finds no number and meets the end, giving 3 rows but 2 values. Without
            // it, scanning 2.0 itself meets the end after 2 rows. An empty file takes one pass, as
            // Eof turns true only once a read has tried.
            float x = 0;
            if (r.Scanf("%f", &x) == 1) values.push_back(x);
            ++rows;
            ASSERT_LT(rows, 100);
        }
        EXPECT_EQ(rows, c.rows) << testing::PrintToString(c.content);
        EXPECT_EQ(values, c.values) << testing::PrintToString(c.content);
    }
}

TEST_F(TextFileTest, ReadLineDropsLineEndsAndDecodesGbk) {
    // Mixes CR LF with bare LF; the two empty lines must be kept, and the last line counts without
    // a line end.
    WriteBytes(At("d/lines.txt"), kJingGbk + "1\r\nplain\n\r\n\nlast " + kCeGbk);
    rtl::TextReader r;
    ASSERT_TRUE(r.Open("D:\\lines.txt"));
    std::vector<std::string> lines;
    std::string line;
    while (r.ReadLine(line)) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"井1", "plain", "", "", "last 测"}));
    EXPECT_TRUE(r.Eof());
    // A read past the end also clears line, so the previous text cannot be taken for a new one.
    EXPECT_FALSE(r.ReadLine(line));
    EXPECT_EQ(line, "");
}

TEST_F(TextFileTest, HeaderLineThenNumbers) {
    WriteBytes(At("d/t.txt"), kJingGbk + "W1\r\n 1.5  2.5\r\n");
    rtl::TextReader r;
    ASSERT_TRUE(r.Open("D:\\t.txt"));
    std::string header;
    ASSERT_TRUE(r.ReadLine(header));
    EXPECT_EQ(header, "井W1");
    float a = 0, b = 0;
    EXPECT_EQ(r.Scanf("%f%f", &a, &b), 2);
    EXPECT_EQ(a, 1.5f);
    EXPECT_EQ(b, 2.5f);
    // The CR LF after 2.5 is still unread; the next Scanf skips it and meets the end.
    EXPECT_FALSE(r.Eof());
    EXPECT_EQ(r.Scanf("%f", &a), EOF);
    EXPECT_TRUE(r.Eof());
}

TEST_F(TextFileTest, WrittenTextReadsBack) {
    rtl::TextWriter w;
    ASSERT_TRUE(w.Open("D:\\round.txt"));
    w.Printf("%s\n%s\n", "测井数据", "second");
    ASSERT_TRUE(w.Close());
    rtl::TextReader r;
    ASSERT_TRUE(r.Open("D:\\round.txt"));
    std::string line;
    ASSERT_TRUE(r.ReadLine(line));
    EXPECT_EQ(line, "测井数据");
    ASSERT_TRUE(r.ReadLine(line));
    EXPECT_EQ(line, "second");
    EXPECT_FALSE(r.ReadLine(line));
}

TEST_F(TextFileTest, BytesScanAsAFileHoldingThem) {
    const std::string bytes = " 1.5\r\n-2 7";
    rtl::TextReader r;
    ASSERT_TRUE(r.OpenBytes(bytes));
    float a = 0, b = 0;
    int c = 0;
    EXPECT_EQ(r.Scanf("%f%f%d", &a, &b, &c), 3);
    EXPECT_EQ(a, 1.5f);
    EXPECT_EQ(b, -2.0f);
    EXPECT_EQ(c, 7);
    EXPECT_EQ(r.Scanf("%f", &a), EOF);
    EXPECT_TRUE(r.Eof());
    // Reopening replaces the used-up bytes. Empty input opens successfully and fails at the first
    // scan.
    ASSERT_TRUE(r.OpenBytes(""));
    EXPECT_EQ(r.Scanf("%f", &a), EOF);
}

TEST_F(TextFileTest, WholeFileHelpers) {
    // The explicit length keeps the NUL, at which a plain literal would end.
    const std::string bytes("a\r\n\0\xff", 5);
    EXPECT_TRUE(rtl::WriteWholeFile("D:\\whole.bin", bytes));
    std::string back = "stale";
    EXPECT_TRUE(rtl::ReadWholeFile("D:\\WHOLE.BIN", back));
    EXPECT_EQ(back, bytes);

    fs::create_directories(At("d/folder"));
    EXPECT_FALSE(rtl::ReadWholeFile("D:\\folder", back));
    EXPECT_FALSE(rtl::ReadWholeFile("D:\\none", back));
    // Up to a bound: a larger file is not read.
    EXPECT_TRUE(rtl::ReadFileUpTo("D:\\whole.bin", 5, back));
    EXPECT_EQ(back, bytes);
    // The bound is inclusive: 5 bytes pass at 5 and fail at 4, and the failure also empties back.
    EXPECT_FALSE(rtl::ReadFileUpTo("D:\\whole.bin", 4, back));
    EXPECT_TRUE(back.empty());
    EXPECT_FALSE(rtl::ReadFileUpTo("D:\\folder", 5, back));
    EXPECT_FALSE(rtl::WriteWholeFile("D:\\none\\x", bytes));
    EXPECT_EQ(rtl::ToFileText("井\n"), kJingGbk + "\r\n");
}

// Issued writes land in issue order, each with WriteWholeFile's result, with the writer thread
// or (one worker) at once; one left unwaited is still made before its scope ends.
TEST_F(TextFileTest, PendingWritesLandInIssueOrder) {
    for (const int workers : testsupport::ComparedWorkerCounts()) {
        const testsupport::ScopedWorkerCount scoped(workers);
        fs::create_directories(At("d/folder"));
        {
            // Both this and last target pending.txt, so the final content shows which write came
            // later. Waiting out of issue order must not change that, and a repeated Wait gives
            // the same result.
            rtl::PendingFileWrite first("D:\\pending.txt", "first\r\n");
            rtl::PendingFileWrite intoFolder("D:\\folder", "x");
            rtl::PendingFileWrite missingFolder("D:\\none\\x", "x");
            rtl::PendingFileWrite last("D:\\pending.txt", std::string("last\0\xff", 6));
            rtl::PendingFileWrite unwaited("D:\\unwaited.txt", "kept");
            EXPECT_FALSE(missingFolder.Wait()) << workers;
            EXPECT_FALSE(missingFolder.Wait()) << workers;
            EXPECT_TRUE(last.Wait()) << workers;
            EXPECT_TRUE(first.Wait()) << workers;
            EXPECT_TRUE(first.Wait()) << workers;
            EXPECT_FALSE(intoFolder.Wait()) << workers;
        }
        // The block has closed, so the destructor of unwaited must have seen its write through
        // although Wait was never called on it.
        EXPECT_EQ(ReadBytes(At("d/pending.txt")), std::string("last\0\xff", 6)) << workers;
        EXPECT_EQ(ReadBytes(At("d/unwaited.txt")), "kept") << workers;
        EXPECT_TRUE(fs::is_directory(At("d/folder"))) << workers;
        // Removed so that the next worker count cannot pass on files left by this one.
        fs::remove(At("d/pending.txt"));
        fs::remove(At("d/unwaited.txt"));
    }
}

}  // namespace
