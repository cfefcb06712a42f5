#pragma once
// The .dbf byte layout: the 32-byte header, the field descriptors, and the encoding of one field
// inside a record. dBASE III/IV, FoxPro 2.x and Visual FoxPro headers are read; tables are
// written as dBASE III with the GBK code-page mark.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/db/table.h"

namespace db::dbf {

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kDescriptorSize = 32;
constexpr std::size_t kVfpBacklinkSize = 263;
constexpr char kTerminator = 0x0D;
constexpr char kEndMarker = 0x1A;
constexpr char kLiveFlag = ' ';
constexpr char kDeletedFlag = '*';
constexpr std::uint8_t kVersionDBase3 = 0x03;
constexpr std::uint8_t kCodePageGbk = 0x7A;
constexpr std::size_t kMaxNameBytes = 10;
constexpr int kMaxCharLength = 254;

struct Field {
    std::string name;  // UTF-8
    char type = 'C';
    int length = 0;
    int decimals = 0;
    int offset = 0;       // within the record; byte 0 is the deletion flag
    int nullBit = -1;     // bit in the _NullFlags field (Visual FoxPro), -1 when not nullable
    bool vfpDouble = false;  // 'B' holding an 8-byte double rather than a memo block number
};

struct Header {
    std::uint8_t version = kVersionDBase3;
    int year = 0, month = 0, day = 0;  // date of the last update
    std::uint32_t recordCount = 0;
    std::size_t headerLength = 0;
    std::size_t recordLength = 0;
    std::uint8_t codePage = 0;
    std::vector<Field> fields;  // the system field _NullFlags is left out
    int nullFlagsOffset = -1;   // where _NullFlags sits in the record, -1 when absent
    int nullFlagsLength = 0;
};

// Reads and checks the header of a whole file. A file that is not a dBASE or FoxPro table, or
// whose header, fields or records do not fit the file, raises EDatabaseError naming `name`.
Header ParseHeader(std::string_view file, std::string_view name);

// Header for a new table from field definitions: version 0x03, GBK mark, no records. Raises
// EDatabaseError for a bad definition.
Header MakeHeader(const TFieldDefs& defs);
// Header, descriptors and terminator as bytes.
std::string EncodeHeader(const Header& header);
// The mutable part of the header (bytes 1..7): last-update date and record count.
std::string EncodeDateAndCount(const Header& header);
void SetHeaderDate(Header& header, int year, int month, int day);
// A new record: live, character fields blank, binary fields zero, not null.
std::string BlankRecord(const Header& header);

// The field type a Field maps to.
TFieldType FieldTypeOf(const Field& field);

// Decoding one field of a record. `raw` is the field's bytes; `record` the whole record (for
// _NullFlags). Null for a blank field. Character text is right-trimmed and converted to UTF-8;
// numeric text that is no number raises rtl::EConvertError.
TVariant Decode(const Header& header, const Field& field, std::string_view record);
// The field's bytes as text (character fields right-trimmed, others trimmed), in UTF-8.
std::string RawText(const Header& header, const Field& field, std::string_view record);

// Encoding into a record buffer of header.recordLength bytes. Raises EDatabaseError when the
// value does not fit the field, rtl::EConvertError for text that is no value of its type.
void EncodeText(const Header& header, const Field& field, std::string_view utf8, char* record);
void EncodeNumber(const Header& header, const Field& field, double value, char* record);
void EncodeInteger(const Header& header, const Field& field, long long value, char* record);

// Days since 1899-12-30 (the platform's TDateTime) and back.
double DateToSerial(int year, int month, int day);
void SerialToDate(double serial, int& year, int& month, int& day);

}  // namespace db::dbf
