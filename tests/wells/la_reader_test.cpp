// The LA reader on files written by the fixture writer: byte readers, sample and record counts,
// name slots and kinds, the clamp, resampling, trimming, the valid-bottom scan and refusals.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "la/la_writer.h"
#include "support/temp_drives.h"
#include "wells/la_reader.h"

namespace {

using wells::TLaLog;
using wells::TLaReadOptions;

// Builds LA files in memory with the fixture writer, parses them and checks the resulting log or
// the text of the refusal. Most tests start from KeyedFile, a file whose rows are all valid, spoil
// one curve or header value, and pass it through Parse or RefusalOf. The expected rows follow the
// reader's path: count the samples from the header, read records of 62 samples for 40 positions,
// clamp, resample to 0.05 m, then trim invalid rows. A log's Rows holds one row more than
// SampleCount, and many checks look at that extra row. The last tests read real files through
// ReadLaFile.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Curve positions of the keyed fixture.
enum { pRMN = 1, pRLLD, pMSFL, pGR, pDEN, pHAC, pSP, pAC };

// A file naming the six trimming keys, SP and AC at positions 1 to 8, every sample 1.0.
lawriter::LaFileContent KeyedFile(float start, float end, float step) {
    // The eight names have no blank slot between them, so a name's column equals its curve
    // position and the p constants serve for both. The value 1.0 is valid for a trimming key, so
    // nothing is trimmed until a test changes a curve.
    lawriter::LaFileContent c;
    c.NameSlots = lawriter::NameSlots({"RMN", "RLLD", "MSFL", "GR", "DEN", "HAC", "SP", "AC"});
    c.StartDepth = start;
    c.EndDepth = end;
    c.DepthStep = step;
    // The count is truncated: 1000 to 1001 m at 0.05f gives 19 samples, not 20, because 0.05f is
    // slightly more than 0.05. Tests that need an exact count n put the end at n + 0.5 steps, away
    // from that edge.
    const long n = lawriter::SampleCountOf(start, end, step);
    for (int p = pRMN; p <= pAC; ++p) c.SetCurve(p, std::vector<float>(static_cast<std::size_t>(n), 1.0f));
    return c;
}

TLaLog Parse(const lawriter::LaFileContent& c, TLaReadOptions options = {}) {
    // The name passed here is what the refusal tests look for in the message.
    return wells::ParseLaFile(lawriter::LaFileBytes(c), options, "w1.la");
}

// Returns the refusal's message, or a text that contains none of the expected reasons, so that a
// file loaded by mistake fails the caller's search with a readable value. Other exception types
// pass through.
std::string RefusalOf(const lawriter::LaFileContent& c, TLaReadOptions options = {}) {
    try {
        Parse(c, options);
    } catch (const wells::ELaFileError& e) {
        return e.Message();
    }
    return "(loaded)";
}

TEST(LaBytes, BigEndianValuesAndBytesPastTheEnd) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    // In order: 0x1234, 0xFFFE = -2, 0x3F800000 = 1.0, 0xC479D000 = -999.25, and one odd byte for
    // the short read.
    const unsigned char bytes[] = {0x12, 0x34, 0xFF, 0xFE, 0x3F, 0x80, 0x00, 0x00, 0xC4, 0x79, 0xD0, 0x00, 0xAB};
    std::fwrite(bytes, 1, sizeof bytes, f);
    std::rewind(f);
    EXPECT_EQ(wells::ReadInt16BE(f), 0x1234);
    EXPECT_EQ(wells::ReadInt16BE(f), -2);
    EXPECT_EQ(wells::ReadFloat32BE(f), 1.0f);
    EXPECT_EQ(wells::ReadFloat32BE(f), -999.25f);
    // A missing byte reads as 0xFF, so the lone 0xAB becomes 0xABFF.
    EXPECT_EQ(wells::ReadInt16BE(f), static_cast<std::int16_t>(0xABFF));  // one byte left
    const float past = wells::ReadFloat32BE(f);
    EXPECT_TRUE(std::isnan(past));
    // Four missing bytes give 0xFFFFFFFF, which is a NaN. The bits are compared because a NaN is
    // unequal even to itself. This is why samples lost from a cut file arrive as NaN, which
    // trimming treats as invalid.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(past), 0xFFFFFFFFu);
    std::fclose(f);
}

