// The sample field's files through the system's own LA reader, as the new-well load reads them.

#include <gtest/gtest.h>

#include "field/logs.h"
#include "field/model.h"
#include "field/output.h"
#include "support/temp_drives.h"
#include "wells/la_reader.h"

namespace {

TEST(SampleFieldThroughTheReader, EveryWellLoadsWholeWithAllElevenCurves) {
    testsupport::TempDrives drives;
    const field::Field f = field::BuildField(2018);
    field::WriteField(f);
    struct Kind { wells::TCurveKind kind; int column; };
    const Kind kinds[] = {
        {wells::ckRMN, 1}, {wells::ckRML, 2}, {wells::ckRLLD, 3}, {wells::ckRLLS, 4},
        {wells::ckAC, 5},  {wells::ckGR, 6},  {wells::ckMSFL, 7}, {wells::ckSP, 8},
        {wells::ckDEN, 9}, {wells::ckHAC, 10}, {wells::ckR25, 11},
    };
    wells::TLaReadOptions newWell;
    newWell.ScanValidBottom = true;
    for (const field::Well& w : f.wells) {
        SCOPED_TRACE(w.name);
        for (const std::string& path : {std::string(field::kBatchCurveFolder) + w.name + ".la",
                                        std::string(field::kNeighbourCurveFolder) + w.FileStem() + ".la"}) {
            const wells::TLaLog log = wells::ReadLaFile(path, newWell);
            const long n = lawriter::SampleCountOf(w.start, w.end, 0.05f);
            EXPECT_FALSE(log.Resampled);
            EXPECT_EQ(log.FileSampleCount, n);
            // Every key value is non-zero from the first row to the last: nothing is trimmed.
            EXPECT_EQ(log.SampleCount, n);
            EXPECT_EQ(log.StartDepth, w.start);
            for (const Kind& k : kinds) EXPECT_EQ(log.KindColumn(k.kind), k.column);
            // Noisy curves pass the valid-bottom test somewhere in the last 300 rows.
            EXPECT_GT(log.ValidBottom, w.start + (n - 300) * 0.05f - 0.01f);
            EXPECT_LE(log.ValidBottom, w.start + n * 0.05f + 0.01f);
        }
    }
}

}  // namespace
