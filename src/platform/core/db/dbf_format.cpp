/*
 * Converts between the bytes of a dBASE or FoxPro table and program values. ParseHeader checks a
 * file's header and turns its descriptors into fields with offsets and null bits; MakeHeader
 * builds the same structure from field definitions, and EncodeHeader turns it into bytes. Decode
 * and the Encode functions then work on one record buffer of recordLength bytes, using those
 * offsets without checking them again, so a Header must come first. Text is GBK in the record and
 * UTF-8 outside it. Bad input is reported by exceptions.
 */
#include "platform/core/db/dbf_format.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <unordered_set>

#include "platform/core/rtl/convert.h"
#include "platform/core/rtl/datetime.h"
#include "platform/core/rtl/exceptions.h"
#include "platform/core/rtl/floatfmt.h"
#include "platform/core/rtl/gbk.h"
#include "platform/core/rtl/strings.h"

namespace db::dbf {
namespace {

using namespace std::string_view_literals;

// Bytes go through unsigned char, so values from 0x80 up are not sign-extended: 0x21 0x01 gives
// 289. The caller must have checked that both bytes exist.
std::uint32_t Le16(std::string_view b, std::size_t at) {
    return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}

std::uint32_t Le32(std::string_view b, std::size_t at) {
    return Le16(b, at) | Le16(b, at + 2) << 16;
}

// The upper half is widened before the shift, because shifting a 32-bit value by 32 is undefined.
std::uint64_t Le64(std::string_view b, std::size_t at) {
    return Le32(b, at) | static_cast<std::uint64_t>(Le32(b, at + 4)) << 32;
}

// Writes the low byte first and drops whatever lies above the given number of bytes.
void PutLe(char* out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// In these versions type B is an 8-byte double and fields may have null bits; in the others B
// refers to a memo.
bool IsVfp(std::uint8_t version) { return version == 0x30 || version == 0x31 || version == 0x32; }

bool KnownVersion(std::uint8_t v) {
    switch (v) {
    case 0x03: case 0x83: case 0x8B: case 0x8E: case 0x43: case 0x63: case 0xCB:  // dBASE III/IV
    case 0xF5: case 0xFB: case 0xE5:                                              // FoxPro, FoxBASE
    case 0x30: case 0x31: case 0x32:                                              // Visual FoxPro
        return true;
    default:
        return false;
    }
}

// Zero bytes count as padding beside spaces, so a field filled with either reads as empty.
bool IsPad(char c) { return c == ' ' || c == '\0'; }

std::string_view TrimPadRight(std::string_view s) {
    while (!s.empty() && IsPad(s.back())) s.remove_suffix(1);
    return s;
}

std::string_view TrimPad(std::string_view s) {
    s = TrimPadRight(s);
    while (!s.empty() && IsPad(s.front())) s.remove_prefix(1);
    return s;
}

[[noreturn]] void Malformed(std::string_view name, const std::string& reason) {
    throw EDatabaseError("Table '" + std::string(name) + "' is damaged: " + reason);
}

std::string Hex(unsigned v) {
    static const char digits[] = "0123456789ABCDEF";
    return std::string("0x") + digits[(v >> 4) & 0xF] + digits[v & 0xF];
}

// Relies on vfpDouble, which ParseHeader sets from the file's version.
bool IsMemoType(const Field& f) {
    return f.type == 'M' || f.type == 'G' || f.type == 'P' || (f.type == 'B' && !f.vfpDouble);
}

bool IsNumericText(const Field& f) { return f.type == 'N' || f.type == 'F'; }

bool FieldIsNull(const Header& h, const Field& f, std::string_view record) {
    if (f.nullBit < 0 || h.nullFlagsOffset < 0) return false;
    // Bits are numbered from the lowest bit of the first flag byte: null bit 10 is bit 2 of byte
    // 1.
    const auto byte = static_cast<unsigned char>(record[h.nullFlagsOffset + f.nullBit / 8]);
    return (byte >> (f.nullBit % 8)) & 1;
}

void SetNull(const Header& h, const Field& f, char* record, bool null) {
    // A field without a null bit is left alone; its blank or zero bytes are then the sole sign of
    // a missing value.
    if (f.nullBit < 0 || h.nullFlagsOffset < 0) return;
    char& byte = record[h.nullFlagsOffset + f.nullBit / 8];
    const auto mask = static_cast<char>(1 << (f.nullBit % 8));
    byte = null ? static_cast<char>(byte | mask) : static_cast<char>(byte & ~mask);
}

// Days from 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // January and February count to the year before, which puts the leap day at the end of the
    // counting year, where it shifts no month's start.
    y -= m <= 2;
    // Rounds down for negative years too, so that yoe stays within 0 to 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: for 1 May this is (153·2 + 2) / 5 = 61, the 31 days of March and 30 of
    // April.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the sum is 4·146097 + 135080 = 719468, which gives day 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Adds back the year that DaysFromCivil took off for January and February.
    y = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (m <= 2));
}

constexpr long long kSerialEpochDays = -25569;  // 1899-12-30 counted from 1970-01-01
// Converts the day number of a T field: 2440588 − 2415019 = 25569, the serial of 1970-01-01.
constexpr long long kJulianDayOfSerialZero = 2415019;

bool ValidDate(int y, int m, int d) {
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    int ny, nm, nd;
    // A date that does not exist comes back changed: 2023-02-30 returns as 2023-03-02 and is
    // refused. The month range is checked first because the day formula counts on it.
    CivilFromDays(DaysFromCivil(y, m, d), ny, nm, nd);
    return ny == y && nm == m && nd == d;
}

// Empty text is no number, which keeps std::stoi from being called on it.
bool AllDigits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return !s.empty();
}

