// The LA reader: header, name slots and kinds, records, then the row work of la_rows.
#include "wells/la_reader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

#include <sys/stat.h>

#if defined(__SSE2__)
#include <xmmintrin.h>
#include <emmintrin.h>
#endif

#include "platform/core/rtl/paths.h"
#include "wells/la_rows.h"

namespace wells {
namespace {

struct TKindName {
    const char* Name;
    TCurveKind Kind;
};
constexpr TKindName kKindNames[] = {
    {"HAC", ckHAC},   {"RMN", ckRMN},   {"MNOR", ckRMN},  {"RML", ckRML},   {"RMK", ckRML},
    {"RMM", ckRML},   {"RMG", ckRML},   {"RLLD", ckRLLD}, {"RL3D", ckRLLD}, {"LLD", ckRLLD},
    {"RLLS", ckRLLS}, {"RL3S", ckRLLS}, {"LLS", ckRLLS},  {"AC", ckAC},     {"DT", ckAC},
    {"GR", ckGR},     {"MSFL", ckMSFL}, {"RXO", ckMSFL},  {"R25", ckR25},   {"R250", ckR25},
    {"R2.5", ckR25},  {"SP", ckSP},     {"DEN", ckDEN},
};

constexpr std::array<std::array<int, 2>, CurveKindCount> kTrackSlots = {{
    {2, 3},  // HAC
    {0, 0},  // RMN
    {1, 0},  // RML
    {0, 1},  // RLLD
    {1, 1},  // RLLS
    {0, 3},  // AC
    {0, 2},  // GR
    {2, 1},  // MSFL
    {2, 2},  // R25
    {1, 2},  // SP
    {1, 3},  // DEN
}};

[[noreturn]] void Refuse(std::string_view fileName, const std::string& reason) {
    throw ELaFileError("无法加载LA文件“" + std::string(fileName) + "”：" + reason);
}

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

template <std::size_t N>
void CopyBytes(std::array<char, N>& to, const unsigned char* from) {
    std::memcpy(to.data(), from, N);
}

TLaHeader ParseHeader(const unsigned char* h) {
    TLaHeader header;
    CopyBytes(header.Block0, h);
    CopyBytes(header.Block84, h + 84);
    header.Words164 = {LoadInt16BE(h + 164), LoadInt16BE(h + 166)};
    for (int k = 0; k < LaNameSlots; ++k) std::memcpy(header.NameSlots[k].data(), h + 168 + 4 * k, 4);
    header.StartDepth = LoadFloat32BE(h + 248);
    header.EndDepth = LoadFloat32BE(h + 252);
    header.DepthStep = LoadFloat32BE(h + 256);
    header.Words260 = {LoadInt16BE(h + 260), LoadInt16BE(h + 262)};
    header.Value264 = LoadFloat32BE(h + 264);
    CopyBytes(header.Block268, h + 268);
    CopyBytes(header.Block348, h + 348);
    return header;
}

// Named slots take the columns 1, 2, ... in slot order; a later slot of a kind wins.
void AssignColumns(TLaLog& log, bool recogniseR25) {
    log.ColumnNames.assign(1, "DEPT ");
    log.KindColumns.fill(0);
    for (auto& row : log.TrackTable) row.fill(-1);
    for (const auto& slot : log.Header.NameSlots) {
        std::string name = SlotName(slot);
        if (name.empty()) continue;
        const int column = static_cast<int>(log.ColumnNames.size());
        const int kind = CurveKindOf(name, recogniseR25);
        if (kind >= 0) {
            log.KindColumns[kind] = column;
            const auto [row, position] = kTrackSlots[kind];
            log.TrackTable[row][position] = column;
        }
        log.ColumnNames.push_back(std::move(name));
    }
}

// Sequential reads of the file's bytes; fewer than asked at its end.
using TReadBytes = std::function<std::size_t(unsigned char*, std::size_t)>;

struct TDepths {
    float Start, Step;
};

// A sample as stored: with the clamp, a magnitude above 999 becomes +999 (a large negative null
// too) while a NaN stays.
inline float Sample(const unsigned char* p, bool clamp) {
    const float v = LoadFloat32BE(p);
    return clamp && std::fabs(v) > 999.0f ? 999.0f : v;
}

#if defined(__SSE2__)
// Four consecutive big-endian singles, as stored.
inline __m128 Samples4(const unsigned char* p, bool clamp) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    x = _mm_or_si128(_mm_slli_epi16(x, 8), _mm_srli_epi16(x, 8));  // bytes within halves
    x = _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xB1), 0xB1);   // halves within words
    __m128 v = _mm_castsi128_ps(x);
    if (clamp) {
        const __m128 limit = _mm_set1_ps(999.0f);
        const __m128 magnitude = _mm_and_ps(v, _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff)));
        const __m128 over = _mm_cmpgt_ps(magnitude, limit);
        v = _mm_or_ps(_mm_and_ps(over, limit), _mm_andnot_ps(over, v));
    }
    return v;
}
#endif

