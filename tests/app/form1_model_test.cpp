// The main window's data model as it stands before anything is loaded, and the unit colour.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <unistd.h>

#include "app/form1_data.h"
#include "main_window.h"

namespace {

// Neither BuildComponents nor Create is called, so the test sees what construction alone leaves.
// LinkMode and ColumnUnit, for instance, are still 0 here and get their working values only at
// start-up.
TEST(Form1Model, NewWindowHoldsZerosAndEmptyStrings) {
    // The window carries its tables inside itself, about 33 MB, which is too much for a usual
    // stack.
    auto f = std::make_unique<testapp::HeadlessMainWindow>();

    EXPECT_EQ(f->CorrelationMode, 1);
    for (int count : {f->OldSampleCount, f->NewSampleCount, f->OldLayerCount, f->OldBoundaryCount,
                      f->NewLayerCount, f->NewUnitCount, f->ResultCount, f->UnitsToCheckCount,
                      f->DrawnOldBoundaryCount, f->WindowRowCount, f->OldTableLastRow, f->NewTableLastRow,
                      f->LayerKind, f->OldPaintDisabled, f->NewPaintDisabled, f->LinkMode, f->LinkRowOffset,
                      f->ColumnUnit, f->DragActive})
        EXPECT_EQ(count, 0);
    for (float depth : {f->OldStartDepth, f->NewStartDepth, f->OldEndDepth, f->NewEndDepth, f->OldDepthStep,
                        f->NewDepthStep, f->NewValidBottom, f->UnitWindowAbove, f->UnitWindowBelow})
        EXPECT_EQ(depth, 0.0f);
    for (const std::string* s : {&f->OldLaPath, &f->NewLaPath, &f->OldLaFileName, &f->NewLaFileName,
                                 &f->UnitTablePath, &f->OldUnitKey, &f->NewUnitKey, &f->BatchLaPath,
                                 &f->CurrentUnitName, &f->KernelUnitName})
        EXPECT_TRUE(s->empty());

    // Entries at both ends of the lists and tables.
    EXPECT_EQ(f->OldLogTable[0][0], 0.0f);
    EXPECT_EQ(f->NewLogTable[TForm1Data::LogTableRows - 1][49], 0.0f);
    EXPECT_EQ(f->OldLogCopy[TForm1Data::LogCopyRows - 1][49], 0.0f);
    EXPECT_EQ(f->NewLayerTops[TForm1Data::LayerTopRows - 1][0], 0.0f);
    EXPECT_EQ(f->ReferenceWindow[TForm1Data::WindowRows - 1][14], 0.0f);
    EXPECT_EQ(f->AcceptedTops[0], 0.0f);
    EXPECT_EQ(f->AcceptedTops[TForm1Data::UnitCapacity - 1], 0.0f);
    EXPECT_EQ(f->ResultNewDepths[TForm1Data::ResultDepthCapacity - 1], 0.0f);
    EXPECT_EQ(f->OldCurveColumns[11], 0);
    EXPECT_EQ(f->NewTrackTable[2][3], 0);
    EXPECT_TRUE(f->OldLayerNames[TForm1Data::LayerNameCapacity - 1].empty());
    EXPECT_TRUE(f->ResultNames[0].empty());
    EXPECT_TRUE(f->UnitTableRows.New.Yczmc[TUnitTableBlock::Capacity - 1].empty());
    EXPECT_TRUE(f->SaveUnitList.Dymc[0].empty());
    EXPECT_TRUE(f->CurveNameTable[99][5].empty());
}

TEST(Form1Model, ModuleObjectsResetToTheirStartValues) {
    // These objects belong to the program and not to a window, so values survive from one window
    // to the next until the reset. Each gets a value other than its start value first, or a reset
    // that skipped one would go unnoticed.
    NewWellName = "N8-1-21";
    SmallLayerTablePath = "D:\\a.DBF";
    SmallLayerTableName = "a.DBF";
    SmallLayerTableCopyPath = "D:\\b.DBF";
    SaveKind = 2;
    ResetMainWindowModuleObjects();
    EXPECT_TRUE(NewWellName.empty());
    EXPECT_TRUE(SmallLayerTablePath.empty());
    EXPECT_TRUE(SmallLayerTableName.empty());
    EXPECT_TRUE(SmallLayerTableCopyPath.empty());
    EXPECT_EQ(SaveKind, 0);
}

// Data past a capacity is refused with a message naming the list, not written past the end.
TEST(Form1Model, CapacityChecksRefuseTheFirstEntryPastTheTable) {
    EXPECT_NO_THROW(TForm1Data::CheckLogRows(30000, "the new-well log table"));
    // Caught by hand instead of with EXPECT_THROW because the message is examined too.
    try {
        TForm1Data::CheckLogRows(30001, "the new-well log table");
        ADD_FAILURE() << "30,001 rows were taken";
    } catch (const rtl::ECapacityError& e) {
        EXPECT_NE(std::string(e.what()).find("the new-well log table"), std::string::npos) << e.what();
    }
    EXPECT_THROW(TForm1Data::CheckLogRows(-1, "the new-well log table"), rtl::ECapacityError);
    // A boundary list fits the per-unit lists: 500 units, results up to position 500.
    EXPECT_NO_THROW(TForm1Data::CheckBoundaryCount(500, "the old well's units"));
    // A count of 500 fills positions 0 to 499 of a per-unit list, so 501 is the first to be
    // refused.
    EXPECT_THROW(TForm1Data::CheckBoundaryCount(501, "the old well's units"), rtl::ECapacityError);
}

// The second number in statm is the count of resident pages, and the page size turns it into
// bytes. This works on Linux only; if the file can't be opened, the result is 0.
long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// The tables take about 33 MB; a new window maps only what it writes.
TEST(Form1Model, ConstructionLeavesTheTablesUnmapped) {
    const long before = ResidentBytes();
    auto f = std::make_unique<testapp::HeadlessMainWindow>();
    const long grown = ResidentBytes() - before;
    // The limit is 8 MiB, far below the size of the tables but with room for other allocations. A
    // constructor that wrote zeros through the tables would touch all their pages and go over it.
    EXPECT_LT(grown, 8L << 20) << grown << " bytes became resident";
    f->NewLogCopy[1000][1] = 1.0f;  // the table is usable
    EXPECT_EQ(f->NewLogCopy[1000][1], 1.0f);
}

TEST(UnitColour, CarriesTheLowByteOfTheUnitInTheBlueChannel) {
    struct Case {
        int unit;
        ui::TColor colour;
    };
    // Red is the lowest byte, so unit 0 gives 210 + 20 * 256 = 5330. Unit 20 adds 20 * 65536 =
    // 1310720, which makes 1316050. Only the low byte of the unit counts: 300 - 256 = 44 and 499 -
    // 256 = 243.
    const Case cases[] = {
        {0, 5330},                          // RGB(210, 20, 0)
        {1, ui::RGB(210, 20, 1)},
        {20, 1316050},                      // the overlay's font colour
        {255, ui::RGB(210, 20, 255)},
        {256, 5330},                        // units 256 apart share a colour
        {300, ui::RGB(210, 20, 44)},
        {499, ui::RGB(210, 20, 243)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        EXPECT_EQ(UnitColour(c.unit), c.colour);
    }
}

}  // namespace