[[noreturn]] void NotFit(const Field& f, std::string_view text) {
    throw EDatabaseError("Value '" + std::string(text) + "' does not fit field '" + f.name + "' (" +
                         std::string(1, f.type) + " " + std::to_string(f.length) +
                         (f.decimals ? "," + std::to_string(f.decimals) : "") + ")");
}

void WriteRightAligned(const Field& f, std::string_view text, char* record) {
    // The length check comes before any write, so text that does not fit leaves the record
    // unchanged. "12.50" in a field of 8 gets three leading spaces.
    if (text.size() > static_cast<std::size_t>(f.length)) NotFit(f, text);
    char* out = record + f.offset;
    std::memset(out, ' ', f.length);
    std::memcpy(out + f.length - text.size(), text.data(), text.size());
}

// Bytes past the field's length are cut without an error; empty text blanks the field.
void WriteLeftAligned(const Field& f, std::string_view bytes, char* record) {
    char* out = record + f.offset;
    std::memset(out, ' ', f.length);
    std::memcpy(out, bytes.data(), std::min(bytes.size(), static_cast<std::size_t>(f.length)));
}

// "Y/M/D", "Y-M-D" or "YYYYMMDD".
bool ParseDateText(std::string_view s, int& y, int& m, int& d) {
    if (s.size() == 8 && AllDigits(s)) {
        y = std::stoi(std::string(s.substr(0, 4)));
        m = std::stoi(std::string(s.substr(4, 2)));
        d = std::stoi(std::string(s.substr(6, 2)));
        return ValidDate(y, m, d);
    }
    int parts[3];
    // The third part takes all the text that is left, so a further separator makes it fail the
    // digit test. The two separators may be mixed.
    for (int i = 0; i < 3; ++i) {
        std::size_t end = i < 2 ? s.find_first_of("/-") : s.size();
        if (end == std::string_view::npos) return false;
        std::string_view part = s.substr(0, end);
        // Four digits at most also keeps std::stoi within range.
        if (!AllDigits(part) || part.size() > 4) return false;
        parts[i] = std::stoi(std::string(part));
        s.remove_prefix(i < 2 ? end + 1 : end);
    }
    y = parts[0], m = parts[1], d = parts[2];
    return ValidDate(y, m, d);
}

