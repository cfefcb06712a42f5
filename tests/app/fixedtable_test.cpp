/*
 * Checks a fixed-size table of rows and columns together with the capacity and index checks that
 * belong to it. The tests touch the table at its first and last positions, then try counts and
 * indexes on both sides of each limit and expect rtl::ECapacityError beyond it. Where the
 * library's assertions are compiled in, a death test covers accesses past the end.
 */
#include "platform/core/rtl/fixedtable.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Table = rtl::TFixedTable<float, 1000, 50>;

TEST(FixedTable, StartsZeroedAndKeepsWhatIsWritten) {
    // 1000 rows of 50 floats take 200,000 bytes, so the table lives on the heap.
    auto t = std::make_unique<Table>();
    EXPECT_EQ((*t)[0][0], 0.0f);
    EXPECT_EQ((*t)[999][49], 0.0f);
    (*t)[999][49] = 2.5f;
    (*t)[0][1] = -1.0f;
    EXPECT_EQ((*t)[999][49], 2.5f);
    EXPECT_EQ((*t)[0][1], -1.0f);
    EXPECT_EQ((*t)[0][0], 0.0f);
    EXPECT_EQ(&(*t)[1][0], &(*t)[0][0] + 50);  // rows are contiguous
}

TEST(FixedTable, CapacityChecksRefuseWhatDoesNotFit) {
    struct Case {
        long long count;
        bool fits;
    };
    // A count may equal the capacity: 1000 rows fill positions 0 to 999.
    for (const Case c : {Case{0, true}, Case{1000, true}, Case{1001, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.count);
        if (c.fits)
            EXPECT_NO_THROW(Table::CheckRows(c.count, "the test table"));
        else
            EXPECT_THROW(Table::CheckRows(c.count, "the test table"), rtl::ECapacityError);
    }
}

TEST(FixedTable, CapacityMessageNamesTheListAndBothNumbers) {
    try {
        rtl::CheckCapacity(30062, 30000, "the old-well log table");
        FAIL() << "no exception";
    } catch (const rtl::ECapacityError& e) {
        EXPECT_NE(e.Message().find("the old-well log table"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("30062"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("30000"), std::string::npos) << e.Message();
    }
}

TEST(FixedTable, IndexCheckAcceptsTheLastPositionOnly) {
    EXPECT_NO_THROW(rtl::CheckIndex(0, 500, "the unit list"));
    EXPECT_NO_THROW(rtl::CheckIndex(499, 500, "the unit list"));
    // An index, unlike a count, must stay below the limit.
    EXPECT_THROW(rtl::CheckIndex(500, 500, "the unit list"), rtl::ECapacityError);
    EXPECT_THROW(rtl::CheckIndex(-1, 500, "the unit list"), rtl::ECapacityError);
}

#if defined(_GLIBCXX_ASSERTIONS)
// The checked build stops at an access past the end instead of writing there.
TEST(FixedTableDeathTest, AccessPastTheEndStopsTheCheckedBuild) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto t = std::make_unique<Table>();
    // volatile hides the values from the compiler, leaving the bounds check to run time.
    volatile std::size_t row = 1000, col = 50;
    EXPECT_DEATH((*t)[row][0] = 1.0f, "row 1000");
    EXPECT_DEATH((*t)[0][col] = 1.0f, "");
}
#endif

}  // namespace
