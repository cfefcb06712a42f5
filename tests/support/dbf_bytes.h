#pragma once
// DBF fixtures written byte by byte, independent of the table layer under test. Names and cell
// values are raw file bytes (GBK text is given as its bytes).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

struct DbfColumn {
    std::string name;  // raw bytes, at most 10 (11 for a system field)
    char type = 'C';
    int length = 0;
    int decimals = 0;
    std::uint8_t flags = 0;  // Visual FoxPro field flags (0x02 nullable, 0x01 system)
};

struct DbfRecord {
    std::vector<std::string> cells;  // one per column: C, D, L padded right with blanks, N and F
                                     // right-aligned, binary types padded with zero bytes
    bool deleted = false;
};

struct DbfSpec {
    std::uint8_t version = 0x03;  // 0x30..0x32 get Visual FoxPro's 263-byte backlink
    std::uint8_t codePage = 0x7A;
    std::uint8_t year = 124, month = 1, day = 5;  // year - 1900
    std::vector<DbfColumn> columns;
    std::vector<DbfRecord> records;
    bool endMarker = true;
};

std::string DbfBytes(const DbfSpec& spec);

// One record of a daa073 unit table, cells as file text ("912.40"; "" for a blank number).
struct DbfUnitRecord {
    std::string jh, xh, yczmc, dymc, dyds, bz;
};

// A unit table (header byte 0x03, as FoxPro 2.x writes it without memo; GBK): XH N(4,0),
// JH C(16), YCZMC C(8), DYMC C(8), DYDS N(10,2), BZ C(8). Field names in upper case, or as "Xh", "Jh" ... when mixedCaseNames.
DbfSpec UnitTableSpec(const std::vector<DbfUnitRecord>& records, bool mixedCaseNames = false);

// The 21 field names of a small-layer ("055") table as GBK bytes, in field order.
extern const std::vector<std::string> kSmallLayerFieldNames;

// One record of a small-layer table: 21 cells as file text, name and top given, the other cells
// blank ("" for a blank number).
std::vector<std::string> SmallLayerCells(std::string nameGbk, std::string top);

// A small-layer table (dBASE III, GBK) with the 21 fields: text C(8) and C(1), floats N(10,2),
// integers N(4,0).
DbfSpec SmallLayerTableSpec(const std::vector<DbfRecord>& records);

// Offsets of the parts of a file made by DbfBytes.
std::size_t DbfHeaderLength(const DbfSpec& spec);
std::size_t DbfRecordLength(const DbfSpec& spec);

// Little-endian integers and doubles, for binary cells and for patching headers.
std::string Le32(std::int32_t value);
std::string Le64(std::int64_t value);
std::string LeDouble(double value);
void PutLe16(std::string& bytes, std::size_t offset, std::uint16_t value);
void PutLe32(std::string& bytes, std::size_t offset, std::uint32_t value);

}  // namespace testsupport