// Spreads a record over rows[0 .. samples - 1]: column 1 + p of row i is the record's value
// p * 62 + i. Columns 41 to 49 are cleared, and column 0 holds the depth of sample first + i.
void SpreadRecord(const unsigned char* record, bool clamp, int samples, long first, const TDepths& depths,
                  TLaLog::Row* rows) {
    constexpr int kStride = 4 * LaSamplesPerRecord;  // bytes from one position to the next
    int i = 0;
#if defined(__SSE2__)
    // Four positions of four samples at a time, transposed in registers.
    for (; i + 4 <= samples; i += 4) {
        for (int p = 0; p < LaCurvePositions; p += 4) {
            const unsigned char* in = record + p * kStride + 4 * i;
            __m128 a = Samples4(in, clamp);
            __m128 b = Samples4(in + kStride, clamp);
            __m128 c = Samples4(in + 2 * kStride, clamp);
            __m128 d = Samples4(in + 3 * kStride, clamp);
            _MM_TRANSPOSE4_PS(a, b, c, d);
            _mm_storeu_ps(rows[i].data() + 1 + p, a);
            _mm_storeu_ps(rows[i + 1].data() + 1 + p, b);
            _mm_storeu_ps(rows[i + 2].data() + 1 + p, c);
            _mm_storeu_ps(rows[i + 3].data() + 1 + p, d);
        }
    }
#endif
    for (; i < samples; ++i)
        for (int p = 0; p < LaCurvePositions; ++p) rows[i][1 + p] = Sample(record + p * kStride + 4 * i, clamp);
    for (i = 0; i < samples; ++i) {
        rows[i][0] = depths.Start + static_cast<float>(first + i) * depths.Step;
        std::fill(rows[i].begin() + 1 + LaCurvePositions, rows[i].end(), 0.0f);
    }
}

// Record r holds samples 62 r to 62 r + 61 of positions 1 to 40, position by position; records
// are read a few at a time. Samples past n (the padding of the last record) are not kept; bytes
// past the end of the file read as 0xFF. Columns 1 to 49 of rows 0 to n - 1 are written, and
// row n is cleared. Column 0 gets each row's depth, formed in single precision while the row is
// at hand.
void ReadRecords(const TReadBytes& read, long n, bool clamp, const TDepths& depths, TLogRows& rows) {
    constexpr long kChunkRecords = 16;
    const long records = (n + LaSamplesPerRecord - 1) / LaSamplesPerRecord;
    const long bufferRecords = std::min(records, kChunkRecords);
    std::unique_ptr<unsigned char[]> chunk(new unsigned char[bufferRecords * LaRecordBytes]);
    for (long r = 0; r < records; r += bufferRecords) {
        const long count = std::min(bufferRecords, records - r);
        const std::size_t want = static_cast<std::size_t>(count) * LaRecordBytes;
        const std::size_t got = read(chunk.get(), want);
        if (got < want) std::memset(chunk.get() + got, 0xFF, want - got);
        for (long k = 0; k < count; ++k) {
            const long first = (r + k) * LaSamplesPerRecord;
            const int samples = static_cast<int>(std::min<long>(LaSamplesPerRecord, n - first));
            SpreadRecord(chunk.get() + k * LaRecordBytes, clamp, samples, first, depths, rows.data() + first);
        }
    }
    rows[n].fill(0.0f);
    rows[n][0] = depths.Start + static_cast<float>(n) * depths.Step;
}

