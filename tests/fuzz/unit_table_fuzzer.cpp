// ReadUnitTable on any file, the well and the save list chosen by the first byte: the table is
// read or refused with the table layer's errors, and what is read belongs to the well and fits
// the lists.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz/fuzz_support.h"
#include "platform/core/db/table.h"
#include "platform/core/rtl/exceptions.h"
#include "tables/unit_tables.h"

using fuzzsupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [options, file] = fuzzsupport::SplitOptions(data, size);
    testsupport::WriteBytes(fuzzsupport::Drives().Host("d/daa073.dbf"), file);
    const bool withSaveList = fuzzsupport::UnitWithSaveList(options);
    const char* laFile = fuzzsupport::UnitWellFileOf(options);
    std::unique_ptr<tables::TUnitTableRead> read;
    try {
        read = tables::ReadUnitTable("D:\\daa073.dbf", laFile, withSaveList);
    } catch (const db::EDatabaseError&) {
        return 0;
    } catch (const rtl::EConvertError&) {
        return 0;
    }
    const std::string key = tables::UnitWellKey(laFile);
    Check(read->LastRow >= -1 && read->LastRow < static_cast<int>(read->Block.Jh.size()), "the block fits its list");
    for (int i = 0; i <= read->LastRow; ++i) {
        Check(tables::UnitWellMatches(read->Block.Jh[i], key), "the block holds the well's records");
        Check(read->Block.Bz[i] != "W", "the block stops at a W record");
    }
    Check(read->SaveCount >= 0 && read->SaveCount <= static_cast<int>(read->SaveList.Xh.size()),
          "the save list fits its list");
    if (!withSaveList) Check(read->SaveCount == 0, "no save list unless asked");
    return 0;
}
