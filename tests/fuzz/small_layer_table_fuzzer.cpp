// ReadSmallLayerTable on any file: the table is read or refused with the table layer's errors,
// and what is read fits the records' list.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/core/db/table.h"
#include "platform/core/rtl/exceptions.h"
#include "tables/small_layer_tables.h"

using fuzzsupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    testsupport::WriteBytes(fuzzsupport::Drives().Host("d/w1-2.dbf"),
                            std::string_view(reinterpret_cast<const char*>(data), size));
    std::unique_ptr<tables::TSmallLayerRead> read;
    try {
        read = tables::ReadSmallLayerTable("D:\\w1-2.dbf");
    } catch (const db::EDatabaseError&) {
        return 0;
    } catch (const rtl::EConvertError&) {
        return 0;
    }
    Check(read->LastRow >= -1 && read->LastRow < TSmallLayerRows::Capacity, "the records fit their list");
    Check(!read->Truncated || read->LastRow == TSmallLayerRows::Capacity - 1, "a cut list is full");
    return 0;
}