// What a file of fileBytes bytes holds of its records' samples.
struct THeldSamples {
    long long Any = 0;       // samples whose first curve position is in the file
    long long Complete = 0;  // samples whose 40 positions are all in the file
};

THeldSamples HeldSamples(std::uint64_t fileBytes) {
    if (fileBytes <= static_cast<std::uint64_t>(LaHeaderBytes)) return {};
    const std::uint64_t data = fileBytes - LaHeaderBytes;
    const auto records = static_cast<long long>(data / LaRecordBytes);
    const auto rest = static_cast<long long>(data % LaRecordBytes);
    // Within a record, position p's 62 values start at 248 (p - 1).
    constexpr long long kLastPosition = 4LL * LaSamplesPerRecord * (LaCurvePositions - 1);
    THeldSamples held;
    held.Any = records * LaSamplesPerRecord + std::min<long long>(LaSamplesPerRecord, rest / 4);
    held.Complete = records * LaSamplesPerRecord + (rest > kLastPosition ? (rest - kLastPosition) / 4 : 0);
    return held;
}

// The smaller of a header's count and a count of the file's, as a count of the file's.
long long AtMost(double headerCount, long long fileCount) {
    return headerCount < static_cast<double>(fileCount) ? static_cast<long long>(headerCount) : fileCount;
}

}  // namespace

int CurveKindOf(std::string_view name, bool recogniseR25) {
    for (const TKindName& k : kKindNames)
        if (name == k.Name) return k.Kind == ckR25 && !recogniseR25 ? -1 : k.Kind;
    return -1;
}

std::array<int, 2> TrackSlotOf(TCurveKind kind) { return kTrackSlots[kind]; }

std::string SlotName(const std::array<char, 4>& slot) {
    if (slot[0] == ' ' || slot[0] == '\0') return {};
    int c = 0;
    for (char b : slot)
        if (b != ' ') ++c;
    std::string name;
    for (int i = 0; i < c && slot[i] != '\0'; ++i) name += slot[i];
    return name;
}

