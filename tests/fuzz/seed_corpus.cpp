// Writes the harnesses' seed corpora into <folder>/<harness>/ with the fixture writers: small LA
// files at the display step, resampled and cut short; unit, small-layer and FoxPro tables; GBK
// and UTF-8 text; number texts; Windows and host paths; the workbook fixtures of the tests and
// GBK text lists; the tables of every reader of a table number.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "la/la_writer.h"
#include "multiwell/detail_table_fixture.h"
#include "support/dbf_bytes.h"
#include "support/python.h"
#include "support/temp_drives.h"

namespace {

namespace fs = std::filesystem;
using testsupport::DbfBytes;

void WriteSeeds(const fs::path& folder, const std::vector<std::string>& seeds) {
    fs::create_directories(folder);
    for (std::size_t i = 0; i < seeds.size(); ++i)
        testsupport::WriteBytes(folder / ("seed-" + std::to_string(i)), seeds[i]);
}

std::string WithOptions(std::uint8_t options, const std::string& file) {
    return std::string(1, static_cast<char>(options)) + file;
}

// Sixty samples or fewer (one record) of named curves with a few nulls, big values and a NaN.
lawriter::LaFileContent SmallLog(float start, float end, float step) {
    lawriter::LaFileContent c;
    c.Block0 = "N8-1-1";
    c.NameSlots = lawriter::NameSlots({"RMN", "RLLD", "MSFL", "GR", "DEN", "HAC", "SP", "AC", "R25", "RXO"});
    c.StartDepth = start;
    c.EndDepth = end;
    c.DepthStep = step;
    const long n = lawriter::SampleCountOf(start, end, step);
    for (int p = 1; p <= 10; ++p) {
        std::vector<float> samples(static_cast<std::size_t>(n), 10.0f * static_cast<float>(p));
        samples.front() = -9999.0f;
        samples.back() = 1500.0f;
        if (n > 4) samples[static_cast<std::size_t>(n / 2)] = std::numeric_limits<float>::quiet_NaN();
        c.SetCurve(p, samples);
    }
    return c;
}

std::vector<std::string> LaSeeds() {
    lawriter::LaFileContent cut = SmallLog(1000.0f, 1003.0f, 0.05f);
    cut.TruncateTo = 700;
    return {
        WithOptions(0, lawriter::LaFileBytes(SmallLog(1000.0f, 1003.0f, 0.05f))),
        WithOptions(fuzzsupport::kLaScanBottom, lawriter::LaFileBytes(SmallLog(1000.0f, 1007.5f, 0.125f))),
        WithOptions(fuzzsupport::kLaNoClamp | fuzzsupport::kLaNoTrim | fuzzsupport::kLaNoR25,
                    lawriter::LaFileBytes(SmallLog(1000.0f, 1001.5f, 0.025f))),
        WithOptions(0, lawriter::LaFileBytes(cut)),
    };
}

testsupport::DbfSpec UnitTable() {
    return testsupport::UnitTableSpec({
        {"N8-1-1", "1", "S1", "S11", "912.40", ""},
        {"N8-1-1", "2", "S1", "S12", "915.05", ""},
        {"N8-1-1", "3", "S2", "", "", "W"},
        {"n8-1-2", "1", "S1", "S11", "1023.5", ""},
    });
}

// A Visual FoxPro table with binary fields, nullable text and a deleted record.
testsupport::DbfSpec FoxProTable() {
    testsupport::DbfSpec spec;
    spec.version = 0x30;
    spec.columns = {{"NAME", 'C', 6, 0, 0x02}, {"COUNT", 'I', 4},  {"PRICE", 'Y', 8}, {"WHEN", 'T', 8},
                    {"DEPTH", 'B', 8},         {"DAY", 'D', 8},    {"OK", 'L', 1},    {"_NullFlags", '0', 1, 0, 0x01}};
    spec.records = {
        {{"\xB2\xE2\xBE\xAE", testsupport::Le32(-7), testsupport::Le64(123456), testsupport::Le32(2460000) +
          testsupport::Le32(43200000), testsupport::LeDouble(912.4), "20240105", "T", std::string(1, '\0')}},
        {{"", testsupport::Le32(0), testsupport::Le64(0), std::string(8, '\0'), testsupport::LeDouble(-1.5),
          "", "?", std::string(1, '\x01')}, true},
    };
    return spec;
}

std::vector<std::string> TableSeeds() {
    testsupport::DbfSpec foxpro2 = UnitTable();
    foxpro2.version = 0xF5;
    foxpro2.endMarker = false;
    return {
        DbfBytes(UnitTable()),
        DbfBytes(foxpro2),
        DbfBytes(testsupport::SmallLayerTableSpec({{testsupport::SmallLayerCells("S11", "912.40")}})),
        DbfBytes(FoxProTable()),
    };
}

std::vector<std::string> UnitTableSeeds() {
    const std::string table = DbfBytes(UnitTable());
    return {
        WithOptions(0, table),
        WithOptions(fuzzsupport::kUnitWithSaveList, table),
        WithOptions(fuzzsupport::kUnitWithSaveList | 1 << 1, DbfBytes(testsupport::UnitTableSpec({}, true))),
    };
}

std::vector<std::string> SmallLayerTableSeeds() {
    return {
        DbfBytes(testsupport::SmallLayerTableSpec(
            {{testsupport::SmallLayerCells("S11", "912.40")}, {testsupport::SmallLayerCells("S12", "915.10")}})),
        DbfBytes(testsupport::SmallLayerTableSpec({})),
    };
}

std::vector<std::string> GbkSeeds() {
    return {"abc", "测井数据\xEF\x9E\x81", "\xB2\xE2\xBE\xAE\xCA\xFD\xBE\xDD", "\x81\x80\xFF\xA1", "\xC0\xAF\xED\xA0\x80\xF4\x90"};
}

std::vector<std::string> NumberSeeds() {
    std::string bits(8, '\0');
    const double eighth = 0.125;
    std::memcpy(bits.data(), &eighth, sizeof eighth);
    return {"1.5", " -0.00001 ", "1E20", "1e-400", "12345678901234567890", "0x10", bits + "\x02"};
}

std::vector<std::string> PathSeeds() {
    return {"D:\\Tessmark\\测井数据\\2018\\曲线\\daaa073-2018.DBF", "d:/tessmark/A.DBF", "C:\\a\\..\\b", "D:",
            "D:\\TESSMARK\\", "/home/x/y.la", "N8-1-1.LA"};
}

// Workbook fixtures of tests/support/python/workbook_make.py, of the given kinds.
std::vector<std::string> WorkbookSeeds(const std::vector<std::string>& kinds) {
    std::vector<std::string> seeds;
    const testsupport::TempDrives scratch;
    for (const std::string& kind : kinds) {
        const fs::path path = scratch.Host("seed-" + kind);
        const testsupport::PythonResult made = testsupport::RunPython("workbook_make.py", {kind, path.string()});
        if (made.exitCode != 0) {
            std::fprintf(stderr, "workbook_make.py %s: %s\n", kind.c_str(), made.output.c_str());
            std::exit(1);
        }
        seeds.push_back(testsupport::ReadBytes(path));
    }
    return seeds;
}

std::vector<std::string> TextListSeeds() {
    return {"\xBE\xAE\xBA\xC5\r\n\xD0\xD3" "1-1\t\xC4\xCF" "2\r\n\r\n0\n\t12\nlast", "a\tb\t\r\n\t\r", ""};
}

// Window files: a layer window with and without its final break, a unit window, junk; the
// first byte picks the value variant and the capacity.
std::vector<std::string> WindowFileSeeds() {
    const std::string rows = "  1500.00      1.25     12.50      2.41    250.00      3.10     80.00\n"
                             "  1500.05      1.30     12.75      2.43    248.50      3.20     81.25\n";
    return {WithOptions(0, "  1500.1\n" + rows), WithOptions(1, "  1500.1\n" + rows.substr(0, rows.size() - 1)),
            WithOptions(4, "  1500.0   1500.1   1500.0    0.0500  1\n" + rows), WithOptions(2, "1 2 x\n3"),
            WithOptions(0, "")};
}

// Unit window files of the layer database: one as exported, one a row short, junk.
std::vector<std::string> ReferenceWindowFileSeeds() {
    const std::string rows = "  1500.00    1.25   12.50    2.41  250.00    3.10   80.00\r\n"
                             "  1500.05    1.30   12.75    2.43  248.50    3.20   81.25\r\n";
    return {"  1500.0   1500.1   1500.0    0.0500  1\r\n" + rows, "  1500.0   1500.1   1500.0    0.0500  2\r\n" + rows,
            "1 2 x\n3", ""};
}

// Retry windows: a layer file (one number, then rows) and a unit file (five header numbers),
// each read as both kinds, and junk.
std::vector<std::string> RetryWindowFileSeeds() {
    const std::string rows = "  1500.00    1.25   12.50    2.41  250.00    3.10   80.00\r\n"
                             "  1500.05    1.30   12.75    2.43  248.50    3.20   81.25\r\n"
                             "  1500.10    1.35   13.00    2.45  247.00    3.30   82.50\r\n";
    const std::string layer = "  1500.05\r\n" + rows;
    const std::string unit = "  1500.0   1500.1   1500.05    0.0500  2\r\n" + rows;
    return {WithOptions(0, layer), WithOptions(2, layer), WithOptions(1, layer), WithOptions(3, unit),
            WithOptions(0, unit), WithOptions(1, "1 2 x\n3"), WithOptions(0, "")};
}

// The column's values as Visual FoxPro binary doubles, `value` in every record.
testsupport::DbfSpec WithBinaryNumbers(testsupport::DbfSpec spec, std::size_t column, double value) {
    spec.version = 0x30;
    spec.columns[column].type = 'B';
    spec.columns[column].length = 8;
    for (testsupport::DbfRecord& r : spec.records) r.cells[column] = testsupport::LeDouble(value);
    return spec;
}

// For every reader of a table number, its table with exponents written into the number field
// (beyond a float, beyond any depth, within the bound) and with a binary field holding NaN or
// infinity.
std::vector<std::string> TableNumberSeeds() {
    using namespace fuzzsupport;
    std::vector<std::string> seeds;
    const auto add = [&](TTableNumberReader reader, const testsupport::DbfSpec& spec) {
        seeds.push_back(WithOptions(TableNumberOptions(reader), DbfBytes(spec)));
    };
    const auto unitTable = [](const std::string& top) {
        return testsupport::UnitTableSpec({{"N8-1-1", "1", "S1", "S11", top, ""}, {"N8-1-1", "2", "S1", "S12", "915.05", ""}});
    };
    const auto coordinates = [](const std::string& x) {
        testsupport::DbfSpec spec;
        spec.columns = {{"JH", 'C', 16}, {"ZZBX", 'N', 10, 1}, {"HZBY", 'N', 10, 1}};
        spec.records = {{{"N8-1-1", x, "8600.0"}}, {{"N7-2-1", "34800.0", "9200.0"}}};
        return spec;
    };
    const auto detail = [](const std::string& thickness) {
        return testsupport::DetailTableSpec({{"n8-1-1", "S1", "1", "", "a", "1", thickness, "1.00"},
                                             {"n8-1-1", "", "", "", "", "", "2.00", thickness},
                                             {"n8-1-1", "S1", "2", "", "b", "1", "1.00", "1.00"}});
    };
    for (const std::string number : {"912.40", "1E39", "-2.5E+07", "9.5E5", "1.2345E3"}) {
        for (const TTableNumberReader reader : {tnUnitTable, tnViewUnits, tnUnitIndex, tnNeighbourUnits})
            add(reader, unitTable(number));
        add(tnSmallLayers, testsupport::SmallLayerTableSpec({{testsupport::SmallLayerCells("S11", number)}}));
        add(tnCoordinates, coordinates(number));
        add(tnDetailMain, detail(number));
        add(tnDetailConnected, detail(number));
    }
    for (const double value : {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()}) {
        add(tnUnitTable, WithBinaryNumbers(unitTable("0"), 4, value));
        add(tnCoordinates, WithBinaryNumbers(coordinates("0"), 2, value));
    }
    return seeds;
}

// The .xlsx workbooks, each to be given every edit at the top of the sheet and lower down.
std::vector<std::string> XlsxEditSeeds(const std::vector<std::string>& workbooks) {
    std::vector<std::string> seeds;
    for (const std::string& workbook : workbooks)
        for (const std::uint8_t options : {0x1F, 0xFF}) seeds.push_back(WithOptions(options, workbook));
    return seeds;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const fs::path folder = argv[1];
    WriteSeeds(folder / "la_reader", LaSeeds());
    WriteSeeds(folder / "dbf_table", TableSeeds());
    WriteSeeds(folder / "unit_table", UnitTableSeeds());
    WriteSeeds(folder / "small_layer_table", SmallLayerTableSeeds());
    WriteSeeds(folder / "gbk", GbkSeeds());
    WriteSeeds(folder / "numbers", NumberSeeds());
    WriteSeeds(folder / "host_path", PathSeeds());
    const std::vector<std::string> xlsx = WorkbookSeeds({"xlsx", "shared", "badindex", "badref"});
    WriteSeeds(folder / "xlsx_workbook", xlsx);
    WriteSeeds(folder / "xlsx_edit", XlsxEditSeeds(xlsx));
    WriteSeeds(folder / "xls_workbook", WorkbookSeeds({"xls"}));
    WriteSeeds(folder / "text_workbook", TextListSeeds());
    WriteSeeds(folder / "window_file", WindowFileSeeds());
    WriteSeeds(folder / "reference_window_file", ReferenceWindowFileSeeds());
    WriteSeeds(folder / "retry_window_file", RetryWindowFileSeeds());
    WriteSeeds(folder / "table_numbers", TableNumberSeeds());
    return 0;
}
