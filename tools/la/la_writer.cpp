/*
 * Turns an LaFileContent into the bytes of an LA file, big-endian on any host: the header fields
 * in file order, then records of fixed size. No offset is written down in the code; each field's
 * place follows from the bytes appended before it, so the order and sizes of the Put calls are the
 * layout. LaFileBytes builds the whole file in memory and WriteLaFile saves it, while the
 * remaining functions help a caller fill the content.
 */
#include "la/la_writer.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace lawriter {
namespace {

// Appends exactly `size` bytes. A longer text throws instead of being cut, and a shorter one is
// padded, so the fields after it keep their offsets.
void PutBlock(std::string& out, std::string_view text, std::size_t size, char fill, const char* what) {
    if (text.size() > size) throw std::invalid_argument(std::string(what) + " longer than its place");
    out.append(text);
    out.append(size - text.size(), fill);
}

// Shifting the unsigned copy keeps the sign bits out of the way: -2 becomes 0xFFFE and is written
// as FF FE.
void PutInt16(std::string& out, std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    out.push_back(static_cast<char>(u >> 8));
    out.push_back(static_cast<char>(u & 0xff));
}

// Needs room for four bytes at `at`. 1.0f has the bits 0x3F800000 and is written as 3F 80 00 00.
void PutFloat(char* at, float v) {
    const auto u = std::bit_cast<std::uint32_t>(v);
    at[0] = static_cast<char>(u >> 24);
    at[1] = static_cast<char>((u >> 16) & 0xff);
    at[2] = static_cast<char>((u >> 8) & 0xff);
    at[3] = static_cast<char>(u & 0xff);
}

void PutFloat(std::string& out, float v) {
    char b[4];
    PutFloat(b, v);
    out.append(b, 4);
}

}  // namespace

void LaFileContent::SetCurve(int position, std::vector<float> samples) {
    if (position < 1 || position > CurvePositions) throw std::invalid_argument("curve position outside 1 to 40");
    // Grows only: setting position 5 first leaves positions 1 to 4 empty, and they are written as
    // Fill.
    if (Curves.size() < static_cast<std::size_t>(position)) Curves.resize(position);
    Curves[position - 1] = std::move(samples);
}

long SampleCountOf(float start, float end, float step) {
    // Written as a negation so that a NaN step is caught too.
    if (!(step > 0.0f)) return 0;
    // The single 0.1f is slightly above 0.1, so 0 to 100 m at that step gives 999.99998 and counts
    // 999 samples, not 1000.
    const double n = std::trunc((static_cast<double>(end) - static_cast<double>(start)) / static_cast<double>(step));
    // A NaN fails the first comparison, and the upper bound keeps the cast within a 32-bit long.
    return n >= 0 && n < 1e9 ? static_cast<long>(n) : 0;
}

int RecordsFor(long samples) {
    // Rounds up: 62 samples need one record, 63 need two.
    return samples <= 0 ? 0 : static_cast<int>((samples + SamplesPerRecord - 1) / SamplesPerRecord);
}

std::array<std::string, NameSlotCount> NameSlots(std::initializer_list<std::string_view> names) {
    if (names.size() > NameSlotCount) throw std::invalid_argument("more than 20 name slots");
    std::array<std::string, NameSlotCount> slots;
    slots.fill("    ");
    std::size_t k = 0;
    for (std::string_view name : names) {
        if (name.size() > 4) throw std::invalid_argument("name slot longer than 4 bytes");
        slots[k++] = std::string(name) + std::string(4 - name.size(), ' ');
    }
    return slots;
}

std::vector<float> Runs(std::initializer_list<std::pair<int, float>> runs) {
    std::vector<float> samples;
    for (const auto& [count, value] : runs) samples.insert(samples.end(), static_cast<std::size_t>(count), value);
    return samples;
}

std::string LaFileBytes(const LaFileContent& c) {
    if (c.Curves.size() > static_cast<std::size_t>(CurvePositions))
        throw std::invalid_argument("more than 40 curve positions");
    int records = c.RecordCount;
    // Only -1 follows the header's depths; any other count is taken as given, even if it disagrees
    // with them.
    if (records == -1) records = RecordsFor(SampleCountOf(c.StartDepth, c.EndDepth, c.DepthStep));
    if (records < 0) throw std::invalid_argument("negative record count");

    std::string out;
    out.reserve(HeaderBytes + RecordBytes * static_cast<std::size_t>(records));
    PutBlock(out, c.Block0, 84, '\0', "block at 0");
    PutBlock(out, c.Block84, 80, '\0', "block at 84");
    PutInt16(out, c.Words164[0]);
    PutInt16(out, c.Words164[1]);
    for (const std::string& slot : c.NameSlots) PutBlock(out, slot, 4, ' ', "name slot");
    PutFloat(out, c.StartDepth);
    PutFloat(out, c.EndDepth);
    PutFloat(out, c.DepthStep);
    PutInt16(out, c.Words260[0]);
    PutInt16(out, c.Words260[1]);
    PutFloat(out, c.Value264);
    PutBlock(out, c.Block268, 80, '\0', "block at 268");
    PutBlock(out, c.Block348, 148, '\0', "block at 348");

    // Record r: 62 samples of position 1, then 62 of position 2, ... up to position 40.
    std::vector<char> record(RecordBytes);
    // The buffer is reused without clearing, which works because every pass fills all 40 positions
    // of 62 samples.
    for (int r = 0; r < records; ++r) {
        char* at = record.data();
        for (int p = 0; p < CurvePositions; ++p) {
            const std::vector<float>* curve = p < static_cast<int>(c.Curves.size()) ? &c.Curves[p] : nullptr;
            for (int i = 0; i < SamplesPerRecord; ++i, at += 4) {
                // Record 1 starts at sample 62. Samples beyond the last record are not written.
                const std::size_t j = static_cast<std::size_t>(r) * SamplesPerRecord + i;
                PutFloat(at, curve && j < curve->size() ? (*curve)[j] : c.Fill);
            }
        }
        out.append(record.data(), record.size());
    }
    // Can only shorten the file, and the cut may fall inside the header.
    if (c.TruncateTo && *c.TruncateTo < out.size()) out.resize(*c.TruncateTo);
    return out;
}

void WriteLaFile(const std::filesystem::path& path, const LaFileContent& content) {
    // Built before the file is opened, so content that throws leaves an existing file as it was.
    const std::string bytes = LaFileBytes(content);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) throw std::runtime_error("cannot create " + path.string());
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!f) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace lawriter