void WriteDate(const Field& f, int y, int m, int d, char* record) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", y, m, d);
    WriteLeftAligned(f, text, record);
}

// Neither NaN nor an infinity has a form these fields can hold, and the integer casts that follow
// in EncodeNumber need a finite value.
void CheckFinite(const Field& f, double value) {
    if (!std::isfinite(value)) NotFit(f, value != value ? "NAN" : "INF");
}

}  // namespace

// Raises at the first inconsistency. A Header that is returned therefore has fields that fill the
// record exactly and records that all lie within the file.
Header ParseHeader(std::string_view file, std::string_view name) {
    Header h;
    // Must come first: the reads below use fixed positions within the header.
    if (file.size() < kHeaderSize)
        Malformed(name, "the header is truncated (" + std::to_string(file.size()) + " bytes)");
    h.version = static_cast<std::uint8_t>(file[0]);
    if (!KnownVersion(h.version))
        Malformed(name, "not a dBASE or FoxPro table (version byte " + Hex(h.version) + ")");
    const bool vfp = IsVfp(h.version);
    h.year = 1900 + static_cast<unsigned char>(file[1]);
    h.month = static_cast<unsigned char>(file[2]);
    h.day = static_cast<unsigned char>(file[3]);
    h.recordCount = Le32(file, 4);
    h.headerLength = Le16(file, 8);
    h.recordLength = Le16(file, 10);
    h.codePage = static_cast<std::uint8_t>(file[29]);
    if (h.headerLength < kHeaderSize + 1)
        Malformed(name, "header length " + std::to_string(h.headerLength) + " is too small");
    if (h.headerLength > file.size())
        Malformed(name, "the header is truncated (header length " + std::to_string(h.headerLength) +
                            ", file " + std::to_string(file.size()) + " bytes)");

    std::size_t pos = kHeaderSize;
    // Starts at 1 because a record's first byte is its deletion mark, so the first field lies at
    // offset 1.
    std::size_t sum = 1;
    int nextNullBit = 0;
    for (;;) {
        // The position is checked before the byte is read. A terminator may sit in the last header
        // byte, while a descriptor must fit whole.
        if (pos >= h.headerLength || (file[pos] != kTerminator && pos + kDescriptorSize > h.headerLength))
            Malformed(name, "the field list has no terminator");
        if (file[pos] == kTerminator) break;
        const std::string_view d = file.substr(pos, kDescriptorSize);
        pos += kDescriptorSize;

        Field f;
        // The name ends at the first zero byte or after 11 bytes; find returns npos without a zero
        // byte, and min then picks 11.
        const std::string_view rawName = d.substr(0, std::min<std::size_t>(11, d.find('\0')));
        f.name = rtl::GbkToUtf8(TrimPad(rawName));
        f.type = static_cast<char>(rtl::UpperCase(std::string(1, d[11]))[0]);
        f.length = static_cast<unsigned char>(d[16]);
        f.decimals = static_cast<unsigned char>(d[17]);
        const auto flags = static_cast<unsigned char>(d[18]);
        f.offset = static_cast<int>(sum);
        const std::string label = "field " + std::to_string(h.fields.size() + 1) + " ('" + f.name + "')";
        if (f.type == 'C') {  // FoxPro and Clipper keep the high byte of a long length in 'decimals'
            // Length byte 44 with decimals byte 1 gives 44 + 256 = 300.
            f.length += f.decimals * 256;
            f.decimals = 0;
        }
        if (f.length == 0) Malformed(name, label + " has length 0");
        // Counted before the hidden field is passed over, since that field takes up record bytes
        // too.
        sum += f.length;

        if (f.type == '0') {  // Visual FoxPro's _NullFlags: hidden
            if (h.nullFlagsOffset < 0) {
                h.nullFlagsOffset = f.offset;
                h.nullFlagsLength = f.length;
            }
            continue;
        }
        if (f.name.empty()) Malformed(name, label + " has no name");
        f.vfpDouble = f.type == 'B' && vfp;
        int fixed = 0;
        switch (f.type) {
        case 'I': fixed = 4; break;
        case 'Y': case 'D': case 'T': fixed = 8; break;
        case 'L': fixed = 1; break;
        case 'B': fixed = f.vfpDouble ? 8 : 0; break;
        default: break;
        }
        // Decode reads 4 or 8 bytes of these types without a length test of its own, so a wrong
        // length has to be refused here. Zero means the type has no fixed length.
        if (fixed && f.length != fixed)
            Malformed(name, label + " of type " + std::string(1, f.type) + " has length " +
                                std::to_string(f.length) + ", not " + std::to_string(fixed));
        // The decimal point needs a place as well: length 5 with 4 decimals passes, length 4 with
        // 4 does not.
        if (IsNumericText(f) && f.decimals > 0 && f.decimals >= f.length)
            Malformed(name, label + " has " + std::to_string(f.decimals) + " decimals in length " +
                                std::to_string(f.length));
        if (vfp) {
            // The varying-length bit comes before the field's null bit: a nullable V field in
            // first place uses bit 0 for its length and bit 1 for null.
            if (f.type == 'V' || f.type == 'Q') ++nextNullBit;  // the varying-length bit
            if (flags & 0x02) f.nullBit = nextNullBit++;
        }
        h.fields.push_back(std::move(f));
    }
    if (h.fields.empty()) Malformed(name, "the table has no fields");
    if (sum != h.recordLength)
        Malformed(name, "record length " + std::to_string(h.recordLength) + " disagrees with its fields (" +
                            std::to_string(sum) + ")");
    // Null bits that the _NullFlags field cannot hold are ignored.
    for (Field& f : h.fields)
        if (f.nullBit >= 8 * h.nullFlagsLength) f.nullBit = -1;

    // Computed in 64 bits, since count times length can exceed 32. Bytes after the last record are
    // accepted.
    const std::uint64_t need = static_cast<std::uint64_t>(h.headerLength) +
                               static_cast<std::uint64_t>(h.recordCount) * h.recordLength;
    if (need > file.size())
        Malformed(name, std::to_string(h.recordCount) + " records of " + std::to_string(h.recordLength) +
                            " bytes run past the end of the file (" + std::to_string(file.size()) + " bytes)");
    return h;
}

