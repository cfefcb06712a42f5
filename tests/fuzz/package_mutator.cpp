/*
 * Changes one entry of a zip package held in memory. MutatePackagePart gates the call and copies
 * the result back, Repacked opens and rewrites the archive, and MutateEntry edits it in between.
 * Buffers and sources pass to libzip only when its calls succeed, so each failure path frees what
 * it still owns.
 */
#include "fuzz/package_mutator.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <zip.h>

#include "fuzz/fuzz_support.h"

namespace fuzzsupport {
namespace {

// A copy of `bytes` in memory that libzip frees.
void* ZipOwnedCopy(std::string_view bytes) {
    // The extra byte keeps an empty input from asking malloc for zero bytes, which may return
    // null.
    void* copy = std::malloc(bytes.size() + 1);
    std::memcpy(copy, bytes.data(), bytes.size());
    return copy;
}

// The package's bytes after `change` edited its archive, or "" when the bytes are no package.
template <typename Change>
std::string Repacked(std::string_view bytes, Change change) {
    zip_error_t error;
    zip_error_init(&error);
    void* copy = ZipOwnedCopy(bytes);
    zip_source_t* source = zip_source_buffer_create(copy, bytes.size(), 1, &error);
    zip_error_fini(&error);
    if (!source) {
        std::free(copy);
        return "";
    }
    zip_t* archive = zip_open_from_source(source, 0, nullptr);
    if (!archive) {
        zip_source_free(source);
        return "";
    }
    // Without this second reference zip_close would free the source, and the rewritten bytes could
    // not be read below.
    zip_source_keep(source);  // the archive's reference goes at its close
    const bool changed = change(archive) && zip_close(archive) == 0;
    // A failed zip_close leaves the archive open, so it is discarded here too.
    if (!changed) zip_discard(archive);
    std::string repacked;
    if (changed && zip_source_open(source) == 0) {
        char buffer[65536];
        for (zip_int64_t got; (got = zip_source_read(source, buffer, sizeof buffer)) > 0;)
            repacked.append(buffer, static_cast<std::size_t>(got));
        zip_source_close(source);
    }
    zip_source_free(source);
    return repacked;
}

// Mutates the uncompressed text of one package entry, chosen by `seed`.
bool MutateEntry(zip_t* archive, unsigned seed) {
    const zip_int64_t entries = zip_get_num_entries(archive, 0);
    if (entries <= 0) return false;
    const auto index = static_cast<zip_uint64_t>(seed % static_cast<unsigned>(entries));
    zip_stat_t stat;
    if (zip_stat_index(archive, index, 0, &stat) != 0 || stat.size > 1 << 20) return false;
    zip_file_t* entry = zip_fopen_index(archive, index, 0);
    if (!entry) return false;
    // Room to grow: a 100-byte entry gets 264 bytes, an empty one 64.
    std::string part(static_cast<std::size_t>(stat.size) * 2 + 64, '\0');
    const zip_int64_t got = zip_fread(entry, part.data(), stat.size);
    zip_fclose(entry);
    if (got != static_cast<zip_int64_t>(stat.size)) return false;
    part.resize(LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(part.data()), stat.size, part.size()));
    // libzip reads the replacement only at zip_close, after `part` is gone, so it needs its own
    // copy.
    void* copy = ZipOwnedCopy(part);
    zip_source_t* replacement = zip_source_buffer(archive, copy, part.size(), 1);
    if (!replacement) {
        std::free(copy);
        return false;
    }
    if (zip_file_replace(archive, index, replacement, 0) != 0) {
        zip_source_free(replacement);
        return false;
    }
    return true;
}

}  // namespace

std::size_t MutatePackagePart(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed) {
    if (size == 0 || seed % 4 == 0) return 0;
    // Dividing drops the part of the seed tested above; with the seed itself, entry 0 of a
    // four-entry package would never be chosen. Seed 7 picks entry 1 of 3.
    const std::string repacked = Repacked(Bytes(data, size), [&](zip_t* archive) { return MutateEntry(archive, seed / 4); });
    if (repacked.empty() || repacked.size() > maxSize) return 0;
    std::memcpy(data, repacked.data(), repacked.size());
    return repacked.size();
}

}  // namespace fuzzsupport
