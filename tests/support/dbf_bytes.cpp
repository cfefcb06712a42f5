/*
 * Builds a whole DBF table in memory as a string of raw bytes: a 32-byte header, a 32-byte
 * descriptor for each column, a terminator byte and fixed-width records. The header carries the
 * record count and both lengths before the parts they describe are appended, so the two length
 * functions have to agree with what DbfBytes writes. Two spec builders supply fixed column layouts
 * that can be passed straight to it. Numbers wider than a byte go through one little-endian
 * encoder, which the patching helpers also use to overwrite bytes in place.
 */
#include "support/dbf_bytes.h"

#include <cstring>
#include <stdexcept>

namespace testsupport {
namespace {

// This answer drives three things that have to change together: the 263 extra bytes counted in the
// header length, the same bytes written after the terminator, and the field offsets in the
// descriptors.
bool IsVfp(std::uint8_t version) { return version >= 0x30 && version <= 0x32; }

// Cells of these types hold encoded bytes, so short ones are filled with zero bytes instead of
// blanks. The last one is the character '0', not the value zero.
bool IsBinary(char type) { return type == 'I' || type == 'Y' || type == 'T' || type == 'B' || type == '0'; }

// Takes the lowest byte first: 0x1234 in 2 bytes gives 34 12. Higher bytes that do not fit are
// dropped, and bytes must not exceed 8, because a 64-bit value cannot be shifted by 64.
std::string Little(std::uint64_t value, int bytes) {
    std::string out(static_cast<std::size_t>(bytes), '\0');
    for (int i = 0; i < bytes; ++i) out[static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

}  // namespace

// The single 1 is the terminator after the descriptors. Six columns give 32 + 192 + 1 = 225 bytes,
// or 488 with the backlink.
std::size_t DbfHeaderLength(const DbfSpec& spec) {
    return 32 + 32 * spec.columns.size() + 1 + (IsVfp(spec.version) ? 263 : 0);
}

std::size_t DbfRecordLength(const DbfSpec& spec) {
    // Counts the deletion mark in front of the cells; the unit table comes to 1 + 54 = 55.
    std::size_t length = 1;
    for (const DbfColumn& c : spec.columns) length += static_cast<std::size_t>(c.length);
    return length;
}

std::string DbfBytes(const DbfSpec& spec) {
    const std::size_t headerLength = DbfHeaderLength(spec);
    const std::size_t recordLength = DbfRecordLength(spec);
    std::string out(32, '\0');
    out[0] = static_cast<char>(spec.version);
    out[1] = static_cast<char>(spec.year);
    out[2] = static_cast<char>(spec.month);
    out[3] = static_cast<char>(spec.day);
    PutLe32(out, 4, static_cast<std::uint32_t>(spec.records.size()));
    PutLe16(out, 8, static_cast<std::uint16_t>(headerLength));
    PutLe16(out, 10, static_cast<std::uint16_t>(recordLength));
    out[29] = static_cast<char>(spec.codePage);

    // Offsets are counted from the start of the record, where byte 0 is the deletion mark.
    std::size_t offset = 1;
    for (const DbfColumn& c : spec.columns) {
        // A name of 11 bytes fills its slot completely; a shorter one is ended by the zeros
        // already in the descriptor.
        if (c.name.size() > 11) throw std::invalid_argument("column name too long: " + c.name);
        std::string d(32, '\0');
        std::memcpy(d.data(), c.name.data(), c.name.size());
        d[11] = c.type;
        if (IsVfp(spec.version)) PutLe32(d, 12, static_cast<std::uint32_t>(offset));
        // The descriptor takes only the low byte of the length, while the offsets and the record
        // width use all of it.
        d[16] = static_cast<char>(c.length & 0xFF);
        d[17] = static_cast<char>(c.decimals);
        d[18] = static_cast<char>(c.flags);
        out += d;
        offset += static_cast<std::size_t>(c.length);
    }
    out += '\x0D';
    if (IsVfp(spec.version)) out += std::string(263, '\0');

    for (const DbfRecord& r : spec.records) {
        if (r.cells.size() != spec.columns.size()) throw std::invalid_argument("record with the wrong number of cells");
        out += r.deleted ? '*' : ' ';
        for (std::size_t i = 0; i < r.cells.size(); ++i) {
            const DbfColumn& c = spec.columns[i];
            const std::string& v = r.cells[i];
            const std::size_t width = static_cast<std::size_t>(c.length);
            // A wider cell would shift every byte after it, so it is refused rather than cut.
            if (v.size() > width) throw std::invalid_argument("cell wider than column " + c.name + ": " + v);
            if (IsBinary(c.type)) out += v + std::string(width - v.size(), '\0');
            else if (c.type == 'N' || c.type == 'F') out += std::string(width - v.size(), ' ') + v;
            else out += v + std::string(width - v.size(), ' ');
        }
    }
    if (spec.endMarker) out += '\x1A';
    return out;
}

DbfSpec UnitTableSpec(const std::vector<DbfUnitRecord>& records, bool mixedCaseNames) {
    DbfSpec spec;
    spec.version = 0x03;
    spec.columns = {{mixedCaseNames ? "Xh" : "XH", 'N', 4, 0},    {mixedCaseNames ? "Jh" : "JH", 'C', 16, 0},
                    {mixedCaseNames ? "Yczmc" : "YCZMC", 'C', 8, 0}, {mixedCaseNames ? "Dymc" : "DYMC", 'C', 8, 0},
                    {mixedCaseNames ? "Dyds" : "DYDS", 'N', 10, 2},  {mixedCaseNames ? "Bz" : "BZ", 'C', 8, 0}};
    // The columns start with XH but the struct starts with jh, so the cells are put into column
    // order here.
    for (const DbfUnitRecord& r : records) spec.records.push_back({{r.xh, r.jh, r.yczmc, r.dymc, r.dyds, r.bz}});
    return spec;
}

// The longest names have 10 bytes, which fits the name slot. The vector is filled during static
// initialisation, so initialisers in other source files cannot rely on it.
const std::vector<std::string> kSmallLayerFieldNames = {
    "\xBE\xAE\xBA\xC5\xCD\xE2",                          // 井号外
    "\xD0\xA1\xB2\xE3\xBD\xE7\xCF\xDE\xCD\xE2",      // 小层界限外
    "\xB6\xA5\xB2\xBF\xC9\xEE\xB6\xC8\xCD\xE2",      // 顶部深度外
    "\xBA\xF1\xB6\xC8\xCD\xE2",                          // 厚度外
    "\xB6\xA5\xB2\xBF\xC9\xEE\xB6\xC8",                // 顶部深度
    "\xC9\xB0\xD1\xD2\xBA\xF1\xB6\xC8",                // 砂岩厚度
    "\xD3\xD0\xD0\xA7\xBA\xF1\xB6\xC8\xB6\xA5",      // 有效厚度顶
    "\xD3\xD0\xD0\xA7",                                    // 有效
    "\xC0\xE0\xB1\xF0",                                    // 类别
    "\xBC\xD0\xB2\xE3\xCA\xFD",                          // 夹层数
    "\xBD\xE2\xCA\xCD\xD0\xF2\xBA\xC5",                // 解释序号
    "\xBF\xD7\xCF\xB6\xB6\xC8",                          // 孔隙度
    "\xC9\xF8\xCD\xB8\xC2\xCA\xCC\xD8\xD5\xF7",      // 渗透率特征
    "\xD7\xD4\xC9\xF8\xCD\xB8\xC2\xCA",                // 自渗透率
    "\xD7\xD4\xB5\xD8\xB2\xE3\xCF\xB5\xCA\xFD",      // 自地层系数
    "\xBA\xAC\xCB\xAE\xB1\xA5\xBA\xCD\xB6\xC8",      // 含水饱和度
    "\xCA\xF8\xB8\xBF\xCB\xAE\xB1\xA5\xBA\xCD",      // 束缚水饱和
    "\xCB\xAE\xD1\xCD\xBD\xE2\xCA\xCD\xBD\xE1",      // 水淹解释结
    "\xB5\xE7\xB2\xE2\xBD\xE2\xCA\xCD\xBD\xE1",      // 电测解释结
    "\xC9\xE4\xBF\xD7",                                    // 射孔
    "\xB2\xB9\xBF\xD7",                                    // 补孔
};

namespace {

// Type of each small-layer field: C text, N float, I integer (written as N(4,0)).
constexpr const char kSmallLayerKinds[] = "CNNNNNNNCIINCNNNNCCCC";

}  // namespace

std::vector<std::string> SmallLayerCells(std::string nameGbk, std::string top) {
    // The cells left empty become blanks when DbfBytes pads them.
    std::vector<std::string> cells(kSmallLayerFieldNames.size());
    cells[0] = std::move(nameGbk);
    cells[1] = std::move(top);
    return cells;
}

DbfSpec SmallLayerTableSpec(const std::vector<DbfRecord>& records) {
    DbfSpec spec;
    spec.version = 0x03;
    for (std::size_t c = 0; c < kSmallLayerFieldNames.size(); ++c) {
        const char kind = kSmallLayerKinds[c];
        // The kinds are matched to the names by position, so both lists need the same length and
        // order. The widths add up to a record of 143 bytes with its deletion mark.
        const int length = kind == 'N' ? 10 : kind == 'I' ? 4 : c == 0 ? 8 : 1;
        spec.columns.push_back({kSmallLayerFieldNames[c], kind == 'C' ? 'C' : 'N', length, kind == 'N' ? 2 : 0});
    }
    spec.records = records;
    return spec;
}

// Going through the unsigned type of the same width keeps the bits of a negative value: -1 becomes
// four FF bytes.
std::string Le32(std::int32_t value) { return Little(static_cast<std::uint32_t>(value), 4); }
std::string Le64(std::int64_t value) { return Little(static_cast<std::uint64_t>(value), 8); }

std::string LeDouble(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return Little(bits, 8);
}

// The string keeps its length only if both bytes already exist; an offset past the end throws
// std::out_of_range.
void PutLe16(std::string& bytes, std::size_t offset, std::uint16_t value) {
    bytes.replace(offset, 2, Little(value, 2));
}

void PutLe32(std::string& bytes, std::size_t offset, std::uint32_t value) {
    bytes.replace(offset, 4, Little(value, 4));
}

}  // namespace testsupport