Header MakeHeader(const TFieldDefs& defs) {
    if (defs.Count() == 0) throw EDatabaseError("Cannot create a table without fields");
    if (defs.Count() > 255) throw EDatabaseError("Too many fields (" + std::to_string(defs.Count()) + ")");
    Header h;
    h.version = kVersionDBase3;
    h.codePage = kCodePageGbk;
    std::unordered_set<std::string> seen;
    std::size_t sum = 1;
    for (int i = 0; i < defs.Count(); ++i) {
        const TFieldDef& def = defs[i];
        Field f;
        // Upper-cased before the duplicate test, so names that differ in case alone clash.
        f.name = rtl::UpperCase(def.Name);
        const std::string gbk = rtl::Utf8ToGbk(f.name);
        if (gbk.empty()) throw EDatabaseError("Field " + std::to_string(i + 1) + " has no name");
        // The limit counts GBK bytes, so a Chinese character uses two of the ten.
        if (gbk.size() > kMaxNameBytes)
            throw EDatabaseError("Field name '" + def.Name + "' is longer than 10 bytes");
        if (gbk.find('\0') != std::string::npos) throw EDatabaseError("Field name '" + def.Name + "' is invalid");
        if (!seen.insert(gbk).second) throw EDatabaseError("Duplicate field name '" + def.Name + "'");
        switch (def.DataType) {
        case ftString:
            if (def.Size < 1 || def.Size > kMaxCharLength)
                throw EDatabaseError("Field '" + def.Name + "' has invalid size " + std::to_string(def.Size));
            f.type = 'C', f.length = def.Size;
            break;
        // Eleven characters hold −2147483648, and FieldTypeOf reads this shape back as ftInteger.
        case ftInteger: f.type = 'N', f.length = 11, f.decimals = 0; break;
        case ftFloat:
        // Leaves 20 − 4 − 1 = 15 characters for the sign and whole digits. Currency is stored as
        // N, so it reads back as ftFloat.
        case ftCurrency: f.type = 'N', f.length = 20, f.decimals = 4; break;
        case ftDate: f.type = 'D', f.length = 8; break;
        case ftBoolean: f.type = 'L', f.length = 1; break;
        default: throw EDatabaseError("Field '" + def.Name + "' has a type a dBASE table cannot hold");
        }
        f.offset = static_cast<int>(sum);
        sum += f.length;
        h.fields.push_back(std::move(f));
    }
    // The header keeps the record length in two bytes.
    if (sum > 0xFFFF) throw EDatabaseError("Record too long (" + std::to_string(sum) + " bytes)");
    h.recordLength = sum;
    h.headerLength = kHeaderSize + kDescriptorSize * h.fields.size() + 1;

    const auto seconds = std::chrono::floor<std::chrono::seconds>(rtl::Now().time_since_epoch()).count();
    const std::time_t when = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&when, &local)) SetHeaderDate(h, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return h;
}