TEST(LaReader, SampleAndRecordCounts) {
    struct Case {
        float start, end, step;
        long n;
        int records;
        bool resampled;
        int rows;  // 0.05 m rows
        float lastDepth;
    };
    // Records are the samples divided by 62, rounded up: 9999 / 62 = 161.3 gives 162, and 4000 /
    // 62 = 64.5 gives 65. When resampling, the last row may not lie below the last sample: sample
    // 3999 at 0.125 m is at row 9997.5, so row 9997 is the last and there are 9998 rows.
    const Case cases[] = {
        // The single nearest 0.05 is slightly larger than 0.05: 9,999 samples, not 10,000.
        {1000.0f, 1500.0f, 0.05f, 9999, 162, false, 9999, 1499.90f},
        // 7,999 samples at 0.1 m become 15,997 rows at 0.05 m, 2000.0 to 2799.8 m.
        {2000.0f, 2800.0f, 0.1f, 7999, 130, true, 15997, 2799.8f},
        // 4,000 samples at 0.125 m (1000.0 to 1499.875 m) become 9,998 rows, 1000.0 to 1499.85 m.
        {1000.0f, 1500.0f, 0.125f, 4000, 65, true, 9998, 1499.85f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.end << " " << c.step);
        const TLaLog log = Parse(KeyedFile(c.start, c.end, c.step));
        EXPECT_EQ(log.FileSampleCount, c.n);
        EXPECT_EQ(log.RecordCount, c.records);
        EXPECT_EQ(log.Resampled, c.resampled);
        EXPECT_EQ(log.SampleCount, c.rows);
        // A resampled log takes the 0.05 m step; otherwise the file's own step is kept bit for
        // bit.
        EXPECT_EQ(log.DepthStep, c.resampled ? 0.05f : c.step);
        EXPECT_EQ(log.StartDepth, c.start);
        EXPECT_FLOAT_EQ(log.Rows[c.rows - 1][0], c.lastDepth);
        // The extra row has a depth too, and EndDepth is that depth, one step below the last
        // sample.
        ASSERT_EQ(log.Rows.size(), static_cast<std::size_t>(c.rows) + 1);
        EXPECT_FLOAT_EQ(log.EndDepth, c.lastDepth + 0.05f);  // the row just past the log
    }
}

TEST(LaReader, LastRecordSampleLandsInItsRow) {
    lawriter::LaFileContent c = KeyedFile(1000.0f, 1500.0f, 0.05f);
    std::vector<float> gr(9999, 50.0f);
    // 161 * 62 = 9982 is the first sample of the last record, and 9982 + 16 = 9998 is the last
    // sample of the log. Marking both shows that the partly filled record starts and ends in the
    // right rows.
    gr[9998] = 77.0f;  // record 161, sample 16
    gr[62 * 161] = 66.0f;
    c.SetCurve(pGR, gr);
    const TLaLog log = Parse(c);
    EXPECT_EQ(log.Rows[9998][pGR], 77.0f);
    EXPECT_EQ(log.Rows[62 * 161][pGR], 66.0f);
    EXPECT_EQ(log.Rows[9997][pGR], 50.0f);
    EXPECT_FLOAT_EQ(log.Rows[9998][0], 1499.9f);
}

