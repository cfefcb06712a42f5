#pragma once
// A mutation for the harnesses whose input is an .xlsx package: libFuzzer's mutation applied to
// the uncompressed text of one part, the package then repacked, so that the sheet, strings and
// styles XML change rather than the compressed bytes, which the package's checksums would refuse.

#include <cstddef>
#include <cstdint>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace fuzzsupport {

// Three calls in four (by `seed`) change one part of the package in data[0 .. size) and give
// its new size; 0 when the call is not one of them, the bytes are no package or the result
// would pass maxSize: the caller mutates the bytes as they are then.
std::size_t MutatePackagePart(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed);

}  // namespace fuzzsupport