void SetHeaderDate(Header& header, int year, int month, int day) {
    // The year is stored as one byte counted from 1900, which reaches 2155; years outside that
    // range are moved to the nearer end.
    header.year = std::clamp(year, 1900, 1900 + 255);
    header.month = month;
    header.day = day;
}

std::string EncodeDateAndCount(const Header& h) {
    // Three date bytes and four count bytes, in the order they follow the version byte;
    // EncodeHeader copies them to position 1.
    std::string out(7, '\0');
    out[0] = static_cast<char>(h.year - 1900);
    out[1] = static_cast<char>(h.month);
    out[2] = static_cast<char>(h.day);
    PutLe(out.data() + 3, h.recordCount, 4);
    return out;
}

std::string EncodeHeader(const Header& h) {
    // Zero-filled, so unused header bytes and the rest of each name are zero. The header length
    // must leave room for every descriptor and the terminator.
    std::string out(h.headerLength, '\0');
    out[0] = static_cast<char>(h.version);
    const std::string dc = EncodeDateAndCount(h);
    std::memcpy(out.data() + 1, dc.data(), dc.size());
    PutLe(out.data() + 8, h.headerLength, 2);
    PutLe(out.data() + 10, h.recordLength, 2);
    out[29] = static_cast<char>(h.codePage);
    std::size_t pos = kHeaderSize;
    for (const Field& f : h.fields) {
        const std::string gbk = rtl::Utf8ToGbk(f.name);
        std::memcpy(out.data() + pos, gbk.data(), std::min(gbk.size(), kMaxNameBytes));
        out[pos + 11] = f.type;
        // The reverse of the split length in ParseHeader: 300 is written as 44 and 1.
        if (f.type == 'C') {
            out[pos + 16] = static_cast<char>(f.length & 0xFF);
            out[pos + 17] = static_cast<char>(f.length >> 8);
        } else {
            out[pos + 16] = static_cast<char>(f.length);
            out[pos + 17] = static_cast<char>(f.decimals);
        }
        pos += kDescriptorSize;
    }
    out[pos] = kTerminator;
    return out;
}