// The reader over sequential reads of a file of fileBytes bytes. The header's frame is checked
// in double before anything is allocated, and only the samples the file holds are read.
static TLaLog ParseLa(const TReadBytes& read, std::uint64_t fileBytes, const TLaReadOptions& options,
                      std::string_view fileName) {
    unsigned char header[LaHeaderBytes];
    const std::size_t got = read(header, LaHeaderBytes);
    if (got < static_cast<std::size_t>(LaHeaderBytes))
        Refuse(fileName, "文件只有" + std::to_string(got) + "字节，不足496字节的文件头");

    TLaLog log;
    log.Header = ParseHeader(header);
    const float start = log.Header.StartDepth, end = log.Header.EndDepth, step = log.Header.DepthStep;

    if (!std::isfinite(start) || !std::isfinite(end) || !std::isfinite(step))
        Refuse(fileName, "起始深度、终止深度或采样间隔不是有效数值");
    if (!(step > 0.0f)) Refuse(fileName, "采样间隔" + Number(step) + "不大于0");
    if (!(end > start)) Refuse(fileName, "终止深度" + Number(end) + "不大于起始深度" + Number(start));
    const double samples = std::trunc((static_cast<double>(end) - static_cast<double>(start)) / step);
    const bool resample = !IsRowStep(step);
    const double rowsNeeded = resample ? ResampledRowCount(samples, step) : samples;
    // Row rowsNeeded, just past the log, is written too.
    if (rowsNeeded + 1 > options.RowCapacity)
        Refuse(fileName, "样点数" + Number(rowsNeeded) + "超出容量（最多" + std::to_string(options.RowCapacity - 1) +
                             "个0.05米样点）");
    if (samples < 1) Refuse(fileName, "深度范围内没有样点");
    const THeldSamples held = HeldSamples(fileBytes);
    if (held.Any < 1) Refuse(fileName, "文件头之后没有样点数据，没有有效的数据行");

    log.HeaderSampleCount = samples;
    log.FileSampleCount = static_cast<long>(AtMost(samples, held.Any));
    log.SamplesPresent = static_cast<long>(AtMost(samples, held.Complete));
    log.RecordCount = static_cast<int>((log.FileSampleCount + LaSamplesPerRecord - 1) / LaSamplesPerRecord);
    log.Resampled = resample;
    AssignColumns(log, options.RecogniseR25);

    const long n = log.FileSampleCount;
    TLogRows raw(static_cast<std::size_t>(n) + 1);
    ReadRecords(read, n, options.ClampAt999, {start, step}, raw);

    int rowCount = static_cast<int>(n);
    float rowStep = step;
    if (resample) {
        rowCount = static_cast<int>(ResampledRowCount(static_cast<double>(n), step));
        rowStep = kRowStep;
        log.Rows.resize(static_cast<std::size_t>(rowCount) + 1);
        ResampleRows(raw, n, step, start, log.Rows, rowCount);
        TLogRows().swap(raw);
    } else {
        log.Rows = std::move(raw);
    }

    TKeyColumns keys{};
    for (std::size_t k = 0; k < TrimmingKeys.size(); ++k) keys[k] = log.KindColumns[TrimmingKeys[k]];

    log.DepthStep = rowStep;
    if (options.TrimInvalidRows) {
        const auto range = FindTrimRange(log.Rows, rowCount, keys);
        if (!range) Refuse(fileName, "没有有效的数据行");
        log.Rows.erase(log.Rows.begin() + range->Bottom + 1, log.Rows.end());
        log.Rows.erase(log.Rows.begin(), log.Rows.begin() + range->Top);
        log.SampleCount = range->Bottom - range->Top;
        log.StartDepth = log.Rows.front()[0];
        log.EndDepth = log.Rows.back()[0];
    } else {
        log.SampleCount = rowCount;
        log.StartDepth = start;
        log.EndDepth = end;
    }
    if (options.ScanValidBottom)
        log.ValidBottom = FindValidBottom(log.Rows, log.SampleCount, keys, log.StartDepth, log.DepthStep);
    return log;
}

TLaLog ParseLaFile(std::string_view bytes, const TLaReadOptions& options, std::string_view fileName) {
    std::size_t at = 0;
    const TReadBytes read = [&](unsigned char* to, std::size_t n) {
        const std::size_t got = std::min(n, bytes.size() - at);
        if (got > 0) std::memcpy(to, bytes.data() + at, got);  // an empty view may have no data
        at += got;
        return got;
    };
    return ParseLa(read, bytes.size(), options, fileName);
}

TLaLog ReadLaFile(const std::string& path, const TLaReadOptions& options) {
    std::string host;
    try {
        host = rtl::HostPath(path);
    } catch (const rtl::EPathError&) {
        Refuse(path, "路径无效");
    }
    std::FILE* file = std::fopen(host.c_str(), "rb");
    if (!file) Refuse(path, "文件无法打开");
    struct TClose {
        std::FILE* f;
        ~TClose() { std::fclose(f); }
    } close{file};
    struct stat status {};
    if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) Refuse(path, "不是可读的文件");
    // Whole records straight into the reader's buffer.
    std::setvbuf(file, nullptr, _IONBF, 0);
    const TReadBytes read = [file](unsigned char* to, std::size_t n) { return std::fread(to, 1, n, file); };
    TLaLog log = ParseLa(read, static_cast<std::uint64_t>(status.st_size), options, path);
    if (std::ferror(file)) Refuse(path, "文件读取失败");
    return log;
}

}  // namespace wells
