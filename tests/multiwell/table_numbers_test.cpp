// Numbers that are no depth or coordinate, through every reader of the unit, small-layer,
// detail and coordinate tables: each refuses the record with the same error, naming the file,
// the well and the field.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "multiwell/connectivity/connectivity_detail_table.h"
#include "multiwell/connectivity/connectivity_read.h"
#include "multiwell/detail_table_fixture.h"
#include "multiwell/fault_view/view_table_readers.h"
#include "multiwell/faults/fault_unit_index.h"
#include "multiwell/lists_and_map/well_map.h"
#include "platform/core/rtl/exceptions.h"
#include "support/dbf_bytes.h"
#include "support/temp_drives.h"
#include "tables/small_layer_tables.h"
#include "tables/unit_tables.h"
#include "unitcorr/neighbour_units.h"

namespace {

using testsupport::DbfSpec;

// A value put into a number field: as the text of an N field, or as the double of a Visual
// FoxPro B field. `shown` is its text as the table gives it (FloatToStr of the value).
struct TValue {
    const char* name;
    std::string text;
    double binary;
    bool isBinary;
    const char* shown;
    bool refused;
    float read;  // the value read when it is not refused
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

const TValue kValues[] = {
    {"exponent beyond a float", "1E39", 0, false, "1E39", true, 0},
    {"negative exponent beyond a float", "-1E39", 0, false, "-1E39", true, 0},
    {"three thousand kilometres", "3.0E9", 0, false, "3000000000", true, 0},
    {"just beyond a million", "1000000.01", 0, false, "1000000.01", true, 0},
    {"NaN in a binary field", "", kNaN, true, "NAN", true, 0},
    {"infinity in a binary field", "", kInf, true, "INF", true, 0},
    {"negative infinity in a binary field", "", -kInf, true, "-INF", true, 0},
    {"a million is still a depth", "1000000.00", 0, false, "", false, 1.0e6f},
    {"minus a million in a binary field", "", -1.0e6, true, "", false, -1.0e6f},
    {"an exponent within the bound", "1.2345E3", 0, false, "", false, 1234.5f},
};

// One reader: its table with a plain value in the number field tried, where that field is, and
// what the refusal names.
struct TReader {
    const char* name;
    const char* file;  // under the drives root
    std::function<DbfSpec()> table;
    std::size_t column, record;
    const char* well;
    const char* field;
    std::function<float(const std::string& path)> read;
};

DbfSpec UnitTable() { return testsupport::UnitTableSpec({{"w1-2-3", "1", "S1", "1", "1000.00", ""}}); }

DbfSpec CoordinateTable() {
    DbfSpec spec;
    spec.columns = {{"JH", 'C', 16}, {"ZZBX", 'N', 10, 1}, {"HZBY", 'N', 10, 1}};
    spec.records = {{{"N8-1-1", "34600.0", "8600.0"}}};
    return spec;
}

DbfSpec DetailTable() {
    return testsupport::DetailTableSpec(
        {{"w1", "S1", "1", "", "a", "1", "1.00", "1.00"}, {"w1", "S1", "2", "", "b", "1", "1.00", "1.00"}});
}

const TReader kReaders[] = {
    {"unit table of the main window", "d/daa073.DBF", UnitTable, 4, 0, "w1-2-3", "Dyds",
     [](const std::string& path) { return tables::ReadUnitTable(path, "w1-2-3.la", true)->Block.Dyds[0]; }},
    {"fault view's units of a key", "d/daa073.DBF", UnitTable, 4, 0, "w1-2-3", "Dyds",
     [](const std::string& path) { return multiwell::ReadViewUnitsOfKey(path, "w1-2-3").Depths.at(0); }},
    {"fault commands' unit index", "d/daa073.DBF", UnitTable, 4, 0, "w1-2-3", "Dyds",
     [](const std::string& path) {
         const multiwell::TUnitIndex index = multiwell::TUnitIndex::Read(path);
         return multiwell::DatedUnits(*index.Block("w1-2-3"), 195, path, "w1-2-3").tops.at(0);
     }},
    {"neighbour picking's units", "d/daa073.DBF", UnitTable, 4, 0, "w1-2-3", "Dyds",
     [](const std::string& path) {
         auto units = std::make_unique<unitcorr::Unit>();
         unitcorr::ReadWellUnits(path, "w1-2-3", *units);
         EXPECT_EQ(units->Count, 1);
         return units->Tops[0];
     }},
    {"small-layer table", "d/w1-2-3.dbf",
     [] { return testsupport::SmallLayerTableSpec({{testsupport::SmallLayerCells("S11", "1000.00")}}); }, 1, 0,
     "w1-2-3", "小层界限外",
     [](const std::string& path) { return tables::ReadSmallLayerTable(path)->Rows.Records[0].Top(); }},
    {"coordinate table, x", "d/zb.dbf", CoordinateTable, 1, 0, "N8-1-1", "Zzbx",
     [](const std::string& path) { return multiwell::ReadCoordinateTable(path).wells.at(0).rawX; }},
    {"coordinate table, y", "d/zb.dbf", CoordinateTable, 2, 0, "N8-1-1", "Hzby",
     [](const std::string& path) { return multiwell::ReadCoordinateTable(path).wells.at(0).rawY; }},
    {"unit detail table", "d/daa074.DBF", DetailTable, 7, 0, "w1", "Elsyhd",
     [](const std::string& path) {
         const multiwell::TUnitDetailIndex index = multiwell::TUnitDetailIndex::Read(path);
         const multiwell::TTakenRows taken = multiwell::TakeConnectivityRows(*index.Rows("w1"), true, path, "w1");
         return std::stof(taken.rows.sand.at(0));
     }},
};

// The value into the reader's field; a binary value makes the table Visual FoxPro's and the
// column a B field, the other records' values kept.
DbfSpec WithValue(const TReader& reader, const TValue& value) {
    DbfSpec spec = reader.table();
    testsupport::DbfColumn& column = spec.columns[reader.column];
    if (value.isBinary) {
        spec.version = 0x30;
        column.type = 'B';
        column.length = 8;
        for (testsupport::DbfRecord& r : spec.records) {
            std::string& cell = r.cells[reader.column];
            cell = testsupport::LeDouble(cell.empty() ? 0.0 : std::stod(cell));
        }
        spec.records[reader.record].cells[reader.column] = testsupport::LeDouble(value.binary);
    } else {
        column.length = 12;
        spec.records[reader.record].cells[reader.column] = value.text;
    }
    return spec;
}

TEST(TableNumbers, EveryReaderRefusesANumberThatIsNoDepthOrCoordinate) {
    testsupport::TempDrives drives;
    for (const TReader& reader : kReaders) {
        for (const TValue& value : kValues) {
            SCOPED_TRACE(std::string(reader.name) + ", " + value.name);
            const std::string path = drives.Host(reader.file).string();
            testsupport::WriteBytes(path, testsupport::DbfBytes(WithValue(reader, value)));
            if (!value.refused) {
                EXPECT_EQ(reader.read(path), value.read);
                continue;
            }
            try {
                const float read = reader.read(path);
                ADD_FAILURE() << "read as " << read;
            } catch (const rtl::EConvertError& e) {
                EXPECT_EQ(e.Message(), path + "：井 " + reader.well + " 的 " + reader.field + " 不是可用的数值：'" +
                                           value.shown + "'");
            }
        }
    }
}

}  // namespace