std::string BlankRecord(const Header& h) {
    std::string rec(h.recordLength, ' ');
    for (const Field& f : h.fields)
        if (f.type == 'I' || f.type == 'Y' || f.type == 'T' || f.vfpDouble)
            std::memset(rec.data() + f.offset, 0, f.length);
    if (h.nullFlagsOffset >= 0) std::memset(rec.data() + h.nullFlagsOffset, 0, h.nullFlagsLength);
    return rec;
}

TFieldType FieldTypeOf(const Field& f) {
    switch (f.type) {
    case 'C': return ftString;
    // Eleven is the width MakeHeader gives an integer; longer N fields without decimals become
    // floats.
    case 'N': return f.decimals == 0 && f.length <= 11 ? ftInteger : ftFloat;
    case 'F': return ftFloat;
    case 'I': return ftInteger;
    case 'B': return f.vfpDouble ? ftFloat : ftUnknown;
    case 'Y': return ftCurrency;
    case 'D': case 'T': return ftDate;
    case 'L': return ftBoolean;
    default: return ftUnknown;
    }
}

// Gives the stored characters without parsing them or looking at the null bit, so a malformed
// number can still be shown. Leading spaces stay in C fields.
std::string RawText(const Header&, const Field& f, std::string_view record) {
    const std::string_view raw = record.substr(f.offset, f.length);
    return rtl::GbkToUtf8(f.type == 'C' ? TrimPadRight(raw) : TrimPad(raw));
}

TVariant Decode(const Header& h, const Field& f, std::string_view record) {
    TVariant v;
    // The null bit outranks the bytes: a null field gives the untouched variant, whatever it
    // holds.
    if (FieldIsNull(h, f, record)) return v;
    const std::string_view raw = record.substr(f.offset, f.length);
    auto number = [&v](double x) {
        v.kind = TVariant::Number;
        v.number = x;
        return v;
    };
    switch (f.type) {
    case 'C': {
        const std::string_view t = TrimPadRight(raw);
        if (t.empty()) return v;
        v.kind = TVariant::Text;
        v.text = rtl::GbkToUtf8(t);
        return v;
    }
    case 'N':
    case 'F': {
        const std::string_view t = TrimPad(raw);
        if (t.empty()) return v;
        return number(rtl::StrToFloat(t));
    }
    case 'I': return number(static_cast<std::int32_t>(Le32(raw, 0)));
    // The stored integer counts ten-thousandths: 125000 is 12.5.
    case 'Y': return number(static_cast<double>(static_cast<std::int64_t>(Le64(raw, 0))) / 10000.0);
    case 'B': {
        if (!f.vfpDouble) return v;
        const std::uint64_t bits = Le64(raw, 0);
        double x;
        std::memcpy(&x, &bits, sizeof x);
        return number(x);
    }
    case 'D': {
        // Blanks, zeros and zero bytes all mean no date. The sv suffix is needed because a plain
        // literal would end at its zero byte.
        if (raw.find_first_not_of(" 0\0"sv) == std::string_view::npos) return v;
        int y = 0, m = 0, d = 0;
        // The digit test keeps ParseDateText from accepting eight characters with separators, such
        // as 2024/3/5.
        if (!AllDigits(raw) || !ParseDateText(raw, y, m, d))
            throw rtl::EConvertError("'" + rtl::GbkToUtf8(TrimPadRight(raw)) + "' is not a valid date");
        return number(static_cast<double>(DaysFromCivil(y, m, d) - kSerialEpochDays));
    }
    case 'T': {
        const auto day = static_cast<std::int32_t>(Le32(raw, 0));
        const auto ms = static_cast<std::int32_t>(Le32(raw, 4));
        // Matches the zero bytes BlankRecord puts here, so a new record has no time stamp.
        if (day == 0 && ms == 0) return v;
        // The day's fraction comes from the milliseconds: 43200000 is noon, 0.5.
        return number(static_cast<double>(day - kJulianDayOfSerialZero) + ms / 86400000.0);
    }
    case 'L':
        // Other characters, such as a space or a question mark, mean no value.
        switch (raw[0]) {
        case 'T': case 't': case 'Y': case 'y': return number(1);
        case 'F': case 'f': case 'N': case 'n': return number(0);
        default: return v;
        }
    default: {
        if (IsMemoType(f)) return v;  // memo files are not read
        const std::string_view t = TrimPadRight(raw);
        if (t.empty()) return v;
        v.kind = TVariant::Text;
        v.text = rtl::GbkToUtf8(t);
        return v;
    }
    }
}

