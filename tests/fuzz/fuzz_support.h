#pragma once
// What the libFuzzer harnesses share: a property check whose failure libFuzzer records as a
// crash, the options byte that leads the inputs of the file readers, and the drives root of the
// run for the readers that open files by path.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/temp_drives.h"
#include "wells/la_reader.h"

namespace fuzzsupport {

// Prints the broken property and aborts, so libFuzzer keeps the input.
void Check(bool ok, const char* property);

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// An input of a file reader: its first byte chooses the reader's options, the rest is the file.
struct TOptionsAndFile {
    std::uint8_t Options = 0;
    std::string_view File;
};
TOptionsAndFile SplitOptions(const std::uint8_t* data, std::size_t size);

// The LA reader's options from the options byte; 0 gives the defaults. Bit 0 turns the clamp
// off, bit 1 the trimming, bit 2 turns the valid-bottom scan on, bit 3 the R25 names off, and
// bits 4-5 pick the row capacity from kLaRowCapacities.
inline constexpr std::uint8_t kLaNoClamp = 0x01, kLaNoTrim = 0x02, kLaScanBottom = 0x04, kLaNoR25 = 0x08;
inline constexpr std::array<int, 4> kLaRowCapacities = {wells::TLaReadOptions{}.RowCapacity, 1000, 64, 2};
wells::TLaReadOptions LaOptionsOf(std::uint8_t options);

// The unit-table reader's arguments from the options byte: bit 0 asks for the save list, bits
// 1-2 pick the LA file name from kUnitWellFiles.
inline constexpr std::uint8_t kUnitWithSaveList = 0x01;
inline constexpr std::array<const char*, 4> kUnitWellFiles = {"N8-1-1.LA", "n8-1-2.la", "N8-1-1", "x"};
bool UnitWithSaveList(std::uint8_t options);
const char* UnitWellFileOf(std::uint8_t options);

// The table-number harness's reader from the options byte (bits 3-5; the well as above): the
// unit readers of the main window, the fault view, the fault commands and the neighbour picking,
// the small-layer table, the coordinate table, the detail table for a main and a connected well.
enum TTableNumberReader { tnUnitTable, tnViewUnits, tnUnitIndex, tnNeighbourUnits, tnSmallLayers, tnCoordinates,
                          tnDetailMain, tnDetailConnected };
TTableNumberReader TableNumberReaderOf(std::uint8_t options);
inline std::uint8_t TableNumberOptions(TTableNumberReader reader) { return static_cast<std::uint8_t>(reader << 3); }

// A drives root for the whole run (STRATCORR_DRIVES points at it), removed when the run ends.
const testsupport::TempDrives& Drives();

}  // namespace fuzzsupport
