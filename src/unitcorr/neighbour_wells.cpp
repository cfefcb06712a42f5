/*
 * Loads LA files into the target and reference records, clears those records and builds the path
 * of a neighbour's file. Both loads take the frame through ReadFrame, then the depths, then the
 * curves; the target's curves come straight from the log, the reference's from the rounded
 * OldWellRecordRows. They write only what the file holds, so a record has to be reset before it is
 * loaded again. A refused file leaves the record as it was.
 */
#include "unitcorr/neighbour_wells.h"

#include <optional>

#include "platform/core/rtl/floatfmt.h"
#include "platform/core/rtl/fpcheck.h"
#include "platform/core/rtl/paths.h"
#include "platform/core/rtl/strings.h"
#include "wells/la_reader.h"

namespace unitcorr {

namespace {

constexpr int kMatchedColumns[] = {rcDepth, rcGR, rcHAC, rcRMN, rcRLLD, rcRXO};

// The reader's kind of each record column; RXO is the MSFL kind.
wells::TCurveKind KindOf(int column) {
    switch (column) {
        case rcGR: return wells::ckGR;
        case rcHAC: return wells::ckHAC;
        case rcRMN: return wells::ckRMN;
        case rcRLLD: return wells::ckRLLD;
        default: return wells::ckMSFL;
    }
}

// The records keep the first and the last depth in whole metres.
bool DepthsFitWholeMetres(const wells::TLaLog& log) {
    // Keeps the later truncation within int; a NaN depth fails both comparisons and is refused
    // too.
    const auto fits = [](float depth) { return depth > -0x1p31f && depth < 0x1p31f; };
    return fits(log.Rows[0][0]) && fits(log.Rows[static_cast<std::size_t>(log.SampleCount)][0]);
}

std::optional<wells::TLaLog> ReadWell(const std::string& path) {
    wells::TLaReadOptions options;
    options.ClampAt999 = false;
    options.TrimInvalidRows = false;
    options.ScanValidBottom = false;
    options.RecogniseR25 = false;
    // The loads index Columns up to SampleCount without a check of their own, so the reader is
    // given the row count of a record column as its limit.
    options.RowCapacity = kWellRecordRows;
    // A file the reader refuses, or whose depths are no whole metres, counts as one that does
    // not open.
    try {
        wells::TLaLog log = wells::ReadLaFile(path, options);
        if (DepthsFitWholeMetres(log)) return log;
    } catch (const rtl::Exception&) {
    }
    return std::nullopt;
}

void TakeCurveNames(const wells::TLaLog& log, std::array<std::string, kCurveNameSlots>& names) {
    for (int k = 0; k < kCurveNameSlots; ++k)
        names[k] = k < static_cast<int>(log.ColumnNames.size()) ? log.ColumnNames[k] : std::string();
}

float Rounded(float value, int decimals) { return static_cast<float>(rtl::RoundByFormat(value, decimals)); }

// The file at `path` with the frame of `record` and the curve names taken from it; nothing when
// the reader refuses it. The depth column and the curves are the caller's.
std::optional<wells::TLaLog> ReadFrame(const std::string& path, Well& record,
                                       std::array<std::string, kCurveNameSlots>& names) {
    std::optional<wells::TLaLog> log = ReadWell(path);
    if (!log) return log;
    TakeCurveNames(*log, names);
    record.SampleCount = log->SampleCount;
    record.Step = Rounded(log->DepthStep, 3);
    record.CurveNames.fill("0");
    return log;
}

// The five curves of `record` from the row table `rows` (rows[l][column], as the log's kinds
// place them); a curve at or past columnLimit reads 0.
template <class RowTable>
void TakeCurves(const wells::TLaLog& log, const RowTable& rows, int columnLimit, Well& record) {
    for (int c : kMatchedColumns) {
        if (c == rcDepth) continue;
        const int from = log.KindColumn(KindOf(c));
        // Column 0 is the depth, so 0 stands for a curve the log lacks. A curve at or past
        // columnLimit still counts as present but its column is not filled; after a reset it is
        // constant 0, and the matcher finds no match with it.
        record.CurvePresent[c] = from != 0;
        if (from == 0 || from >= columnLimit) continue;
        for (int l = 0; l < record.SampleCount; ++l) record.Columns[c][l] = rows[l][from];
    }
}

}  // namespace

void ClearWellRecord(Well& record) {
    // Step is not cleared here; ReadFrame sets it on the next load.
    record.SampleCount = record.FirstDepth = record.LastDepth = 0;
    record.CurveNames.fill("0");
    for (int c : kMatchedColumns) record.Columns[c].fill(0);
    record.CurvePresent.fill(false);
}

void ClearUnitRecord(Unit& units) {
    units.Count = 0;
    units.Names.fill("0");
    units.Tops.fill(0);
    units.Samples.fill(0);
}

void ResetOldWellRecord(TNeighbourPicking& picking) {
    ClearWellRecord(picking.OldWellRecord);
    ClearUnitRecord(picking.OldUnitRecord);
    // Needed because LoadReferenceWell skips zero samples: without it they would show the previous
    // well's values.
    for (std::size_t j = 0; j < TNeighbourPicking::TReferenceRows::RowCount; ++j) picking.OldWellRecordRows[j].fill(0);
}

void ResetNewWellRecord(TNeighbourPicking& picking) {
    // TargetWindowRanges is not touched, so ForgetTargetRanges has to be called as well when the
    // target changes.
    ClearWellRecord(picking.NewWellRecord);
    ClearUnitRecord(picking.NewUnitRecord);
}

bool LoadTargetWell(TNeighbourPicking& picking, const std::string& path) {
    Well& record = picking.NewWellRecord;
    const std::optional<wells::TLaLog> log = ReadFrame(path, record, picking.NewWellRecordCurves);
    if (!log) return false;
    // Truncated from the unrounded depth, unlike the reference: 1199.996 gives 1199 here but 1200
    // in LoadReferenceWell, which rounds to two decimals first.
    record.FirstDepth = rtl::Trunc(log->Rows[0][0]);
    record.LastDepth = rtl::Trunc(log->Rows[log->SampleCount][0]);
    for (int l = 0; l < record.SampleCount; ++l) record.Columns[rcDepth][l] = Rounded(log->Rows[l][0], 2);
    TakeCurves(*log, log->Rows, wells::LaLogColumns, record);
    return true;
}

bool LoadReferenceWell(TNeighbourPicking& picking, const std::string& path) {
    Well& record = picking.OldWellRecord;
    const std::optional<wells::TLaLog> log = ReadFrame(path, record, picking.OldWellRecordCurves);
    if (!log) return false;
    TNeighbourPicking::TReferenceRows& referenceRows = picking.OldWellRecordRows;
    const int rows = record.SampleCount;
    // Row SampleCount is copied as well, since LastDepth is taken from it; the record's columns
    // stop one row earlier.
    for (int j = 0; j <= rows && j < static_cast<int>(TNeighbourPicking::TReferenceRows::RowCount); ++j) {
        const wells::TLaLog::Row& from = log->Rows[j];
        for (int c = 0; c < kReferenceRowColumns; ++c)
            if (from[c] != 0) referenceRows[j][c] = Rounded(from[c], c == 0 ? 2 : 4);
    }
    record.FirstDepth = rtl::Trunc(referenceRows[0][0]);
    record.LastDepth = rtl::Trunc(referenceRows[rows][0]);
    for (int l = 0; l < rows; ++l) record.Columns[rcDepth][l] = referenceRows[l][0];
    TakeCurves(*log, referenceRows, kReferenceRowColumns, record);
    return true;
}

std::string NeighbourLaPath(const std::string& wellName) {
    const std::string stem = rtl::LowerCase(wellName);
    try {
        // The name comes from a table and becomes part of a path. One that is refused as a path
        // component gives an empty path, which FindNeighbourNames treats as a well without a file.
        rtl::SafePathComponent(stem);
    } catch (const rtl::EPathError&) {
        return {};
    }
    return kNeighbourCurveFolder + stem + ".la";
}

}  // namespace unitcorr