double DateToSerial(int year, int month, int day) {
    return static_cast<double>(DaysFromCivil(year, month, day) - kSerialEpochDays);
}

void SerialToDate(double serial, int& year, int& month, int& day) {
    // Floor puts a time before serial 0 on the right day: −0.5 falls on 1899-12-29.
    CivilFromDays(static_cast<long long>(std::floor(serial)) + kSerialEpochDays, year, month, day);
}

// Empty text sets the null bit, except in a C field, where it is stored as blanks and Decode still
// finds no value.
void EncodeText(const Header& h, const Field& f, std::string_view utf8, char* record) {
    switch (f.type) {
    case 'C': {
        // C text that is too long is shortened, whereas a number that is too long is refused.
        const std::string gbk = rtl::Utf8ToGbk(rtl::GbkTruncate(utf8, f.length));
        WriteLeftAligned(f, gbk, record);
        SetNull(h, f, record, false);
        return;
    }
    case 'N':
    case 'F': {
        const std::string t = rtl::Trim(utf8);
        if (t.empty()) {
            WriteLeftAligned(f, "", record);
            SetNull(h, f, record, true);
            return;
        }
        rtl::StrToFloat(t);  // raises EConvertError for text that is no number
        // The trimmed text is stored as given, not brought to the field's decimals: "1.5" stays
        // "1.5" in a field with two.
        WriteRightAligned(f, t, record);
        SetNull(h, f, record, false);
        return;
    }
    case 'D': {
        const std::string t = rtl::Trim(utf8);
        int y, m, d;
        if (t.empty()) {
            WriteLeftAligned(f, "", record);
            SetNull(h, f, record, true);
        } else if (ParseDateText(t, y, m, d)) {
            // Stored in one form whichever was given: 2024/3/5 becomes 20240305.
            WriteDate(f, y, m, d, record);
            SetNull(h, f, record, false);
        } else {
            throw rtl::EConvertError("'" + std::string(utf8) + "' is not a valid date");
        }
        return;
    }
    case 'L': {
        const std::string t = rtl::Trim(utf8);
        char c = '?';
        // Emptiness is tested first, because strchr also finds the zero that ends its string. Just
        // the first letter counts.
        if (t.empty()) c = ' ';
        else if (std::strchr("TtYy", t[0])) c = 'T';
        else if (std::strchr("FfNn", t[0])) c = 'F';
        else throw rtl::EConvertError("'" + std::string(utf8) + "' is not a valid boolean value");
        record[f.offset] = c;
        SetNull(h, f, record, c == ' ');
        return;
    }
    case 'I': case 'Y': case 'B': case 'T': {
        if (IsMemoType(f)) break;
        const std::string t = rtl::Trim(utf8);
        if (t.empty()) {
            // Without a null bit, an I, Y or double field emptied this way reads back as 0, while
            // a T field reads as no value.
            std::memset(record + f.offset, 0, f.length);
            SetNull(h, f, record, true);
            return;
        }
        // The binary types go to EncodeNumber, and EncodeNumber sends C back to EncodeText; as the
        // types differ, the two do not call each other in circles.
        EncodeNumber(h, f, rtl::StrToFloat(t), record);
        return;
    }
    default: break;
    }
    throw EDatabaseError("Field '" + f.name + "' of type " + std::string(1, f.type) + " cannot be written");
}

