// Inputs the fuzzers found, kept as plain cases: LA headers announcing absurd sample counts,
// UTF-8 lead bytes F5 to FF, a NUL after "..", and the text of the largest double.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <string>
#include <string_view>

#include "la/la_writer.h"
#include "platform/core/rtl/convert.h"
#include "platform/core/rtl/exceptions.h"
#include "platform/core/rtl/floatfmt.h"
#include "platform/core/rtl/gbk.h"
#include "platform/core/rtl/paths.h"
#include "support/temp_drives.h"
#include "wells/la_reader.h"

namespace {

using namespace std::string_view_literals;

long PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A 496-byte file: the header alone.
std::string HeaderOnly(float start, float end, float step) {
    lawriter::LaFileContent c;
    c.NameSlots = lawriter::NameSlots({"RMN", "GR"});
    c.StartDepth = start;
    c.EndDepth = end;
    c.DepthStep = step;
    c.RecordCount = 0;
    return lawriter::LaFileBytes(c);
}

// The reader refuses the file or loads a log within its capacity, and stays within `maxMb` of
// memory while it does.
void ExpectRefusedOrWithinCapacity(const std::string& file, const wells::TLaReadOptions& options, long maxMb) {
    const long before = PeakRssKb();
    try {
        const wells::TLaLog log = wells::ParseLaFile(file, options, "found.la");
        EXPECT_LE(log.Rows.size(), static_cast<std::size_t>(options.RowCapacity));
    } catch (const wells::ELaFileError&) {
    }
    EXPECT_LT((PeakRssKb() - before) / 1024, maxMb);
}

wells::TLaReadOptions Untrimmed() {
    wells::TLaReadOptions o;
    o.TrimInvalidRows = false;
    return o;
}

TEST(FuzzFoundLaReader, HeaderOfSevenMillionSamplesIsReadInLittleMemory) {
    // 1,400 m at 0.0002 m: 7 million samples, 1.4 GB of rows if they were allocated.
    const std::string file = HeaderOnly(1000.0f, 2400.0f, 0.0002f);
    ExpectRefusedOrWithinCapacity(file, {}, 256);
    ExpectRefusedOrWithinCapacity(file, Untrimmed(), 256);
}

TEST(FuzzFoundLaReader, SubnormalStepsAreRefusedOrLoadWithinCapacity) {
    // Headers as bits: sample counts from 5E18 to 1E40, at or past the end of the integers.
    struct Case {
        std::uint32_t start, end, step;
    };
    const Case cases[] = {
        {0xBB800000, 0x00000000, 0x000000C6},  // -0.00390625 to 0 by 2.77E-43
        {0x007A4400, 0x447AC006, 0x000000CD},  // 1.12E-38 to 1003.0004 by 2.87E-43
        {0x20202020, 0x20447A00, 0x00447AC0},  // 1.356E-19 to 1.664E-19 by 6.29E-39
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        const std::string file =
            HeaderOnly(std::bit_cast<float>(c.start), std::bit_cast<float>(c.end), std::bit_cast<float>(c.step));
        ExpectRefusedOrWithinCapacity(file, {}, 256);
        ExpectRefusedOrWithinCapacity(file, Untrimmed(), 256);
    }
}

TEST(FuzzFoundLaReader, EmptyViewWithoutDataIsRefused) {
    EXPECT_THROW(wells::ParseLaFile(std::string_view(), {}, "found.la"), wells::ELaFileError);
}

TEST(FuzzFoundGbk, LeadBytesF5ToFFBecomeOneQuestionMarkEach) {
    struct Case {
        std::string_view utf8, gbk;
    };
    const Case cases[] = {
        {"\xFF\xA1\xA1"sv, "???"sv},
        {"\xFF\x80\x80\xFF\xA1\xA1"sv, "??????"sv},
        {"\xF8\x80\x80"sv, "???"sv},
        {"\xF5\x80\x80\x80"sv, "????"sv},
        // Read as a three-byte lead, FF 9F BF would be U+F7FF, written as the invalid GBK byte FF.
        {"\xFF\x9F\xBF"sv, "???"sv},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.utf8)));
        EXPECT_EQ(rtl::Utf8ToGbk(c.utf8), c.gbk);
        EXPECT_EQ(rtl::GbkLength(c.utf8), c.gbk.size());
        EXPECT_EQ(rtl::GbkTruncate(c.utf8, 2), c.utf8.substr(0, 2));
    }
}

TEST(FuzzFoundHostPath, NulAfterDotDotIsRefused) {
    const testsupport::TempDrives drives;
    for (std::string_view path : {"d:..\0"sv, "d:..\0`\0\0\0\0\0///"sv, "D:\\a\\..\0\\b"sv}) {
        SCOPED_TRACE(testing::PrintToString(std::string(path)));
        EXPECT_THROW(rtl::HostPath(path), rtl::EPathError);
    }
}

TEST(FuzzFoundNumbers, TextOfTheLargestDoublesParsesBack) {
    for (double value : {DBL_MAX, -DBL_MAX}) {
        SCOPED_TRACE(value);
        const std::string text = rtl::FloatToStr(value);
        double back = 0;
        ASSERT_NO_THROW(back = rtl::StrToFloat(text)) << text;
        EXPECT_NEAR(back / value, 1.0, 1e-14);
        const std::string fixed = rtl::FormatFloat("0.00", value);
        ASSERT_NO_THROW(back = rtl::StrToFloat(fixed)) << fixed;
        EXPECT_EQ(rtl::RoundByFormat(value, 2), back);
    }
}

}  // namespace
