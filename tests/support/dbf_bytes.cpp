#include "support/dbf_bytes.h"

#include <cstring>
#include <stdexcept>

namespace testsupport {
namespace {

bool IsVfp(std::uint8_t version) { return version >= 0x30 && version <= 0x32; }

bool IsBinary(char type) { return type == 'I' || type == 'Y' || type == 'T' || type == 'B' || type == '0'; }

std::string Little(std::uint64_t value, int bytes) {
    std::string out(static_cast<std::size_t>(bytes), '\0');
    for (int i = 0; i < bytes; ++i) out[static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

}  // namespace

std::size_t DbfHeaderLength(const DbfSpec& spec) {
    return 32 + 32 * spec.columns.size() + 1 + (IsVfp(spec.version) ? 263 : 0);
}

std::size_t DbfRecordLength(const DbfSpec& spec) {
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

    std::size_t offset = 1;
    for (const DbfColumn& c : spec.columns) {
        if (c.name.size() > 11) throw std::invalid_argument("column name too long: " + c.name);
        std::string d(32, '\0');
        std::memcpy(d.data(), c.name.data(), c.name.size());
        d[11] = c.type;
        if (IsVfp(spec.version)) PutLe32(d, 12, static_cast<std::uint32_t>(offset));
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
    for (const DbfUnitRecord& r : records) spec.records.push_back({{r.xh, r.jh, r.yczmc, r.dymc, r.dyds, r.bz}});
    return spec;
}

std::string Le32(std::int32_t value) { return Little(static_cast<std::uint32_t>(value), 4); }
std::string Le64(std::int64_t value) { return Little(static_cast<std::uint64_t>(value), 8); }

std::string LeDouble(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return Little(bits, 8);
}

void PutLe16(std::string& bytes, std::size_t offset, std::uint16_t value) {
    bytes.replace(offset, 2, Little(value, 2));
}

void PutLe32(std::string& bytes, std::size_t offset, std::uint32_t value) {
    bytes.replace(offset, 4, Little(value, 4));
}

}  // namespace testsupport
