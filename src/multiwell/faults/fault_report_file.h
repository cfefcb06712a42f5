#pragma once
// The fault report file: the fault points of one well against another, as GBK text with CRLF
// line ends in the report folder, named after the well in one of three ways.

#include <string>
#include <string_view>
#include <vector>

namespace multiwell {

inline constexpr const char* kFaultReportFolder = "D:\\Quarlow\\断层识别\\";

// 1: the well's base name; 2: the well's and the other well's base names; 3: the well's base
// name and the date and time of writing.
enum TFaultFileNameMode { fnWell = 1, fnWellAndOther = 2, fnWellAndTime = 3 };

// The name without the part from its last '.' on.
std::string WellBaseName(std::string_view name);
// "<W>.txt", "<W> - <X>.txt" or "<W> - <date and time>.txt", the date and time with '-' for '/'
// and "'" for ':'; any mode but 2 and 3 gives the first.
std::string FaultReportFileName(int mode, std::string_view wellName, std::string_view otherWellName);

// One point of a report: the estimated fault depth in the report's well, the missing interval
// in the other well and the labels of its first and last missing unit (the same for one unit).
struct TFaultReportPoint {
    float depth = 0;
    float top = 0;
    float bottom = 0;
    std::string firstLabel;
    std::string lastLabel;
    bool single = true;
};

// How a single unit's thickness is printed: "%4.1f米", or "%3.1f米" in the second well's report.
enum class TThicknessFormat { Wide, Narrow };

// The report's text (UTF-8, "\n" line ends): the count, then seven lines per point.
std::string FaultReportText(const std::vector<TFaultReportPoint>& points, std::string_view otherWellName,
                            TThicknessFormat singleThickness);

// Writes the report `fileName` into the report folder, creating the folder when it is missing,
// in place of an earlier report of that name. False, and nothing written, when the name cannot
// name a file there or the file cannot be written.
bool WriteFaultReportFile(const std::string& fileName, std::string_view text);

}  // namespace multiwell