void EncodeNumber(const Header& h, const Field& f, double value, char* record) {
    switch (f.type) {
    case 'N':
    case 'F': {
        CheckFinite(f, value);
        // Two decimals give the picture "0.00", so 3.14159 is written as 3.14.
        const std::string picture = f.decimals > 0 ? "0." + std::string(f.decimals, '0') : "0";
        WriteRightAligned(f, rtl::FormatFloat(picture, value), record);
        SetNull(h, f, record, false);
        return;
    }
    case 'C': EncodeText(h, f, rtl::FloatToStr(value), record); return;
    case 'I': {
        CheckFinite(f, value);
        // Halves go to the even neighbour in the default rounding mode, so 2.5 becomes 2. The
        // range test follows the rounding, so 2147483647.4 still fits.
        const double r = std::nearbyint(value);
        if (r < -2147483648.0 || r > 2147483647.0) NotFit(f, rtl::FloatToStr(value));
        PutLe(record + f.offset, static_cast<std::uint32_t>(static_cast<std::int32_t>(r)), 4);
        SetNull(h, f, record, false);
        return;
    }
    case 'Y': {
        CheckFinite(f, value);
        const double scaled = std::round(value * 10000.0);
        // The bound lies just under the 64-bit limit, which keeps the cast defined.
        if (std::fabs(scaled) >= 9.2e18) NotFit(f, rtl::FloatToStr(value));
        PutLe(record + f.offset, static_cast<std::uint64_t>(static_cast<std::int64_t>(scaled)), 8);
        SetNull(h, f, record, false);
        return;
    }
    case 'B': {
        if (!f.vfpDouble) break;
        std::uint64_t bits;
        // The bits are stored as they are, so NaN and infinities can be written to a double field.
        std::memcpy(&bits, &value, sizeof bits);
        PutLe(record + f.offset, bits, 8);
        SetNull(h, f, record, false);
        return;
    }
    case 'D': {
        CheckFinite(f, value);
        int y, m, d;
        // Limits the value before SerialToDate casts it to an integer; ValidDate then narrows the
        // result to years 1 to 9999.
        if (std::fabs(value) > 3e6) NotFit(f, rtl::FloatToStr(value));
        SerialToDate(value, y, m, d);
        if (!ValidDate(y, m, d)) NotFit(f, rtl::FloatToStr(value));
        WriteDate(f, y, m, d, record);
        SetNull(h, f, record, false);
        return;
    }
    case 'T': {
        CheckFinite(f, value);
        if (std::fabs(value) > 3e6) NotFit(f, rtl::FloatToStr(value));
        // Floor keeps the milliseconds from going negative: −0.25 becomes day −1 and 64800000 ms.
        const double day = std::floor(value);
        const auto ms = static_cast<std::int32_t>(std::llround((value - day) * 86400000.0));
        PutLe(record + f.offset, static_cast<std::uint32_t>(static_cast<std::int32_t>(day) + kJulianDayOfSerialZero), 4);
        PutLe(record + f.offset + 4, static_cast<std::uint32_t>(ms), 4);
        SetNull(h, f, record, false);
        return;
    }
    case 'L':
        record[f.offset] = value != 0 ? 'T' : 'F';
        SetNull(h, f, record, false);
        return;
    default: break;
    }
    throw EDatabaseError("Field '" + f.name + "' of type " + std::string(1, f.type) + " cannot be written");
}

void EncodeInteger(const Header& h, const Field& f, long long value, char* record) {
    // Formatted straight from the integer, so values beyond 2^53 keep all their digits; the last
    // branch goes through a double.
    if (IsNumericText(f) && f.decimals == 0) {
        WriteRightAligned(f, rtl::IntToStr(value), record);
        SetNull(h, f, record, false);
    } else if (f.type == 'C') {
        EncodeText(h, f, rtl::IntToStr(value), record);
    } else {
        EncodeNumber(h, f, static_cast<double>(value), record);
    }
}

}  // namespace db::dbf
