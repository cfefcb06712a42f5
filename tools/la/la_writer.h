#pragma once
// Writes LA log files byte by byte: a 496-byte big-endian header from the given fields and raw
// name slots, then records of 40 curve positions by 62 big-endian singles. It knows the layout
// only, not the system's reader, so tests and the sample field can build files the reader has
// to cope with (odd name slots, padding values, files cut short).

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lawriter {

constexpr std::size_t HeaderBytes = 496;
constexpr int CurvePositions = 40;
constexpr int SamplesPerRecord = 62;
constexpr std::size_t RecordBytes = 4u * CurvePositions * SamplesPerRecord;  // 9,920
constexpr int NameSlotCount = 20;

struct LaFileContent {
    // Raw header blocks at offsets 0, 84, 268 and 348; a shorter text is filled up with NUL bytes.
    std::string Block0, Block84, Block268, Block348;
    std::array<std::int16_t, 2> Words164{};  // the two 16-bit integers at 164
    // The 20 four-byte slots at 168, written as given: a shorter text is filled up with blanks.
    std::array<std::string, NameSlotCount> NameSlots{};
    float StartDepth = 0, EndDepth = 0, DepthStep = 0;
    std::array<std::int16_t, 2> Words260{};
    float Value264 = 0;
    // Curves[p - 1][j]: sample j of curve position p (1 to 40). Samples not given are Fill.
    std::vector<std::vector<float>> Curves;
    float Fill = 0;
    // Records written; -1 writes RecordsFor(SampleCountOf(start, end, step)).
    int RecordCount = -1;
    // Cut the file after this many bytes.
    std::optional<std::size_t> TruncateTo;

    // Sets curve position p (1 to 40).
    void SetCurve(int position, std::vector<float> samples);
};

// The sample count an LA header announces: (end - start) / step from the singles, evaluated in
// double and truncated toward zero; 0 when the values give no count (a step not above 0, a NaN,
// a negative or absurdly large count).
long SampleCountOf(float start, float end, float step);
// Records needed for n samples: the smallest r with 62 r >= n.
int RecordsFor(long samples);

// Name slots from texts: slot k is names[k] filled up with blanks, the rest all blanks.
std::array<std::string, NameSlotCount> NameSlots(std::initializer_list<std::string_view> names);

// Samples from runs of equal values: {{3, 0.f}, {2, 5.f}} gives 0 0 0 5 5.
std::vector<float> Runs(std::initializer_list<std::pair<int, float>> runs);

// The file's bytes. Throws std::invalid_argument for a block or slot longer than its place, a
// curve position outside 1 to 40, or a negative record count other than -1.
std::string LaFileBytes(const LaFileContent& content);
// Writes the bytes to path (replacing it); throws std::runtime_error when it cannot.
void WriteLaFile(const std::filesystem::path& path, const LaFileContent& content);

}  // namespace lawriter
