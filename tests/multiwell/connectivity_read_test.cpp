// Column letters, the unit detail table's index and the rows a connectivity slot takes.
#include <gtest/gtest.h>

#include "multiwell/connectivity/connectivity_column_name.h"
#include "multiwell/connectivity/connectivity_detail_table.h"
#include "multiwell/connectivity/connectivity_read.h"
#include "multiwell/detail_table_fixture.h"
#include "platform/core/rtl/exceptions.h"
#include "support/dbf_bytes.h"
#include "support/temp_drives.h"

namespace {

using multiwell::TDetailRow;

// The index counts from 0 and the name has at most two letters. For 52 the first letter is 52 / 26
// - 1 = 1, B, and the second 52 % 26 = 0, A. The range ends at 675, YZ; anything outside it,
// negative values included, gives an empty string.
TEST(ExcelColumnName, LettersOfAnIndex) {
    const struct {
        int index;
        const char* letters;
    } cases[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {51, "AZ"}, {52, "BA"}, {675, "YZ"}, {676, ""}, {-1, ""}};
    for (const auto& c : cases) EXPECT_EQ(multiwell::ExcelColumnName(c.index), c.letters) << c.index;
}

// A detail row from its group, unit, sub-layer, Wx, Elsyds, Elsyhd and Yxhd.
TDetailRow Row(std::string yczmc, std::string dymc, std::string dynscxh, std::string wx, std::string elsyds,
               std::string elsyhd, std::string yxhd) {
    return {std::move(yczmc), std::move(dymc), std::move(dynscxh), std::move(wx),
            std::move(elsyds), std::move(elsyhd), std::move(yxhd)};
}
// A continuation leaves group, unit, sub-layer and Wx empty, which is how TDetailRow::Continues()
// knows it. It only brings further thickness for the row above it.
TDetailRow Continuation(std::string elsyds, std::string elsyhd, std::string yxhd) {
    return Row("", "", "", "", std::move(elsyds), std::move(elsyhd), std::move(yxhd));
}

// Expected columns run in parallel: entry i of keys, wx, sand and eff describes the same taken
// row. A key is group#unit#sub-layer, so an empty sub-layer leaves a trailing # and a continuation
// taken as its own row gives "##".
struct TakenCase {
    const char* name;
    bool mainWell;
    std::vector<TDetailRow> rows;
    std::vector<std::string> keys, wx, sand, eff;
};

TEST(TakeConnectivityRows, RowsKeysAndSums) {
    // In the third case the limit of five counts rows looked at, not rows added: the -1 is skipped
    // but uses one, so 1 + 4 * 1 = 5 and the fifth 1 is left out. In the fifth case the
    // continuation counts twice, once in the sum 1 + 2 = 3 and once as a row with 2. An Elsyds of
    // "0" counts as not filled, like an empty one.
    const std::vector<TakenCase> cases = {
        {"continuation sums in single precision",
         true,
         {Row("S1", "1", "1", "河道", "1001.5", "0.5", "1"), Continuation("1002", "1.2", "2"),
          Row("S1", "2", "", "席状砂", "1003", "2.3", "0"), Row("S1", "3", "", "x", "1004", "1", "0")},
         {"S1#1#1", "S1#2#", "S1#3#"},
         {"河道", "席状砂", "x"},
         {"1.70000004768372", "2.29999995231628", "1"},
         {"3", "0", "0"}},
        {"a row with a sub-layer number ends the summing",
         true,
         {Row("S1", "1", "1", "a", "1", "1", "1"), Row("S1", "1", "2", "b", "1", "2", "2"),
          Continuation("1", "0.5", "0.25"), Row("S1", "2", "", "c", "1", "1", "1")},
         {"S1#1#1", "S1#1#2", "S1#2#"},
         {"a", "b", "c"},
         {"1", "2.5", "1"},
         {"1", "2.25", "1"}},
        {"negative and zero continuations are not added; five rows at most",
         true,
         {Row("S1", "1", "", "a", "1", "1", "1"), Continuation("1", "-1", "0"), Continuation("1", "1", "1"),
          Continuation("1", "1", "1"), Continuation("1", "1", "1"), Continuation("1", "1", "1"),
          Continuation("1", "1", "1"), Row("S1", "2", "", "b", "1", "0", "0")},
         {"S1#1#", "S1#2#"},
         {"a", "b"},
         {"5", "0"},
         {"5", "0"}},
        {"the main well takes rows with a group",
         true,
         {Row("S1", "1", "", "a", "0", "1", "1"), Row("0", "2", "", "b", "1", "1", "1"),
          Row("S1", "3", "", "c", "", "1", "1"), Row("S1", "4", "", "d", "1", "1", "1")},
         {"S1#1#", "S1#3#", "S1#4#"},
         {"a", "c", "d"},
         {"1", "1", "1"},
         {"1", "1", "1"}},
        {"a connected well takes rows with sand, a filled continuation as a row of its own",
         false,
         {Row("S1", "1", "", "a", "0", "1", "1"), Row("S1", "2", "", "b", "1", "1", "1"),
          Continuation("1", "2", "2"), Row("S1", "3", "", "c", "", "1", "1"), Row("S1", "4", "", "d", "9", "1", "1")},
         {"S1#2#", "##", "S1#4#"},
         {"b", "", "d"},
         {"3", "2", "1"},
         {"3", "2", "1"}},
        {"rows after the last with a filled Elsyds are not taken",
         true,
         {Row("S1", "1", "", "a", "1", "1", "1"), Row("S1", "2", "", "b", "1", "1", "1"),
          Row("S1", "3", "", "c", "0", "1", "1")},
         {"S1#1#", "S1#2#"},
         {"a", "b"},
         {"1", "1"},
         {"1", "1"}},
        {"a single row is never taken", true, {Row("S1", "1", "", "a", "1", "1", "1")}, {}, {}, {}, {}},
    };
    for (const TakenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The table and well names serve only the error text, so any values do for cases that
        // raise nothing.
        const multiwell::TTakenRows taken = multiwell::TakeConnectivityRows(c.rows, c.mainWell, "daa074.DBF", "w1");
        EXPECT_EQ(taken.rows.keys, c.keys);
        EXPECT_EQ(taken.rows.wx, c.wx);
        EXPECT_EQ(taken.rows.sand, c.sand);
        EXPECT_EQ(taken.rows.eff, c.eff);
        EXPECT_EQ(taken.leftOut, 0);
    }
}

// The second case puts the bad value in a continuation: it is converted while summing and is
// reported under the same well, with the name of its own field.
TEST(TakeConnectivityRows, ThicknessThatIsNoNumberNamesWellAndField) {
    const struct {
        std::vector<TDetailRow> rows;
        const char* message;
    } cases[] = {
        {{Row("S1", "1", "", "a", "1", "", "1"), Row("S1", "2", "", "b", "1", "1", "1")},
         "daa074.DBF：井 W1-2 的 Elsyhd 不是可用的数值：''"},
        {{Row("S1", "1", "", "a", "1", "1", "1"), Continuation("1", "1", "x"), Row("S1", "2", "", "b", "1", "1", "1")},
         "daa074.DBF：井 W1-2 的 Yxhd 不是可用的数值：'x'"},
    };
    for (const auto& c : cases) {
        try {
            multiwell::TakeConnectivityRows(c.rows, true, "daa074.DBF", "W1-2");
            // Reached only when nothing was thrown; without it a missing error would pass
            // unnoticed.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const rtl::EConvertError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

TEST(TakeConnectivityRows, KeepsAtMostTheRowCapacity) {
    // All rows are identical, which also shows that equal keys are not merged: each takes a place
    // until the capacity is full, and the 8 beyond it are counted in leftOut.
    std::vector<TDetailRow> rows(multiwell::kConnectivityRowCapacity + 8, Row("S1", "1", "", "a", "1", "1", "1"));
    const multiwell::TTakenRows taken = multiwell::TakeConnectivityRows(rows, true, "daa074.DBF", "w1");
    EXPECT_EQ(taken.rows.Count(), multiwell::kConnectivityRowCapacity);
    EXPECT_EQ(taken.leftOut, 8);
}

// W1-1 and w1-1 stand next to each other and differ only in case, so they form one run of two
// rows. The last W1-1 row comes after W1-2 and is ignored, which is why the size stays 2.
TEST(UnitDetailIndex, FirstRunOfEachWellByLowerCaseName) {
    testsupport::TempDrives drives;
    testsupport::WriteBytes(drives.Host("d/Brindel/daa074.DBF"),
                            testsupport::DbfBytes(testsupport::DetailTableSpec({
                                {"W1-1", "S1", "1", "1", "ab", "  901.50", "    1.20", "    0.50"},
                                {"w1-1", "", "", "", "", "  902.00", "    0.30", "        "},
                                {"W1-2", "S1", "1", "", "cd", "  911.00", "    2.00", "    1.00"},
                                {"W1-1", "S2", "1", "", "late", "  990.00", "    9.00", "    9.00"},
                            })));
    const multiwell::TUnitDetailIndex index = multiwell::TUnitDetailIndex::Read("D:\\Brindel\\daa074.DBF");
    const std::vector<TDetailRow>* w11 = index.Rows("w1-1");
    ASSERT_NE(w11, nullptr);
    ASSERT_EQ(w11->size(), 2u);
    EXPECT_EQ((*w11)[0].yczmc, "S1");
    EXPECT_EQ((*w11)[0].dynscxh, "1");
    EXPECT_EQ((*w11)[0].wx, "ab");
    // Numeric fields come back trimmed and without trailing zeros, "  901.50" as "901.5", while a
    // blank one stays empty and does not become "0".
    EXPECT_EQ((*w11)[0].elsyds, "901.5");
    EXPECT_EQ((*w11)[0].elsyhd, "1.2");
    EXPECT_TRUE((*w11)[1].Continues());
    EXPECT_EQ((*w11)[1].yxhd, "");
    ASSERT_NE(index.Rows("w1-2"), nullptr);
    EXPECT_EQ(index.Rows("w1-2")->size(), 1u);
    // Names are lowered when the table is read, not on lookup, so the caller has to pass the
    // lower-case name.
    EXPECT_EQ(index.Rows("W1-2"), nullptr);
    EXPECT_EQ(index.Rows("w9"), nullptr);
}

TEST(UnitDetailIndex, CacheReadsAgainOnlyWhenTheFileChanges) {
    testsupport::TempDrives drives;
    const auto host = drives.Host("d/Brindel/daa074.DBF");
    testsupport::WriteBytes(host, testsupport::DbfBytes(testsupport::DetailTableSpec({{"a", "S1", "1", "", "x", "1", "1", "1"}})));
    multiwell::TUnitDetailCache cache;
    // Held as a pointer and used only before the next Index call, which reads the changed file and
    // may replace what it points to.
    const multiwell::TUnitDetailIndex* first = &cache.Index("D:\\Brindel\\daa074.DBF");
    EXPECT_NE(first->Rows("a"), nullptr);
    // The new table has another well and one record more, so the file differs in size as well as
    // in content. The old well must then be gone, not merged with the new one.
    testsupport::WriteBytes(host, testsupport::DbfBytes(testsupport::DetailTableSpec({{"bb", "S1", "1", "", "x", "1", "1", "1"},
                                                                     {"bb", "S1", "2", "", "x", "1", "1", "1"}})));
    const multiwell::TUnitDetailIndex& second = cache.Index("D:\\Brindel\\daa074.DBF");
    EXPECT_EQ(second.Rows("a"), nullptr);
    EXPECT_NE(second.Rows("bb"), nullptr);
}

}  // namespace
