/*
 * Derives one layer table per well from the model's unit tops, sand bodies and a synthesized log,
 * and writes each as a dBASE file. SmallLayerRecords walks the units of a well downwards and takes
 * the log values of a sand from ReadSand; WriteTable then turns each record into text with Cells
 * and posts it as a row. Unit tops are rounded to 0.1 m before thicknesses are taken from them, so
 * the stored tops and thicknesses add up. Cells pairs with tables::kSmallLayerFields by position,
 * so a change to the order of one needs the same change in the other.
 */
#include "field/small_layer_tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "field/output.h"
#include "field/s11_reference.h"
#include "platform/core/db/table.h"
#include "platform/core/rtl/floatfmt.h"
#include "platform/core/rtl/paths.h"
#include "tables/small_layer_tables.h"

namespace field {

namespace {

// The interpretation's constants: matrix and fluid density (g/cm3), formation water (ohm·m),
// Archie's a = 1, m = n = 2; permeability from porosity as 10^(14 phi - 1) mD.
constexpr double kMatrixDensity = 2.65, kFluidDensity = 1.0, kWaterResistivity = 0.4;

// Halves round away from zero, so 2.25 gives 2.3. The result is the single nearest to the tenth,
// not the exact tenth, so a difference of two results has to be rounded again.
float Tenth(double v) { return static_cast<float>(std::round(v * 10.0) / 10.0); }

// Mean porosity, mean and lowest water saturation (fractions) over the log rows in [top, base).
struct SandReading {
    double porosity = 0, saturation = 0, lowest = 0;
};

SandReading ReadSand(const WellLog& log, double top, double base) {
    const std::vector<float>& den = log.curves[CurveIndex("DEN")];
    const std::vector<float>& rt = log.curves[CurveIndex("RLLD")];
    double phiSum = 0, swSum = 0, lowest = 1;
    int n = 0;
    for (int j = 0; j < log.count; ++j) {
        // Computed from the row index in double, so rounding errors do not add up down a long log.
        const double z = static_cast<double>(log.start) + j * static_cast<double>(log.step);
        if (z < top || z >= base) continue;
        // A density of 2.32 gives (2.65 - 2.32) / 1.65 = 0.20. The lower clamp of 0.01 also keeps
        // phi * phi in the next step away from zero.
        const double phi = std::clamp((kMatrixDensity - den[j]) / (kMatrixDensity - kFluidDensity), 0.01, 0.45);
        // Porosity 0.20 and resistivity 40 give sqrt(0.4 / (0.04 * 40)) = 0.5; tight or conductive
        // rows would exceed 1 and are capped there.
        const double sw = std::min(1.0, std::sqrt(kWaterResistivity / (phi * phi * rt[j])));
        phiSum += phi;
        swSum += sw;
        lowest = std::min(lowest, sw);
        ++n;
    }
    // A body that lies between two log rows, or outside the log, reads as all zeros instead of
    // dividing by zero.
    if (n == 0) return {};
    return {phiSum / n, swSum / n, lowest};
}

// A record without a sand body: class "3", dry, nothing perforated.
SmallLayerRecord NoSandRecord(std::string name, float top, float thickness) {
    // Numbers not set here stay 0. Every layer starts from this record, and SmallLayerRecords
    // overwrites the sand values when there is a body.
    SmallLayerRecord r;
    r.name = std::move(name);
    r.top = top;
    r.thickness = thickness;
    r.kind = r.result = "3";
    r.permClass = "0";
    r.flooded = r.perforated = r.added = "0";
    return r;
}

std::string Text(float v) { return rtl::FormatFloat("0.0", v); }

// The record's cells in the order of the table's fields.
std::array<std::string, tables::kSmallLayerFields.size()> Cells(const SmallLayerRecord& r) {
    // The top fills two fields and so appears twice. A surplus cell would not compile, but a
    // missing one would leave the last field with an empty text.
    return {r.name,
            Text(r.top),
            Text(r.top),
            Text(r.thickness),
            Text(r.sandTop),
            Text(r.sandThickness),
            Text(r.payTop),
            Text(r.pay),
            r.kind,
            std::to_string(r.interbeds),
            std::to_string(r.serial),
            Text(r.porosity),
            r.permClass,
            Text(r.permeability),
            Text(r.coefficient),
            Text(r.waterSaturation),
            Text(r.irreducible),
            r.flooded,
            r.result,
            r.perforated,
            r.added};
}

void WriteTable(const std::vector<SmallLayerRecord>& records, const std::string& path) {
    db::TTable table;
    CreateAndOpenTable(table, path, db::ttDBase, tables::AddSmallLayerFields);
    for (const SmallLayerRecord& r : records) {
        const auto cells = Cells(r);
        table.Append();
        for (std::size_t i = 0; i < cells.size(); ++i) table.FieldByName(tables::kSmallLayerFields[i].Name)->SetAsString(cells[i]);
        table.Post();
    }
    table.Close();
    // Done by path, once Close has finished with the file.
    FixTableDate(path);
}

}  // namespace

std::string SmallLayerTablePath(const Well& well) {
    return std::string(kBatchCurveFolder) + rtl::SafePathComponent(well.name) + ".DBF";
}

// The unit may also be the number of units: tops holds one entry more than there are units, the
// base of the deepest one.
float SmallLayerTop(const Field& f, int well, int unit) { return Tenth(f.wells[well].tops[unit]); }

std::string SmallLayerBaseLabel(const Field& f) { return f.units.back().Label() + "底"; }

std::vector<SmallLayerRecord> SmallLayerRecords(const Field& f, int well, const WellLog& log) {
    std::vector<SmallLayerRecord> records;
    int sands = 0;
    const int units = static_cast<int>(f.units.size());
    for (int k = 0; k < units; ++k) {
        const float top = SmallLayerTop(f, well, k);
        const float thickness = Tenth(static_cast<double>(SmallLayerTop(f, well, k + 1)) - top);
        // Tops of 1500.12 and 1500.14 both round to 1500.1, so that unit gets no record.
        if (thickness <= 0) continue;  // absent at the table's resolution
        SmallLayerRecord r = NoSandRecord(f.units[static_cast<std::size_t>(k)].Label(), top, thickness);
        const Field::Interval sand = f.SandBody(well, k);
        // A body thinner than about 0.05 m rounds to nothing and leaves the record as one without
        // sand.
        if (Tenth(sand.base - sand.top) > 0) {
            // Sand from 1500 to 1506 with the contact at 1504 has 4 m of pay. With the contact
            // above the sand's top the difference is negative, and the max below makes it 0.
            const double payBase = std::min(sand.base, f.oilWaterContact);
            const SandReading reading = ReadSand(log, sand.top, sand.base);
            // Porosity 0.20 gives 10^1.8, about 63.1 mD, which is class "M" below.
            const double permeability = std::pow(10.0, 14.0 * reading.porosity - 1.0);
            r.sandTop = Tenth(sand.top);
            r.sandThickness = Tenth(sand.base - sand.top);
            r.pay = Tenth(std::max(0.0, payBase - sand.top));
            r.payTop = r.pay > 0 ? r.sandTop : 0.0f;
            // Decided on the rounded pay, so a sliver stored as 0.0 counts as a water sand.
            r.kind = r.pay > 0 ? "1" : "2";
            r.result = r.kind;
            r.serial = ++sands;
            r.porosity = Tenth(100 * reading.porosity);
            r.permeability = Tenth(permeability);
            // Uses the stored value, so the class agrees with the table: 49.96 is stored as 50.0
            // and is "M".
            r.permClass = r.permeability >= 500 ? "H" : r.permeability >= 50 ? "M" : "L";
            r.coefficient = Tenth(permeability * r.pay);
            r.waterSaturation = Tenth(100 * reading.saturation);
            r.irreducible = Tenth(100 * reading.lowest);
            r.perforated = r.pay >= 1.0f ? "1" : "0";
        }
        records.push_back(r);
    }
    records.push_back(NoSandRecord(SmallLayerBaseLabel(f), SmallLayerTop(f, well, units), 0));
    return records;
}

std::vector<std::string> WriteSmallLayerTables(const Field& f) {
    if (!rtl::ForceDirectories(kBatchCurveFolder))
        throw std::runtime_error("cannot create the folder " + rtl::HostPath(kBatchCurveFolder));
    std::vector<std::string> written;
    for (std::size_t i = 0; i < f.wells.size(); ++i) {
        const int well = static_cast<int>(i);
        const std::string path = SmallLayerTablePath(f.wells[i]);
        // The log is made anew for each well and dropped after its table, so one log at a time is
        // in memory. An error stops the loop and leaves the tables already written in place.
        WriteTable(SmallLayerRecords(f, well, SynthesizeLog(f, well)), path);
        written.push_back(rtl::HostPath(path));
    }
    return written;
}

}  // namespace field
