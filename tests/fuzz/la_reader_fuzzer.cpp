// ParseLaFile on any bytes, with the options from the first byte: the file is loaded or refused
// with ELaFileError, and a loaded log fits its row capacity and names only its own columns.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "wells/la_reader.h"

using fuzzsupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [optionsByte, file] = fuzzsupport::SplitOptions(data, size);
    const wells::TLaReadOptions options = fuzzsupport::LaOptionsOf(optionsByte);
    wells::TLaLog log;
    try {
        log = wells::ParseLaFile(file, options, "fuzz.la");
    } catch (const wells::ELaFileError&) {
        return 0;
    }
    Check(log.SampleCount >= 0, "a loaded log has a sample count");
    Check(log.Rows.size() == static_cast<std::size_t>(log.SampleCount) + 1, "a log has the row past its end");
    Check(log.Rows.size() <= static_cast<std::size_t>(options.RowCapacity), "a log fits its row capacity");
    Check(log.RecordCount == (log.FileSampleCount + wells::LaSamplesPerRecord - 1) / wells::LaSamplesPerRecord,
          "records cover the file's samples");
    const int columns = static_cast<int>(log.ColumnNames.size());
    Check(columns >= 1 && columns <= 1 + wells::LaNameSlots, "one column per named slot");
    for (int column : log.KindColumns) Check(column >= 0 && column < columns, "a kind names a column");
    for (const auto& row : log.TrackTable)
        for (int column : row) Check(column >= -1 && column < columns, "a track slot names a column");
    if (!options.ScanValidBottom) Check(log.ValidBottom == 0, "no valid bottom without the scan");
    return 0;
}
