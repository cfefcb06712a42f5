// The correlation benchmarks' pair of long logs: 29,900 samples (1,495 m) each, the sample
// field's units in both, written by make_field --long-pair.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "field/logs.h"
#include "field/model.h"
#include "field/output.h"
#include "la_read_back.h"
#include "support/temp_drives.h"

namespace {

TEST(LongPair, TwoWellsOf29900SamplesWithTheFieldsUnits) {
    // Both fields come from the same seed, so the unit columns can be compared one by one.
    const field::Field pair = field::BuildLongPair(2018);
    const field::Field sample = field::BuildField(2018);
    ASSERT_EQ(pair.wells.size(), 2u);
    EXPECT_EQ(pair.wells[0].name, "LONG-1-1");
    EXPECT_EQ(pair.wells[1].name, "LONG-1-2");
    // Stops the test on a mismatch, because the loop below indexes both lists with one counter.
    ASSERT_EQ(pair.units.size(), sample.units.size());
    for (std::size_t k = 0; k < pair.units.size(); ++k) {
        EXPECT_EQ(pair.units[k].Label(), sample.units[k].Label());
        EXPECT_EQ(pair.units[k].facies, sample.units[k].facies);
    }
    for (int i = 0; i < 2; ++i) {
        const field::Well& w = pair.wells[i];
        SCOPED_TRACE(w.name);
        const long n = lawriter::SampleCountOf(w.start, w.end, field::kDepthStep);
        EXPECT_EQ(n, 29900);
        // 29,900 samples fill 483 records of 62, which makes 29,946 rows with the padding, 54
        // under the limit.
        EXPECT_NEAR(n * 0.05, 1495.0, 1e-9);
        // The main window's log tables hold 30,000 rows, the last record's padding included.
        EXPECT_LE(lawriter::RecordsFor(n) * 62, 30000);
        // Every unit present, deeper than 100 m and inside the log.
        EXPECT_GT(w.tops.front(), 100.0);
        // The 10 m left above the first top and below the last base is 200 samples at the 0.05 m
        // step.
        EXPECT_GT(w.tops.front(), w.start + 10);
        EXPECT_LT(w.tops.back(), w.start + n * 0.05 - 10);
        // No unit may thin to nothing here, whereas the sample field's pinched-out unit has zero
        // thickness in some wells.
        for (std::size_t k = 0; k < pair.units.size(); ++k)
            EXPECT_GT(pair.Thickness(i, static_cast<int>(k)), 1.0) << pair.units[k].Label();
        EXPECT_EQ(field::SynthesizeLog(pair, i).count, 29900);
    }
    EXPECT_NE(pair.wells[0].tops, pair.wells[1].tops);
}

TEST(LongPair, ProgramWritesItIntoAFolder) {
    testsupport::TempDrives drives;
    const std::filesystem::path folder = drives.Root() / "bench" / "pair";
    // The quotes keep a folder path with spaces as one shell argument; only standard output is
    // dropped, so error messages still show.
    const std::string command = std::string(MAKE_FIELD_PROGRAM) + " --long-pair '" + folder.string() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // Not the sample field: nothing under the drives' folders.
    EXPECT_FALSE(std::filesystem::exists(drives.Root() / "d"));

    // The command passes no seed, so the byte comparison below holds only while the program builds
    // its pair from 2018 too.
    const field::Field pair = field::BuildLongPair(2018);
    for (int i = 0; i < 2; ++i) {
        const std::string bytes = testsupport::ReadBytes(folder / (pair.wells[i].FileStem() + ".la"));
        // The count comes from the header's depths and step, the records from the file size: 496 +
        // 483 × 9,920 = 4,791,856 bytes.
        const fieldtest::ReadBack r = fieldtest::Read(bytes);
        EXPECT_EQ(r.count, 29900);
        EXPECT_EQ(r.records, 483u);  // 62 × 482 < 29,900 <= 62 × 483
        EXPECT_EQ(bytes, lawriter::LaFileBytes(field::LaContent(pair, i, field::SynthesizeLog(pair, i))));
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / field::kUnitTableName));
    // Without a folder after it, the option must end in a non-zero exit status.
    EXPECT_NE(std::system((std::string(MAKE_FIELD_PROGRAM) + " --long-pair >/dev/null 2>&1").c_str()), 0);
}

}  // namespace