TEST(LaReader, NameSlotsColumnsAndKinds) {
    struct Case {
        const char* what;
        // Raw slot contents, padding included, because the position of blanks and NULs decides
        // what is read.
        std::vector<std::string> slots;
        std::vector<std::string> names;                       // columns 1, 2, ...
        std::vector<std::pair<wells::TCurveKind, int>> kinds;  // kind -> column; others 0
        // On by default, so a case names it only to turn it off.
        bool recogniseR25 = true;
    };
    using namespace std::string_literals;
    // Blank or skipped slots use up no column, so in the first case GR from the third slot gets
    // column 2. The name "G R " shortens to "G ", two characters for its two that are not blank.
    // The s suffix keeps NULs inside the literals, which would otherwise end the string.
    const Case cases[] = {
        {"blank slot between named ones", {"RMN ", "    ", "GR  "}, {"RMN", "GR"}, {{wells::ckRMN, 1}, {wells::ckGR, 2}}},
        {"leading blank is skipped", {" GR ", "SP  "}, {"SP"}, {{wells::ckSP, 1}}},
        {"inner blank keeps a blank", {"G R ", "SP  "}, {"G ", "SP"}, {{wells::ckSP, 2}}},
        {"NUL counts and ends the name", {"GR\0\0"s, "\0SP "s, "DEN\0"s}, {"GR", "DEN"}, {{wells::ckGR, 1}, {wells::ckDEN, 2}}},
        {"LLD then RLLD: the later wins", {"LLD ", "AC  ", "RLLD"}, {"LLD", "AC", "RLLD"}, {{wells::ckRLLD, 3}, {wells::ckAC, 2}}},
        {"RLLD then LLD: the later wins", {"RLLD", "LLD "}, {"RLLD", "LLD"}, {{wells::ckRLLD, 2}}},
        {"case counts", {"rmn ", "Gr  ", "MNOR"}, {"rmn", "Gr", "MNOR"}, {{wells::ckRMN, 3}}},
        {"aliases",
         {"RMG ", "RL3S", "DT  ", "RXO ", "R2.5", "HAC "},
         {"RMG", "RL3S", "DT", "RXO", "R2.5", "HAC"},
         {{wells::ckRML, 1}, {wells::ckRLLS, 2}, {wells::ckAC, 3}, {wells::ckMSFL, 4}, {wells::ckR25, 5}, {wells::ckHAC, 6}}},
        {"R25 group not looked for", {"R250", "GR  "}, {"R250", "GR"}, {{wells::ckGR, 2}}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        lawriter::LaFileContent c = KeyedFile(1000.0f, 1001.0f, 0.05f);
        // Clears the keyed names while keeping their curves, so the columns the cases name still
        // hold valid data.
        c.NameSlots = lawriter::NameSlots({});
        for (std::size_t i = 0; i < k.slots.size(); ++i) c.NameSlots[i] = k.slots[i];
        TLaReadOptions options;
        options.RecogniseR25 = k.recogniseR25;
        const TLaLog log = Parse(c, options);

        // Column 0 is the depth and has a fixed name, so curve names start at column 1.
        std::vector<std::string> expectedNames{"DEPT "};
        expectedNames.insert(expectedNames.end(), k.names.begin(), k.names.end());
        EXPECT_EQ(log.ColumnNames, expectedNames);
        // The two tables mark a missing curve differently: KindColumns with 0, which is the depth
        // column and so no curve's, and TrackTable with -1. The loop below converts between them.
        std::array<int, wells::CurveKindCount> expected{};
        for (const auto& [kind, column] : k.kinds) expected[kind] = column;
        EXPECT_EQ(log.KindColumns, expected);
        for (int kind = 0; kind < wells::CurveKindCount; ++kind) {
            const auto [row, position] = wells::TrackSlotOf(static_cast<wells::TCurveKind>(kind));
            EXPECT_EQ(log.TrackTable[row][position], expected[kind] ? expected[kind] : -1) << "kind " << kind;
        }
        // No kind maps to this slot: eleven kinds share a table of twelve.
        EXPECT_EQ(log.TrackTable[2][0], -1);
    }
}

TEST(LaReader, DataOfPositionPGoToColumnPWhateverTheNames) {
    lawriter::LaFileContent c;
    c.NameSlots = lawriter::NameSlots({"RMN", "", "GR"});
    c.StartDepth = 1000.0f;
    c.EndDepth = 1001.0f;
    c.DepthStep = 0.05f;
    c.SetCurve(1, std::vector<float>(20, 10.0f));
    c.SetCurve(2, std::vector<float>(20, 20.0f));
    c.SetCurve(3, std::vector<float>(20, 30.0f));
    const TLaLog log = Parse(c);
    // Names close up over the blank slot but data do not. GR sits in slot 3 and is named for
    // column 2, while the third curve's values stay in column 3.
    ASSERT_EQ(log.KindColumn(wells::ckGR), 2);
    EXPECT_EQ(log.Rows[5][1], 10.0f);
    EXPECT_EQ(log.Rows[5][2], 20.0f);  // GR's column holds the blank slot's curve
    EXPECT_EQ(log.Rows[5][3], 30.0f);
}

TEST(LaReader, TrackSlotsOfTheKinds) {
    lawriter::LaFileContent c = KeyedFile(1000.0f, 1001.0f, 0.05f);
    c.NameSlots = lawriter::NameSlots({"RMN", "RML", "RLLD", "RLLS", "AC", "GR", "MSFL", "R25", "SP", "DEN", "HAC"});
    // Curves 9 to 11 have no samples of their own, and DEN and HAC at 10 and 11 are trimming keys,
    // so the fill must be a valid value or the rows would count as invalid.
    c.Fill = 1.0f;
    const TLaLog log = Parse(c);
    // No slot is blank, so the numbers are slot positions. The top row holds RMN, RLLD, GR and AC,
    // the middle one RML, RLLS, SP and DEN, the bottom one MSFL, R25 and HAC after the unused
    // slot.
    const std::array<std::array<int, 4>, 3> expected = {{{1, 3, 6, 5}, {2, 4, 9, 10}, {-1, 7, 8, 11}}};
    EXPECT_EQ(log.TrackTable, expected);
}

TEST(LaReader, ClampAt999) {
    struct Case {
        float raw;
        float clamped;
        float unclamped;
    };
    // Values from -999 to 999 stay; anything outside becomes +999, negative values too. So -999 is
    // kept while -999.25 turns into 999.
    const Case cases[] = {
        {1500.0f, 999.0f, 1500.0f}, {-1500.0f, 999.0f, -1500.0f}, {-999.25f, 999.0f, -999.25f},
        {999.0f, 999.0f, 999.0f},   {-999.0f, -999.0f, -999.0f},  {999.0001f, 999.0f, 999.0001f},
        {12.5f, 12.5f, 12.5f},
    };
    // Samples 0 to 6, and again 55 to 61 of the record (the last two are read one by one).
    lawriter::LaFileContent c = KeyedFile(1000.0f, 1000.0f + 0.05f * 62.5f, 0.05f);
    std::vector<float> sp(62, 1.0f);
    for (std::size_t i = 0; i < std::size(cases); ++i) sp[i] = sp[55 + i] = cases[i].raw;
    // A NaN passes through the clamp. SP is not a trimming key, so neither this NaN nor the
    // extremes remove rows, and row numbers equal sample numbers.
    sp[10] = kNaN;
    c.SetCurve(pSP, sp);
    const TLaLog clamped = Parse(c);
    TLaReadOptions asRead;
    asRead.ClampAt999 = false;
    const TLaLog unclamped = Parse(c, asRead);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        for (std::size_t row : {i, 55 + i}) {
            EXPECT_EQ(clamped.Rows[row][pSP], cases[i].clamped) << cases[i].raw << " row " << row;
            EXPECT_EQ(unclamped.Rows[row][pSP], cases[i].unclamped) << cases[i].raw << " row " << row;
        }
    EXPECT_TRUE(std::isnan(clamped.Rows[10][pSP]));
}

// Trimming on a log of 40 samples, 1000.0 to 1001.95 m.
TEST(LaReader, TrimmingCases) {
    struct Case {
        const char* what;
        int position;  // the curve changed
        std::vector<float> samples;
        int top;    // first row kept, in file rows
        int count;  // rows kept
    };
    // At the top one invalid row is kept above the first valid one: five zeros make row 5 the
    // first valid, so the log starts at row 4 and keeps 36 of 40. At the bottom the invalid rows
    // all go: ten zeros leave 30. Invalid rows between valid ones stay.
    const Case cases[] = {
        {"all valid", pRMN, {}, 0, 40},
        {"zero keys on top: one invalid row stays", pRLLD, lawriter::Runs({{5, 0.0f}}), 4, 36},
        {"one zero row on top stays", pHAC, lawriter::Runs({{1, 0.0f}}), 0, 40},
        {"key below -2000 is invalid at the top", pGR, lawriter::Runs({{3, -2500.0f}}), 2, 38},
        {"NaN on top counts as zero", pDEN, {kNaN, kNaN}, 1, 39},
        {"zeros at the bottom", pMSFL, lawriter::Runs({{30, 1.0f}, {10, 0.0f}}), 0, 30},
        {"zeros inside stay", pMSFL, lawriter::Runs({{10, 1.0f}, {5, 0.0f}, {25, 1.0f}}), 0, 40},
        {"NaN at the bottom counts as zero", pRMN, lawriter::Runs({{35, 1.0f}, {5, kNaN}}), 0, 35},
        {"a non-key curve does not trim", pSP, lawriter::Runs({{5, 0.0f}, {30, 1.0f}, {5, 0.0f}}), 0, 40},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        lawriter::LaFileContent c = KeyedFile(1000.0f, 1000.0f + 0.05f * 40.5f, 0.05f);
        if (!k.samples.empty()) {
            std::vector<float> curve(40, 1.0f);
            // Samples shorter than 40 overwrite the top of the curve and leave 1.0 below.
            std::copy(k.samples.begin(), k.samples.end(), curve.begin());
            c.SetCurve(k.position, curve);
        }
        TLaReadOptions options;
        // With the clamp on, -2500 would become 999, a valid value, and the third case would trim
        // nothing.
        options.ClampAt999 = false;
        const TLaLog log = Parse(c, options);
        ASSERT_EQ(log.FileSampleCount, 40);
        EXPECT_EQ(log.SampleCount, k.count);
        EXPECT_EQ(log.StartDepth, 1000.0f + static_cast<float>(k.top) * 0.05f);
        EXPECT_EQ(log.Rows[0][0], log.StartDepth);
        // EndDepth belongs to the first row after the kept ones, hence index k.count and not
        // k.count - 1.
        EXPECT_EQ(log.EndDepth, log.Rows[k.count][0]);
        EXPECT_EQ(log.EndDepth, 1000.0f + static_cast<float>(k.top + k.count) * 0.05f);
    }
}

TEST(LaReader, TrimmingAtTheFileStep) {
    // Rows 0 to 6 lack GR: the log starts at row 6, one invalid row above the first valid row.
    lawriter::LaFileContent c = KeyedFile(1000.0f, 1005.0f, 0.05f);  // 99 samples
    // Rows 0 to 6 are zero, 7 to 86 valid and 87 to 98 zero. The log keeps row 6 and the 80 valid
    // rows, 81 in all, and log row i is file row i + 6.
    c.SetCurve(pGR, lawriter::Runs({{7, 0.0f}, {80, 60.0f}, {12, 0.0f}}));
    const TLaLog log = Parse(c);
    EXPECT_EQ(log.SampleCount, 81);  // rows 6 to 86
    EXPECT_EQ(log.StartDepth, 1000.0f + 6.0f * 0.05f);
    EXPECT_EQ(log.Rows[0][pGR], 0.0f);
    EXPECT_EQ(log.Rows[1][pGR], 60.0f);
    EXPECT_EQ(log.Rows[80][pGR], 60.0f);
    EXPECT_EQ(log.Rows[81][pGR], 0.0f);  // the first row of the zero run, just past the log
    EXPECT_EQ(log.EndDepth, 1000.0f + 87.0f * 0.05f);
}

TEST(LaReader, WithoutDenTheDepthColumnIsAKey) {
    // Start at 0 m: row 0 has depth 0; RMN is missing in row 1.
    auto file = [](const char* denSlot) {
        lawriter::LaFileContent c = KeyedFile(0.0f, 1.0f, 0.05f);
        // Slots count from 0 and positions from 1. XDEN matches no kind, so the same curve remains
        // in the file with no DEN column to point at it.
        c.NameSlots[pDEN - 1] = denSlot;
        c.SetCurve(pRMN, lawriter::Runs({{1, 1.0f}, {1, 0.0f}, {17, 1.0f}}));
        return c;
    };
    // With DEN present, row 0 is valid and the missing RMN in row 1 lies between valid rows, so 19
    // rows stay.
    const TLaLog withDen = Parse(file("DEN "));
    EXPECT_EQ(withDen.SampleCount, 19);
    EXPECT_EQ(withDen.StartDepth, 0.0f);

    const TLaLog noDen = Parse(file("XDEN"));
    EXPECT_EQ(noDen.KindColumn(wells::ckDEN), 0);
    EXPECT_EQ(noDen.TrackTable[1][3], -1);
    // Rows 0 (depth 0) and 1 (no RMN) are invalid: the log starts at row 1.
    EXPECT_EQ(noDen.SampleCount, 18);
    // Row 2 is the first valid one, and the row above it is kept: 19 - 1 = 18 rows from row 1, at
    // 0.05 m.
    EXPECT_EQ(noDen.StartDepth, 0.05f);
}

TEST(LaReader, PaddingOfTheLastRecordIsNotData) {
    // 100 samples: the second record carries 24 padding samples, a null that clamps to 999.
    lawriter::LaFileContent c = KeyedFile(1000.0f, 1005.0f, 0.05f);
    ASSERT_EQ(lawriter::SampleCountOf(1000.0f, 1005.0f, 0.05f), 99);
    c.EndDepth = 1005.05f;
    c.Curves.clear();
    for (int p = pRMN; p <= pAC; ++p) c.SetCurve(p, std::vector<float>(100, 2.0f));
    // Padding of -999.25 becomes 999 under the clamp, which trimming would accept as valid. The
    // sample count from the header has to keep it out; row 100 reads 0 instead.
    c.Fill = -999.25f;
    const TLaLog log = Parse(c);
    EXPECT_EQ(log.FileSampleCount, 100);
    EXPECT_EQ(log.RecordCount, 2);
    EXPECT_EQ(log.SampleCount, 100);
    ASSERT_EQ(log.Rows.size(), 101u);
    EXPECT_EQ(log.Rows[100][pRMN], 0.0f);
    EXPECT_FLOAT_EQ(log.EndDepth, 1005.0f);
    // Untrimmed, the frame is the header's.
    TLaReadOptions asRead;
    asRead.TrimInvalidRows = false;
    asRead.ClampAt999 = false;
    const TLaLog raw = Parse(c, asRead);
    EXPECT_EQ(raw.SampleCount, 100);
    // Without trimming EndDepth is the header's value, while the trimmed log above computes it as
    // 1000 + 100 * 0.05.
    EXPECT_EQ(raw.EndDepth, 1005.05f);
    EXPECT_EQ(raw.Rows.size(), 101u);
}

TEST(LaReader, FileCutShortReadsNaNAndTrimsIt) {
    // Two records of 124 samples; the file ends inside record 1 before its GR samples, so rows
    // 62 to 123 read NaN for GR and fall off the bottom.
    lawriter::LaFileContent c = KeyedFile(1000.0f, 1000.0f + 0.05f * 124.5f, 0.05f);
    ASSERT_EQ(lawriter::SampleCountOf(c.StartDepth, c.EndDepth, c.DepthStep), 124);
    c.TruncateTo = 496 + 9920 + 3 * 248;  // positions 1 to 3 of record 1 are there
    const TLaLog log = Parse(c);
    EXPECT_EQ(log.SampleCount, 62);
    EXPECT_EQ(log.Rows[61][pMSFL], 1.0f);
    // The row past the log keeps what was read from the file: RMN was there, GR was not. A row the
    // file never held reads 0 instead, as the padding test shows.
    EXPECT_TRUE(std::isnan(log.Rows[62][pGR]));
    EXPECT_EQ(log.Rows[62][pRMN], 1.0f);
}

// The counts of a 124-sample file (two records) cut at various places: samples read (those the
// file holds at least position 1 of), samples present (all 40 positions), records read.
TEST(LaReader, FileCutShortCountsWhatItHolds) {
    constexpr std::size_t kRecord1 = 496 + 9920;
    constexpr std::size_t kPosition40 = 39 * 248;  // where position 40 starts within a record
    struct Case {
        const char* what;
        std::size_t cut;  // 0: whole file
        long read, present;
        int records;
    };
    // Read counts samples reached by position 1, present those reached by position 40, the last
    // one in a record. In the fourth case 40 bytes of position 40 hold 10 samples, so 62 + 10 = 72
    // are present. In the last, 42 bytes hold 10 whole samples of position 1; the 2 spare bytes
    // count for nothing. A record begun counts as read.
    const Case cases[] = {
        {"whole file", 0, 124, 124, 2},
        {"inside record 1, positions 1 to 3 there", kRecord1 + 3 * 248, 124, 62, 2},
        {"after record 0", kRecord1, 62, 62, 1},
        {"inside position 40 of record 1", kRecord1 + kPosition40 + 40, 124, 72, 2},
        {"inside position 1 of record 0", 496 + 40 + 2, 10, 0, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        lawriter::LaFileContent c = KeyedFile(1000.0f, 1000.0f + 0.05f * 124.5f, 0.05f);
        if (k.cut) c.TruncateTo = k.cut;
        TLaReadOptions asRead;
        // Trimming would remove the NaN rows at the bottom and hide how many samples were read.
        asRead.TrimInvalidRows = false;
        const TLaLog log = Parse(c, asRead);
        // The header's count is kept as promised, whatever the file holds; CutShort compares it
        // with the samples present.
        EXPECT_EQ(log.HeaderSampleCount, 124.0);
        EXPECT_EQ(log.FileSampleCount, k.read);
        EXPECT_EQ(log.SamplesPresent, k.present);
        EXPECT_EQ(log.CutShort(), k.present < 124);
        EXPECT_EQ(log.RecordCount, k.records);
        EXPECT_EQ(log.SampleCount, k.read);
        ASSERT_EQ(log.Rows.size(), static_cast<std::size_t>(k.read) + 1);
        EXPECT_EQ(log.Rows[k.read - 1][0], 1000.0f + static_cast<float>(k.read - 1) * 0.05f);
    }
}

TEST(LaReader, MissingPaddingOfTheLastRecordIsNoCut) {
    // 100 samples: the file ends inside position 40's padding of record 1.
    lawriter::LaFileContent c = KeyedFile(1000.0f, 1000.0f + 0.05f * 100.5f, 0.05f);
    // Samples 62 to 99 are in record 1, 38 of them at 4 bytes each. The cut falls right after the
    // last real sample of position 40, so only padding is missing.
    c.TruncateTo = 496 + 9920 + 39 * 248 + 4 * 38;
    const TLaLog log = Parse(c);
    EXPECT_EQ(log.SamplesPresent, 100);
    EXPECT_FALSE(log.CutShort());
    EXPECT_EQ(log.SampleCount, 100);
}

// Peak resident memory of the process so far, in bytes.
long long PeakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes. It is a high-water mark that does not fall, so a
    // difference shows growth beyond the earlier peak.
    return static_cast<long long>(usage.ru_maxrss) * 1024;
}

// A header may promise any number of samples; the reader reads only what the file holds, so a
// bare header costs no memory and a file cut short loads as far as it goes.
TEST(LaReader, HeaderPromisingMoreThanTheFileHolds) {
    struct Case {
        const char* what;
        float start, end, step;
        int records;
        // Compared only in the case that has records, so the bare headers may leave it 0.
        double promised;
    };
    const Case cases[] = {
        {"7,000,000 samples", 1000.0f, 2400.0f, 0.0002f, 0, 7000000.0},
        {"1.4e9 samples", 1000.0f, 2400.0f, 1e-6f, 0, 0},
        {"far beyond any integer", 1000.0f, 2400.0f, 1e-30f, 0, 0},
        {"500,000 samples, two records there", 1000.0f, 1100.0f, 0.0002f, 2, 500000.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        lawriter::LaFileContent c;
        c.NameSlots = lawriter::NameSlots({"GR"});
        c.StartDepth = k.start;
        c.EndDepth = k.end;
        c.DepthStep = k.step;
        c.Fill = 5.0f;
        c.RecordCount = k.records;
        // Built before the first memory reading, so the writer's own use is not charged to the
        // reader.
        const std::string bytes = lawriter::LaFileBytes(c);
        const long long peak = PeakResidentBytes();
        if (k.records == 0) {
            try {
                wells::ParseLaFile(bytes, {}, "w1.la");
                ADD_FAILURE() << "loaded a bare header";
            } catch (const wells::ELaFileError& e) {
                EXPECT_NE(e.Message().find("w1.la"), std::string::npos) << e.Message();
                EXPECT_NE(e.Message().find("没有有效的数据行"), std::string::npos) << e.Message();
            }
        } else {
            const TLaLog log = wells::ParseLaFile(bytes, {}, "w1.la");
            EXPECT_EQ(log.HeaderSampleCount, k.promised);
            // Both counts follow the two records that exist, 2 * 62 = 124, and not the 500,000
            // promised.
            EXPECT_EQ(log.FileSampleCount, 62 * k.records);
            EXPECT_EQ(log.SamplesPresent, 62 * k.records);
            EXPECT_TRUE(log.CutShort());
            // 123 samples of 0.0002 m span less than one 0.05 m row.
            EXPECT_TRUE(log.Resampled);
            EXPECT_EQ(log.SampleCount, 1);
        }
        // Storing 7,000,000 samples of 40 floats would take about 1.1 GB, so a reader that
        // allocates by the header's promise goes far over 64 MiB.
        EXPECT_LT(PeakResidentBytes() - peak, 64ll << 20);
    }
}

TEST(LaReader, ResamplingOfAQuarterStepFile) {
    // Samples every 0.125 m: row r lies at 0.4 r samples.
    lawriter::LaFileContent c = KeyedFile(1000.0f, 1001.25f, 0.125f);  // 10 samples
    // AC is not a trimming key, so its zeros and NaN leave the row numbers alone. Each value tests
    // one rule: neighbours are interpolated unless one is zero, clamped or NaN, and then the
    // nearer sample is taken as it is.
    c.SetCurve(pAC, {10.0f, 20.0f, 0.0f, 40.0f, 50.0f, 1500.0f, 70.0f, kNaN, 90.0f, 100.0f});
    const TLaLog log = Parse(c);
    EXPECT_TRUE(log.Resampled);
    // Sample 9 is the last. Row 22 lies at 8.8 samples and row 23 would lie at 9.2, past the end,
    // so there are 23 rows.
    ASSERT_EQ(log.SampleCount, 23);  // 0 to 8.8 samples
    const struct {
        int row;
        float value;
    } rows[] = {
        {0, 10.0f},   // sample 0
        {1, 14.0f},   // 0.4 between 10 and 20
        {2, 18.0f},   // 0.8
        {3, 20.0f},   // 1.2: next to a zero, the nearer sample
        {4, 0.0f},    // 1.6
        {5, 0.0f},    // 2.0
        {6, 0.0f},    // 2.4
        {7, 40.0f},   // 2.8
        {8, 42.0f},   // 3.2
        {9, 46.0f},   // 3.6
        {11, 50.0f},  // 4.4: the neighbour is clamped, the nearer sample
        {12, 999.0f}, // 4.8: the clamped sample itself
        {13, 999.0f}, // 5.2
        {14, 70.0f},  // 5.6
        {16, 70.0f},  // 6.4
        {19, 90.0f},  // 7.6: next to a NaN, the nearer sample
        {21, 94.0f},  // 8.4
        {22, 98.0f},  // 8.8
    };
    for (const auto& r : rows) {
        EXPECT_FLOAT_EQ(log.Rows[r.row][pAC], r.value) << "row " << r.row;
        EXPECT_EQ(log.Rows[r.row][0], 1000.0f + static_cast<float>(r.row) * 0.05f);
    }
    // Both rows are nearest to sample 7, the NaN.
    EXPECT_TRUE(std::isnan(log.Rows[17][pAC]));  // 6.8
    EXPECT_TRUE(std::isnan(log.Rows[18][pAC]));  // 7.2
}

TEST(LaReader, ResamplingOfATenthStepFile) {
    // Every second row is a sample, bit for bit; the others lie halfway: the mean, or the
    // shallower sample when either is 0.
    lawriter::LaFileContent c = KeyedFile(2000.0f, 2000.5f, 0.1f);
    ASSERT_EQ(lawriter::SampleCountOf(c.StartDepth, c.EndDepth, c.DepthStep), 4);
    c.SetCurve(pAC, {10.1f, 20.3f, 0.0f, 40.0f});
    const TLaLog log = Parse(c);
    ASSERT_EQ(log.SampleCount, 7);
    // Row 3 lies halfway between 20.3 and 0 and takes 20.3; row 5 lies between 0 and 40 and takes
    // 0. With no nearer sample at the halfway point, the shallower one decides.
    const float expected[] = {10.1f, (10.1f + 20.3f) / 2, 20.3f, 20.3f, 0.0f, 0.0f, 40.0f};
    for (int r = 0; r < 7; ++r) EXPECT_FLOAT_EQ(log.Rows[r][pAC], expected[r]) << "row " << r;
    // Exact comparison: interpolation must not disturb the last bit of a row that coincides with a
    // sample.
    EXPECT_EQ(log.Rows[2][pAC], 20.3f);
    EXPECT_EQ(log.Rows[6][pAC], 40.0f);
}

TEST(LaReader, ValidBottomScan) {
    struct Case {
        const char* what;
        int samples;
        int markedRow;  // -1: none
        bool found;
    };
    // The scan covers the last 299 rows: in a log of 1000, row 701 is inside and row 700 is not. A
    // shorter log is scanned up to row 0. When no row passes, ValidBottom stays 0.
    const Case cases[] = {
        {"nothing passes", 1000, -1, false},
        {"a row near the bottom", 1000, 990, true},
        {"the 299th row from the end", 1000, 1000 - 299, true},
        {"the 300th row from the end is outside the scan", 1000, 1000 - 300, false},
        {"a log shorter than 300 rows", 50, 3, true},
        {"row 0 of a short log", 50, 0, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        lawriter::LaFileContent c = KeyedFile(1500.0f, 1500.0f + 0.05f * (k.samples + 0.5f), 0.05f);
        ASSERT_EQ(lawriter::SampleCountOf(c.StartDepth, c.EndDepth, c.DepthStep), k.samples);
        // The six trimming keys are raised together in one row; with 1.0 everywhere, as in the
        // first case, no row passes.
        if (k.markedRow >= 0)
            for (int p : {pRMN, pRLLD, pMSFL, pGR, pDEN, pHAC}) {
                std::vector<float> curve(k.samples, 1.0f);
                curve[k.markedRow] = 2.0f;  // P = 64, D = 1 against the row below
                c.SetCurve(p, curve);
            }
        TLaReadOptions options;
        options.ScanValidBottom = true;
        const TLaLog log = Parse(c, options);
        ASSERT_EQ(log.SampleCount, k.samples);
        EXPECT_EQ(log.ValidBottom, k.found ? 1500.0f + static_cast<float>(k.markedRow) * 0.05f : 0.0f);
    }
}

TEST(LaReader, ValidBottomIsOffByDefault) {
    lawriter::LaFileContent c = KeyedFile(1000.0f, 1010.0f, 0.05f);
    // The last row, 198, is compared with the zero row past the log. Raising GR to 5 is enough for
    // it to pass, whereas a last row of 1.0 throughout does not.
    c.SetCurve(pGR, std::vector<float>(199, 5.0f));
    EXPECT_EQ(Parse(c).ValidBottom, 0.0f);
    TLaReadOptions options;
    options.ScanValidBottom = true;
    // GR 5 over a zero row: the last row passes.
    EXPECT_EQ(Parse(c, options).ValidBottom, 1000.0f + 198.0f * 0.05f);
}

TEST(LaReader, RefusedFiles) {
    struct Case {
        const char* what;
        float start, end, step;
        std::size_t cut;  // 0: whole file
        const char* reason;
    };
    const float nan = kNaN, inf = std::numeric_limits<float>::infinity();
    // 1600 m at 0.1 m is 15,999 samples, which would fit, but they become 2 * 15,998 + 1 = 31,997
    // rows, which do not. A cut at 496 leaves a complete header, so that file gets past the header
    // checks and fails for having no rows.
    const Case cases[] = {
        {"short header", 1000.0f, 1001.0f, 0.05f, 300, "不足496字节"},
        {"no header at all", 1000.0f, 1001.0f, 0.05f, 1, "不足496字节"},
        {"zero step", 1000.0f, 1001.0f, 0.0f, 0, "采样间隔0不大于0"},
        {"negative step", 1000.0f, 1001.0f, -0.05f, 0, "不大于0"},
        {"NaN start", nan, 1001.0f, 0.05f, 0, "不是有效数值"},
        {"infinite end", 1000.0f, inf, 0.05f, 0, "不是有效数值"},
        {"end above start", 1001.0f, 1000.0f, 0.05f, 0, "终止深度1000不大于起始深度1001"},
        {"equal ends", 1000.0f, 1000.0f, 0.05f, 0, "不大于起始深度"},
        {"less than a step", 1000.0f, 1000.01f, 0.05f, 0, "没有样点"},
        {"more rows than fit", 1000.0f, 2500.1f, 0.05f, 0, "超出容量"},
        {"resampled rows do not fit", 1000.0f, 2600.0f, 0.1f, 0, "超出容量"},
        {"no record data", 1000.0f, 1001.0f, 0.05f, 496, "没有有效的数据行"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        lawriter::LaFileContent c = KeyedFile(1000.0f, 1001.0f, 0.05f);
        c.StartDepth = k.start;
        c.EndDepth = k.end;
        c.DepthStep = k.step;
        // One record is written whatever the header says, since several headers give no usable
        // count. The capacity refusals therefore follow from the rows the header promises, not
        // from the 62 samples in the file.
        c.RecordCount = 1;
        if (k.cut) c.TruncateTo = k.cut;
        const std::string message = RefusalOf(c);
        EXPECT_NE(message.find("w1.la"), std::string::npos) << message;
        EXPECT_NE(message.find(k.reason), std::string::npos) << message;
    }
}

TEST(LaReader, TheLargestLogThatFits) {
    // 29,999 rows and the row past them fill the log tables; one more does not fit.
    lawriter::LaFileContent c;
    c.NameSlots = lawriter::NameSlots({"GR"});
    c.StartDepth = 0.0f;
    c.EndDepth = 1500.0f;
    c.DepthStep = 0.05f;
    c.Fill = 3.0f;
    ASSERT_EQ(lawriter::SampleCountOf(0.0f, 1500.0f, 0.05f), 29999);
    const TLaLog log = Parse(c);
    // The row past the log counts towards the capacity: 29,999 + 1 fills the table exactly.
    EXPECT_EQ(log.Rows.size(), static_cast<std::size_t>(wells::kLogTableRows));
    // Row 0 lies at depth 0, the key in place of the missing ones: the one invalid row on top.
    EXPECT_EQ(log.SampleCount, 29999);
    EXPECT_EQ(log.Rows[29999][1], 0.0f);
    TLaReadOptions small;
    // One row less and the same file is refused, which fixes the limit from the other side.
    small.RowCapacity = wells::kLogTableRows - 1;
    EXPECT_NE(RefusalOf(c, small).find("超出容量"), std::string::npos);
}

TEST(LaReader, AllNoDataIsRefusedUnlessUntrimmed) {
    lawriter::LaFileContent c = KeyedFile(1000.0f, 1001.0f, 0.05f);
    // With no curves left every sample is the writer's fill, which the keys do not accept.
    // Untrimmed, the same 19 rows load, so the refusal comes from trimming and not from the
    // reading.
    c.Curves.clear();
    EXPECT_NE(RefusalOf(c).find("没有有效的数据行"), std::string::npos);
    TLaReadOptions asRead;
    asRead.TrimInvalidRows = false;
    EXPECT_EQ(Parse(c, asRead).SampleCount, 19);
}

TEST(LaReader, ReadsAFileAndNamesAMissingOne) {
    testsupport::TempDrives drives;
    const auto path = drives.Host("data/w7.la");
    lawriter::LaFileContent c = KeyedFile(1000.0f, 1001.0f, 0.05f);
    c.Block0 = "header block";
    c.Block348 = "last block";
    lawriter::WriteLaFile(path, c);
    const TLaLog log = wells::ReadLaFile(path.string());
    EXPECT_EQ(log.SampleCount, 19);
    // The lengths are given because the text is compared without whatever follows it in the block.
    EXPECT_EQ(std::string(log.Header.Block0.data(), 12), "header block");
    EXPECT_EQ(std::string(log.Header.Block348.data(), 10), "last block");

    const std::string missing = (drives.Root() / "none.la").string();
    try {
        wells::ReadLaFile(missing);
        ADD_FAILURE() << "loaded a missing file";
    } catch (const wells::ELaFileError& e) {
        // The message repeats the path as it was passed, so the user can tell which file failed.
        EXPECT_NE(e.Message().find(missing), std::string::npos);
        EXPECT_NE(e.Message().find("无法打开"), std::string::npos);
    }
}

// A Windows path is read under the drives root, whoever calls the reader.
TEST(LaReader, ReadsADrivePath) {
    testsupport::TempDrives drives;
    lawriter::WriteLaFile(drives.Host("d/Tessmark/曲线/w7.la"), KeyedFile(1000.0f, 1001.0f, 0.05f));
    // The path differs in case from the one written, in both folder and file name, and is still
    // found.
    EXPECT_EQ(wells::ReadLaFile("D:\\tessmark\\曲线\\W7.LA").SampleCount, 19);

    const struct {
        std::string path;
        const char* reason;
    } refused[] = {
        {"D:\\Tessmark\\none.la", "无法打开"},
        {"D:\\Tessmark\\..\\..\\w7.la", "路径无效"},
        {"D:\\Tessmark\\曲线", "不是可读的文件"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.path);
        try {
            wells::ReadLaFile(r.path);
            ADD_FAILURE() << "loaded";
        } catch (const wells::ELaFileError& e) {
            EXPECT_NE(e.Message().find(r.path), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find(r.reason), std::string::npos) << e.Message();
        }
    }
}

}  // namespace
