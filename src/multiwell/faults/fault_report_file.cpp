// Naming, text and writing of fault report files.
#include "multiwell/faults/fault_report_file.h"

#include <cstdarg>
#include <cstdio>

#include "multiwell/faults/fault_layer_names.h"
#include "platform/core/rtl/datetime.h"
#include "platform/core/rtl/exceptions.h"
#include "platform/core/rtl/paths.h"
#include "platform/core/rtl/strings.h"
#include "platform/core/rtl/textfile.h"

namespace multiwell {

namespace {

// printf into a string: C's rounding of the formats, as the report's readers expect.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    char buffer[128];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // vsnprintf returns the length the full text would need, which can exceed the buffer, so the
    // copy is capped at 127 characters, leaving out the terminator. A negative result, an encoding
    // error, gives an empty string.
    return n < 0 ? std::string() : std::string(buffer, std::min<std::size_t>(n, sizeof buffer - 1));
}

}  // namespace

std::string WellBaseName(std::string_view name) {
    // Only the last dot counts: "a.b.txt" gives "a.b", and a name without a dot is kept whole.
    const std::size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

std::string FaultReportFileName(int mode, std::string_view wellName, std::string_view otherWellName) {
    std::string name = WellBaseName(wellName);
    if (mode == fnWellAndOther) {
        name += " - " + WellBaseName(otherWellName);
    } else if (mode == fnWellAndTime) {
        const std::string stamp = rtl::DateTimeToStr(rtl::Now());
        // Windows file names can hold neither '/' nor ':', so both are replaced in the time stamp
        // before it joins the name.
        name += " - " + rtl::StringReplace(rtl::StringReplace(stamp, "/", "-", rtl::rfReplaceAll), ":", "'",
                                           rtl::rfReplaceAll);
    }
    return name + ".txt";
}

std::string FaultReportText(const std::vector<TFaultReportPoint>& points, std::string_view otherWellName,
                            TThicknessFormat singleThickness) {
    std::string text = Format("%d\n", static_cast<int>(points.size()));
    const std::string other = PrettifyWellName(otherWellName);
    for (const TFaultReportPoint& p : points) {
        const double depth = p.depth;
        // Each point opens with the depth less one metre, then the depth itself, twice: 1234.5
        // gives 1233.5, 1234.5 and 1234.5米. The width of six pads shorter numbers with blanks on
        // the left.
        text += Format("%6.1f\n", static_cast<double>(p.depth - 1.0f));
        text += Format("%6.1f\n", depth);
        text += Format("%6.1f米\n", depth);
        text += other + "井\n";
        text += Format("%6.1f - ", static_cast<double>(p.top)) + Format("%6.1f米\n", static_cast<double>(p.bottom));
        // A single unit is printed as the range within its own label, a longer run as the names of
        // its two end units: S23a to P12b gives 萨Ⅱ3顶 - 葡Ⅰ2中.
        if (p.single)
            text += LayerCodeToRange(p.firstLabel) + "\n";
        else
            text += LayerCodeToName(p.firstLabel) + " - " + LayerCodeToName(p.lastLabel) + "\n";
        const double thickness = p.bottom - p.top;
        // The two formats differ only below ten metres: 2.5 prints as "2.5米" when narrow and as "
        // 2.5米" otherwise, while 12.5 prints alike in both.
        text += p.single && singleThickness == TThicknessFormat::Narrow ? Format("%3.1f米\n", thickness)
                                                                         : Format("%4.1f米\n", thickness);
    }
    return text;
}

bool WriteFaultReportFile(const std::string& fileName, std::string_view text) {
    try {
        // The name is checked before the folder is looked at, so a rejected name creates nothing;
        // the exception becomes a plain false for the caller.
        rtl::SafePathComponent(fileName);
    } catch (const rtl::EPathError&) {
        return false;
    }
    if (!rtl::DirectoryExists(kFaultReportFolder) && !rtl::ForceDirectories(kFaultReportFolder)) return false;
    rtl::TextWriter writer;
    // The folder constant ends in a backslash, so the name is appended without a separator.
    if (!writer.Open(std::string(kFaultReportFolder) + fileName)) return false;
    writer.Write(text);
    return writer.Close();
}

}  // namespace multiwell
