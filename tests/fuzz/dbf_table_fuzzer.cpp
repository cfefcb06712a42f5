// TTable over any file: opening reads the header or raises EDatabaseError; every field of every
// record reads without a crash, walking forwards and backwards; a record appended with the first
// record's texts is stored so that the table opens again with one more record, reading back the
// texts its fields took, the other records unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/core/db/table.h"
#include "platform/core/rtl/exceptions.h"

using fuzzsupport::Check;

namespace {

constexpr const char* kTablePath = "D:\\fuzz.dbf";

// Every accessor of every field of the current record; the text of each field.
std::vector<std::string> ReadRecord(db::TTable& table) {
    std::vector<std::string> texts;
    for (int i = 0; i < table.FieldCount(); ++i) {
        const db::TField* field = table.Fields(i);
        field->FieldName();
        field->DataType();
        field->Size();
        field->IsNull();
        field->AsVariant();
        try {
            field->AsFloat();
        } catch (const rtl::EConvertError&) {
        }
        try {
            field->AsInteger();
        } catch (const rtl::EConvertError&) {
        }
        texts.push_back(field->AsString());
    }
    return texts;
}

// The text of every record, from the first to the last.
std::vector<std::vector<std::string>> ReadForwards(db::TTable& table) {
    std::vector<std::vector<std::string>> records;
    for (table.First(); !table.Eof(); table.Next()) records.push_back(ReadRecord(table));
    return records;
}

int CountBackwards(db::TTable& table) {
    int count = 0;
    for (table.Last(); !table.Bof(); table.Prior()) {
        ReadRecord(table);
        ++count;
    }
    return count;
}

// Whether the field's text in the current record is written back as it reads: text, logicals
// and dates that are not damaged.
bool TextRoundTrips(const db::TField& field) {
    switch (field.DataType()) {
    case db::ftString:
    case db::ftBoolean: return true;
    case db::ftDate: return field.AsVariant().kind != db::TVariant::Text;
    default: return false;
    }
}

// Appends a record holding the first record's texts where the fields take them; which of the
// fields must read them back.
std::vector<bool> AppendCopy(db::TTable& table, const std::vector<std::string>& texts) {
    std::vector<bool> roundTrips(texts.size());
    table.First();
    for (std::size_t i = 0; i < texts.size(); ++i) roundTrips[i] = TextRoundTrips(*table.Fields(static_cast<int>(i)));
    table.Append();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        try {
            table.Fields(static_cast<int>(i))->SetAsString(texts[i]);
        } catch (const rtl::EConvertError&) {
            roundTrips[i] = false;
        } catch (const db::EDatabaseError&) {
            roundTrips[i] = false;
        }
    }
    table.Post();
    return roundTrips;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    testsupport::WriteBytes(fuzzsupport::Drives().Host("d/fuzz.dbf"), fuzzsupport::Bytes(data, size));
    std::vector<std::vector<std::string>> before;
    std::vector<bool> roundTrips;
    {
        db::TTable table;
        table.TableName = kTablePath;
        try {
            table.Open();
        } catch (const db::EDatabaseError&) {
            return 0;
        }
        before = ReadForwards(table);
        Check(static_cast<int>(before.size()) == table.RecordCount(), "a forward walk visits every record");
        Check(CountBackwards(table) == table.RecordCount(), "a backward walk visits every record");
        const std::vector<std::string> copied =
            before.empty() ? std::vector<std::string>(static_cast<std::size_t>(table.FieldCount())) : before.front();
        roundTrips = AppendCopy(table, copied);
        before.push_back(copied);
    }
    db::TTable table;
    table.TableName = kTablePath;
    table.Open();
    const std::vector<std::vector<std::string>> after = ReadForwards(table);
    Check(after.size() == before.size(), "the appended record is stored");
    for (std::size_t r = 0; r + 1 < before.size(); ++r) Check(after[r] == before[r], "other records are unchanged");
    for (std::size_t i = 0; i < roundTrips.size(); ++i)
        if (roundTrips[i]) Check(after.back()[i] == before.back()[i], "a written text reads back");
    return 0;
}
