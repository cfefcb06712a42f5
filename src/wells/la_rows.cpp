// Resampling, trimming and the valid-bottom scan of the LA reader.
#include "wells/la_rows.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wells {
namespace {

// A row position within this many samples of a whole sample is that sample.
constexpr double kSnap = 1e-6;

// A sample that must not be blended with its neighbour: no value, a null, or clamped.
bool NotBlendable(float v) { return v == 0.0f || std::isnan(v) || std::fabs(v) >= 999.0f; }

// Product of the key values of a row; not stored, so kept wide as the original's registers.
double KeyProduct(const TLaLog::Row& row, const TKeyColumns& keys) {
    double p = 1.0;
    for (int c : keys) p *= row[c];
    return p;
}

bool NonZero(double product) { return product != 0.0 && !std::isnan(product); }

// Stored as a single; beyond its range the value becomes infinite, as the hardware stores it.
float ToSingle(double v) {
    if (std::fabs(v) > std::numeric_limits<float>::max() && !std::isinf(v))
        return v > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

}  // namespace

bool IsRowStep(float fileStep) { return std::fabs(static_cast<double>(fileStep) - 0.05) <= 1e-6; }

double ResampledRowCount(double fileSamples, float fileStep) {
    if (fileSamples < 1) return 0;
    const double span = (fileSamples - 1) * fileStep / 0.05;
    return std::floor(span + kSnap) + 1;
}

void ResampleRows(const TLogRows& raw, long fileSamples, float fileStep, float start, TLogRows& out, int outRows) {
    const double perRow = 0.05 / static_cast<double>(fileStep);
    out[outRows].fill(0.0f);
    out[outRows][0] = start + static_cast<float>(outRows) * kRowStep;
    for (int r = 0; r < outRows; ++r) {
        double x = r * perRow;
        const double whole = std::round(x);
        if (std::fabs(x - whole) < kSnap) x = whole;
        long j = static_cast<long>(std::floor(x));
        double f = x - static_cast<double>(j);
        if (j >= fileSamples - 1) {
            j = fileSamples - 1;
            f = 0.0;
        }
        const TLaLog::Row& a = raw[j];
        TLaLog::Row& o = out[r];
        o[0] = start + static_cast<float>(r) * kRowStep;
        std::fill(o.begin() + 1 + LaCurvePositions, o.end(), 0.0f);
        if (f == 0.0) {
            std::copy(a.begin() + 1, a.begin() + 1 + LaCurvePositions, o.begin() + 1);
            continue;
        }
        const TLaLog::Row& b = raw[j + 1];
        for (int p = 1; p <= LaCurvePositions; ++p) {
            const float va = a[p], vb = b[p];
            if (NotBlendable(va) || NotBlendable(vb))
                o[p] = f <= 0.5 ? va : vb;
            else
                o[p] = static_cast<float>(va + f * (static_cast<double>(vb) - va));
        }
    }
}

std::optional<TTrimRange> FindTrimRange(const TLogRows& rows, int rowCount, const TKeyColumns& keys) {
    int first = -1;
    for (int r = 0; r < rowCount; ++r) {
        const TLaLog::Row& row = rows[r];
        if (!NonZero(KeyProduct(row, keys))) continue;
        if (std::all_of(keys.begin(), keys.end(), [&row](int c) { return row[c] >= -2000.0f; })) {
            first = r;
            break;
        }
    }
    if (first < 0) return std::nullopt;
    TTrimRange range;
    range.Top = first > 0 ? first - 1 : 0;
    // Row rowCount is past the file's samples: the end of the log whatever it holds.
    range.Bottom = rowCount;
    for (int r = rowCount - 1; r > range.Top; --r) {
        if (NonZero(KeyProduct(rows[r], keys))) break;
        range.Bottom = r;
    }
    return range;
}

float FindValidBottom(const TLogRows& rows, int count, const TKeyColumns& keys, float start, float step) {
    // Row count is the row just past the log; its own test would need row count + 1.
    const int last = std::min<int>(count - 1, static_cast<int>(rows.size()) - 2);
    for (int l = last; l >= 0 && l >= count - 299; --l) {
        const TLaLog::Row& row = rows[l];
        const TLaLog::Row& below = rows[l + 1];
        double p = 1.0, d = 1.0;
        for (int c : keys) {
            p *= row[c];
            d *= static_cast<double>(row[c]) - below[c];
        }
        const float P = ToSingle(p);
        const float D = ToSingle(d);
        if (static_cast<double>(D) * P > 1.0) return static_cast<float>(l) * step + start;
    }
    return 0.0f;
}

}  // namespace wells
