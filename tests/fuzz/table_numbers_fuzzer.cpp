// Every reader of a table number on any file, the reader and the well chosen by the first byte:
// the unit readers of the main window, the fault view, the fault commands and the neighbour
// picking, the small-layer reader, the coordinate table and the unit detail table. The table is
// read or refused with the table layer's errors, and every depth, thickness and coordinate read
// is a finite number within tables::kTableNumberLimit, so the map's pixels and the sums built on
// them are numbers too.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/fuzz_support.h"
#include "multiwell/connectivity/connectivity_detail_table.h"
#include "multiwell/connectivity/connectivity_read.h"
#include "multiwell/fault_view/view_table_readers.h"
#include "multiwell/faults/fault_unit_index.h"
#include "multiwell/lists_and_map/well_map.h"
#include "platform/core/db/table.h"
#include "platform/core/rtl/convert.h"
#include "platform/core/rtl/exceptions.h"
#include "platform/core/rtl/strings.h"
#include "tables/small_layer_tables.h"
#include "tables/table_numbers.h"
#include "tables/unit_tables.h"
#include "unitcorr/neighbour_units.h"

using fuzzsupport::Check;

namespace {

constexpr const char* kTable = "D:\\table.dbf";

void CheckNumber(double value) {
    Check(std::fabs(value) <= tables::kTableNumberLimit, "a number read is finite and within the bound");
}

// A sum written as text: it reads back as a finite number.
void CheckSum(const std::string& text) {
    double value = 0;
    try {
        value = rtl::StrToFloat(text);
    } catch (const rtl::EConvertError&) {
        Check(false, "a sum of thicknesses is a number");
    }
    Check(std::isfinite(value), "a sum of thicknesses is finite");
}

void ReadWith(fuzzsupport::TTableNumberReader reader, const char* laFile) {
    const std::string key = tables::UnitWellKey(laFile);
    switch (reader) {
        case fuzzsupport::tnUnitTable: {
            const std::unique_ptr<tables::TUnitTableRead> read = tables::ReadUnitTable(kTable, laFile, false);
            for (int i = 0; i <= read->LastRow; ++i) CheckNumber(read->Block.Dyds[i]);
            break;
        }
        case fuzzsupport::tnViewUnits:
            for (const float depth : multiwell::ReadViewUnitsOfKey(kTable, key).Depths) CheckNumber(depth);
            break;
        case fuzzsupport::tnUnitIndex: {
            const multiwell::TUnitIndex index = multiwell::TUnitIndex::Read(kTable);
            if (const multiwell::TUnitBlock* block = index.Block(key))
                for (const float top : multiwell::DatedUnits(*block, 195, kTable, key).tops) CheckNumber(top);
            break;
        }
        case fuzzsupport::tnNeighbourUnits: {
            auto units = std::make_unique<unitcorr::Unit>();
            unitcorr::ReadWellUnits(kTable, key, *units);
            for (int i = 0; i < units->Count; ++i) CheckNumber(units->Tops[i]);
            break;
        }
        case fuzzsupport::tnSmallLayers: {
            const std::unique_ptr<tables::TSmallLayerRead> read = tables::ReadSmallLayerTable(kTable);
            for (int i = 0; i <= read->LastRow; ++i)
                for (const float value : read->Rows.Records[i].Float) CheckNumber(value);
            break;
        }
        case fuzzsupport::tnCoordinates:
            for (const multiwell::MapWell& w : multiwell::ReadCoordinateTable(kTable).wells) {
                CheckNumber(w.rawX);
                CheckNumber(w.rawY);
                // The map's pixels of the well and its circle.
                for (const float v : {w.x - 5, w.x + 5, w.y - 5, w.y + 5}) multiwell::MapPixel(v);
            }
            break;
        case fuzzsupport::tnDetailMain:
        case fuzzsupport::tnDetailConnected: {
            const multiwell::TUnitDetailIndex index = multiwell::TUnitDetailIndex::Read(kTable);
            if (const std::vector<multiwell::TDetailRow>* rows = index.Rows(key)) {
                const multiwell::TTakenRows taken = multiwell::TakeConnectivityRows(*rows, reader == fuzzsupport::tnDetailMain, kTable, key);
                for (const std::string& sum : taken.rows.sand) CheckSum(sum);
                for (const std::string& sum : taken.rows.eff) CheckSum(sum);
            }
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [options, file] = fuzzsupport::SplitOptions(data, size);
    testsupport::WriteBytes(fuzzsupport::Drives().Host("d/table.dbf"), file);
    try {
        ReadWith(fuzzsupport::TableNumberReaderOf(options), fuzzsupport::UnitWellFileOf(options));
    } catch (const db::EDatabaseError&) {
    } catch (const rtl::EConvertError&) {
    }
    return 0;
}
