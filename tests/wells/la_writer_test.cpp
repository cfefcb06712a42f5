// The LA fixture writer puts each field at its offset, big-endian, without the reader.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "la/la_writer.h"

namespace {

// Taking ints lets a test write bytes above 0x7F, such as 0xFF, without a narrowing error in the
// braces. Appending one by one keeps zero bytes, where a string literal would end at the first.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s.push_back(static_cast<char>(b));
    return s;
}

TEST(LaWriter, HeaderFieldsSitAtTheirOffsets) {
    lawriter::LaFileContent c;
    c.Block0 = "W1";
    // The second word is negative to show 16-bit two's complement: -2 is 0xFFFE, so the bytes are
    // FF FE.
    c.Words164 = {0x0102, -2};
    c.NameSlots = lawriter::NameSlots({"RMN", "G R"});
    c.StartDepth = 1000.0f;  // 0x447A0000
    c.EndDepth = 1000.5f;    // 0x447A2000
    c.DepthStep = 0.5f;      // 0x3F000000
    c.Words260 = {7, 8};
    c.Value264 = -1.0f;  // 0xBF800000
    c.Block348 = "end";
    const std::string b = lawriter::LaFileBytes(c);

    // A record is 40 curves × 62 samples × 4 bytes = 9920 bytes, after a header of 496. N is
    // (1000.5 - 1000) / 0.5 = 1.
    ASSERT_EQ(b.size(), 496u + 9920u);  // N = 1: one record
    EXPECT_EQ(b.substr(0, 3), Bytes({'W', '1', 0}));
    EXPECT_EQ(b.substr(164, 4), Bytes({0x01, 0x02, 0xFF, 0xFE}));
    EXPECT_EQ(b.substr(168, 12), "RMN G R     ");
    EXPECT_EQ(b.substr(244, 4), "    ");
    EXPECT_EQ(b.substr(248, 12), Bytes({0x44, 0x7A, 0, 0, 0x44, 0x7A, 0x20, 0, 0x3F, 0, 0, 0}));
    EXPECT_EQ(b.substr(260, 8), Bytes({0, 7, 0, 8, 0xBF, 0x80, 0, 0}));
    EXPECT_EQ(b.substr(348, 4), Bytes({'e', 'n', 'd', 0}));
}

TEST(LaWriter, RecordsAreCurveMajorWithFillAndTruncation) {
    lawriter::LaFileContent c;
    c.StartDepth = 0.0f;
    c.EndDepth = 63.0f;
    c.DepthStep = 1.0f;  // N = 63: two records
    c.SetCurve(1, {1.0f, 2.0f});
    c.SetCurve(40, lawriter::Runs({{62, 0.0f}, {1, 3.0f}}));
    c.Fill = -999.25f;  // 0xC479D000
    std::string b = lawriter::LaFileBytes(c);
    ASSERT_EQ(b.size(), 496u + 2 * 9920u);
    // Sample s of position p in record r lies at 496 + 9920r + 248(p - 1) + 4s, where 248 is 62
    // samples of 4 bytes. Sample 62 is therefore the first of record 1.
    EXPECT_EQ(b.substr(496, 8), Bytes({0x3F, 0x80, 0, 0, 0x40, 0, 0, 0}));        // position 1, samples 0 and 1
    EXPECT_EQ(b.substr(496 + 8, 4), Bytes({0xC4, 0x79, 0xD0, 0}));                // sample 2 not given
    EXPECT_EQ(b.substr(496 + 39 * 248, 4), Bytes({0, 0, 0, 0}));                   // position 40, sample 0
    EXPECT_EQ(b.substr(496 + 9920 + 39 * 248, 4), Bytes({0x40, 0x40, 0, 0}));      // position 40, sample 62
    EXPECT_EQ(b.substr(496 + 9920 + 39 * 248 + 4, 4), Bytes({0xC4, 0x79, 0xD0, 0}));  // padding

    c.TruncateTo = 500;
    EXPECT_EQ(lawriter::LaFileBytes(c).size(), 500u);
    c.TruncateTo.reset();
    c.RecordCount = 0;
    EXPECT_EQ(lawriter::LaFileBytes(c).size(), 496u);
}

TEST(LaWriter, RefusesFieldsThatDoNotFit) {
    lawriter::LaFileContent c;
    // Writing the slot directly bypasses the helper, so the five-letter name is refused only when
    // the bytes are built; NameSlots refuses its own input at once.
    c.NameSlots[0] = "RLLDX";
    EXPECT_THROW(lawriter::LaFileBytes(c), std::invalid_argument);
    EXPECT_THROW(lawriter::NameSlots({"ABCDE"}), std::invalid_argument);
    EXPECT_THROW(c.SetCurve(41, {}), std::invalid_argument);
}

}  // namespace
