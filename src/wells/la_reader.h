#pragma once
// The LA log-file reader shared by every LA reader of the system: header, name slots and curve
// kinds, the records of 40 curve positions by 62 big-endian singles, the clamp at 999, the
// resampling onto 0.05 m rows, the trimming of invalid rows and the valid-bottom scan. It works
// on plain data and touches no window; the readers of the windows copy its result into their
// members and state their differences through TLaReadOptions.

#include <array>
#include <memory>
#include <type_traits>
#include <utility>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/rtl/exceptions.h"
#include "wells/log_tables.h"

namespace wells {

// Big-endian values of an open LA file, read byte by byte; a byte read at the end of the file
// counts as 0xFF, so a value read past the end has all bits set (a single is then a NaN).
std::int16_t ReadInt16BE(std::FILE* file);
float ReadFloat32BE(std::FILE* file);

// The same from bytes in memory (exactly 2 or 4 bytes at p).
std::int16_t LoadInt16BE(const unsigned char* p);
float LoadFloat32BE(const unsigned char* p);

constexpr int LaHeaderBytes = 496;
constexpr int LaCurvePositions = 40;
constexpr int LaSamplesPerRecord = 62;
constexpr int LaRecordBytes = 4 * LaCurvePositions * LaSamplesPerRecord;  // 9,920
constexpr int LaNameSlots = 20;
constexpr int LaLogColumns = kLogColumns;

// Curve kinds in the order of the curve-column lists (OldCurveColumns puts DEN at 11,
// NewCurveColumns at 10).
enum TCurveKind : int { ckHAC, ckRMN, ckRML, ckRLLD, ckRLLS, ckAC, ckGR, ckMSFL, ckR25, ckSP, ckDEN };
constexpr int CurveKindCount = 11;

// The kind a curve name stands for (exact, case-sensitive, with the aliases), or -1. The R25
// group ("R25", "R250", "R2.5") only when recogniseR25.
int CurveKindOf(std::string_view name, bool recogniseR25 = true);
// The kind's slot in the track table (row, position).
std::array<int, 2> TrackSlotOf(TCurveKind kind);
// The six trimming keys in the order their values are multiplied.
constexpr std::array<TCurveKind, 6> TrimmingKeys = {ckRMN, ckRLLD, ckMSFL, ckGR, ckDEN, ckHAC};

// A name slot's name: with c the slot's bytes that are not blanks (a NUL counts), its first c
// bytes up to a NUL; empty for a slot skipped because it starts with a blank or a NUL.
std::string SlotName(const std::array<char, 4>& slot);

struct TLaHeader {
    std::array<char, 84> Block0{};
    std::array<char, 80> Block84{};
    std::array<std::int16_t, 2> Words164{};
    std::array<std::array<char, 4>, LaNameSlots> NameSlots{};
    float StartDepth = 0, EndDepth = 0, DepthStep = 0;
    std::array<std::int16_t, 2> Words260{};
    float Value264 = 0;
    std::array<char, 80> Block268{};
    std::array<char, 148> Block348{};
};

// How a reader differs from the main window's old-well reader (the defaults).
struct TLaReadOptions {
    bool ClampAt999 = true;        // a sample of magnitude above 999 is stored as +999
    bool TrimInvalidRows = true;   // cut the invalid rows at the top and the bottom
    bool ScanValidBottom = false;  // the new well's scan of the last 300 rows
    bool RecogniseR25 = true;      // the neighbour and view readers do not look for R25
    int RowCapacity = kLogTableRows;  // rows of the tables the log goes into
};

// An allocator whose new elements are default-initialised: rows of a log are not zero-filled
// before the reader writes every column of them.
template <class T>
struct TNoInitAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = TNoInitAllocator<U>;
    };
    TNoInitAllocator() = default;
    template <class U>
    TNoInitAllocator(const TNoInitAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

struct TLaLog {
    using Row = std::array<float, LaLogColumns>;
    // Resizing leaves new rows unset.
    using RowList = std::vector<Row, TNoInitAllocator<Row>>;

    TLaHeader Header;
    // N = trunc((end - start) / step) of the header; a header may promise far more samples
    // than any file holds, hence a double.
    double HeaderSampleCount = 0;
    // Samples read: N, or fewer when the file ends before them (a sample counts when the file
    // holds at least its first curve position; its missing values read as NaN).
    long FileSampleCount = 0;
    int RecordCount = 0;  // records read: 62 r < FileSampleCount
    // Samples of the N whose 40 values are all in the file: below N for a file cut short.
    long SamplesPresent = 0;
    bool Resampled = false;  // the file's step was not 0.05 m

    // The log as loaded: rows 0 to SampleCount - 1 are the (trimmed) log; row r lies at
    // StartDepth + r * DepthStep, formed in single precision (DepthStep 0.05 for a resampled
    // file, the file's step otherwise).
    float StartDepth = 0, EndDepth = 0, DepthStep = 0;
    int SampleCount = 0;
    // Rows 0 to SampleCount: column 0 the depth, 1 to 40 the curve positions; the last row is
    // the row just past the log (the first row cut off at the bottom, or the row after the
    // file's last sample, which holds no data).
    RowList Rows;

    // Column j's curve name for the named columns (entry 0 "DEPT "); its size is 1 + the
    // number of named slots.
    std::vector<std::string> ColumnNames;
    std::array<int, CurveKindCount> KindColumns{};  // 0 (the depth column) for a missing kind
    std::array<std::array<int, 4>, 3> TrackTable{};  // -1 for an empty slot
    float ValidBottom = 0;  // 0 when the scan is off or no row passes

    int KindColumn(TCurveKind kind) const { return KindColumns[kind]; }
    // The file holds fewer samples than its header promises; it is loaded as far as it goes.
    bool CutShort() const { return SamplesPresent < HeaderSampleCount; }
};

// A file refused by the reader: the message names the file and the reason.
class ELaFileError : public rtl::Exception {
    using Exception::Exception;
};

// Reads the LA file at path, a Windows path ("D:\...", mapped through rtl::HostPath) or a
// host path. Throws ELaFileError, naming the path, when the file cannot be opened, is shorter
// than its header, has a depth frame that is not finite or not increasing, more rows than
// RowCapacity, no samples after its header, or no valid row after trimming. Nothing is
// allocated for samples the file does not hold.
TLaLog ReadLaFile(const std::string& path, const TLaReadOptions& options = {});

// The same on the file's bytes; fileName is used in the messages.
TLaLog ParseLaFile(std::string_view bytes, const TLaReadOptions& options, std::string_view fileName);

}  // namespace wells
