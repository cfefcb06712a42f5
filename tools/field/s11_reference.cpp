/*
 * Writes a text extract of six curves around the S11 top of one reference well. WriteS11Reference
 * synthesises that well's log and has LayerWindowText format the rows. The text is complete before
 * the folder or file is touched, so a window outside the log throws without leaving a partial
 * file.
 */
#include "field/s11_reference.h"

#include "field/small_layer_tables.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/core/rtl/paths.h"
#include "platform/core/rtl/textfile.h"

namespace field {

namespace {

constexpr float kHalfSpan = 2.8f;
// 1 / 0.05 with 0.05 as a double, in extended precision: the export's row count of a span.
constexpr long double kSpanFactor = 19.999999999999998889776975L;

}  // namespace

// Wrapping the entry in std::string compares the text; two const char pointers would compare
// addresses.
int CurveIndex(const char* name) {
    for (std::size_t i = 0; i < kCurveNames.size(); ++i)
        if (std::string(kCurveNames[i]) == name) return static_cast<int>(i);
    throw std::logic_error("no curve " + std::string(name));
}

std::string LayerWindowText(const WellLog& log, float top) {
    const float start = top - kHalfSpan, end = top + kHalfSpan;
    // The cast truncates, so float rounding decides the count. For a top of 975.0 the ends become
    // 972.200012 and 977.799988, the product is about 111.9995 and n is 111.
    const auto n = static_cast<long long>((static_cast<long double>(end) - start) * kSpanFactor);
    const int first = static_cast<int>(std::lround((start - log.start) / log.step));
    // Row first + n is printed too, so it must also be a valid sample; n intervals give n + 1
    // rows.
    if (first < 0 || first + n >= log.count) throw std::runtime_error("the S11 window lies outside the log");
    const int columns[6] = {CurveIndex("RMN"), CurveIndex("RLLD"), CurveIndex("DEN"),
                            CurveIndex("HAC"), CurveIndex("MSFL"), CurveIndex("GR")};
    char line[160];
    std::snprintf(line, sizeof line, "%8.1f\n", top);
    std::string text = line;
    for (long long r = first; r <= first + n; ++r) {
        // Depth is computed from the log's own grid, so it belongs to the sample printed beside it
        // even when the window starts between samples.
        const float depth = log.start + static_cast<float>(r) * log.step;
        const auto v = [&](int c) { return log.curves[columns[c]][r]; };
        std::snprintf(line, sizeof line, "%8.2f  %8.2f  %8.2f  %8.2f  %8.2f  %8.2f  %8.2f\n", depth, v(0), v(1), v(2),
                      v(3), v(4), v(5));
        text += line;
    }
    return text;
}

// The label joins group "S1" and unit name "1".
float S11WindowTop(const Field& field, int well) { return SmallLayerTop(field, well, field.FindUnit("S11")); }

std::string WriteS11Reference(const Field& field) {
    const int well = field.FindWell(kS11ReferenceWell);
    if (well < 0) throw std::logic_error("no well " + std::string(kS11ReferenceWell));
    const std::string text = LayerWindowText(SynthesizeLog(field, well), S11WindowTop(field, well));
    const std::string path = kS11ReferencePath;
    if (!rtl::ForceDirectories(path.substr(0, path.rfind('\\'))))
        throw std::runtime_error("cannot create the folder of " + rtl::HostPath(kS11ReferencePath));
    rtl::TextWriter out;
    if (!out.Open(kS11ReferencePath)) throw std::runtime_error("cannot write " + rtl::HostPath(kS11ReferencePath));
    out.Write(text);
    // The path is returned only once closing has succeeded as well.
    if (!out.Close()) throw std::runtime_error("cannot write " + rtl::HostPath(kS11ReferencePath));
    return rtl::HostPath(kS11ReferencePath);
}

}  // namespace field
