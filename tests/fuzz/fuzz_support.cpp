/*
 * Decodes the options byte at the head of a fuzz input and holds the run's one drives root. The
 * decoders mask their bit fields, so every byte value yields a legal table index or reader.
 */
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>

namespace fuzzsupport {

void Check(bool ok, const char* property) {
    if (ok) return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

TOptionsAndFile SplitOptions(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return {0, ""};  // an empty file, not a null view
    return {data[0], Bytes(data + 1, size - 1)};
}

wells::TLaReadOptions LaOptionsOf(std::uint8_t options) {
    wells::TLaReadOptions o;
    o.ClampAt999 = !(options & kLaNoClamp);
    o.TrimInvalidRows = !(options & kLaNoTrim);
    o.ScanValidBottom = options & kLaScanBottom;
    o.RecogniseR25 = !(options & kLaNoR25);
    // Shift binds before mask: 0x35 gives 3, hence capacity 2, with clamping off and the bottom
    // scan on.
    o.RowCapacity = kLaRowCapacities[options >> 4 & 3];
    return o;
}

bool UnitWithSaveList(std::uint8_t options) { return options & kUnitWithSaveList; }

const char* UnitWellFileOf(std::uint8_t options) { return kUnitWellFiles[options >> 1 & 3]; }

TTableNumberReader TableNumberReaderOf(std::uint8_t options) { return static_cast<TTableNumberReader>(options >> 3 & 7); }

const testsupport::TempDrives& Drives() {
    static const testsupport::TempDrives drives;
    return drives;
}

}  // namespace fuzzsupport
