// The unit export (ExportUnitWindows): one window file per old sedimentary unit, from the top
// of the unit above to the top of the unit below, with the repair of unordered tops and its
// "数据可能有问题" reports on PaintBox5.
#include <algorithm>
#include <cstdio>

#include "platform/core/rtl/convert.h"
#include "platform/core/rtl/filenames.h"
#include "platform/core/rtl/floatfmt.h"
#include "app/form1_data.h"
#include "tables/layer_database.h"

namespace {

// Reports first .. first + rows * steps - 1 of one unit: for each row scanned, one per repair
// step. Only the texts whose top-left lies inside the box are drawn; the rest could not show.
void DrawReports(ui::TPaintBox* box, long long first, long long rowsScanned, const tables::TUnitWindow& w,
                 const std::string& label) {
    if (!box) return;
    const long long width = box->Width(), height = box->Height();
    ui::TCanvas& c = *box->Canvas();
    auto put = [&](long long x, long long y, const std::string& text) {
        if (x < width && y < height) c.TextOut(static_cast<int>(x), static_cast<int>(y), text);
    };
    const long long steps = static_cast<long long>(w.EndsShown.size());
    const long long total = rowsScanned * steps;
    const std::string start = rtl::FloatToStr(w.Start);
    for (long long k = 0; k < total; ++k) {
        const long long m = first + k;
        if (14 * m + 90 >= height && 120 * m + 80 >= width) break;  // this one and all later are outside
        put(80, 14 * m + 90, rtl::IntToStr(m));
        put(120 * m + 120, 90, "              数据可能有问题");
        put(120 * m + 140, 90, label);
        put(120 * m + 80, 140, "起始深度:");
        put(120 * m + 140, 140, start);
        put(120 * m + 80, 160, "终止深度:");
        put(120 * m + 140, 160, rtl::FloatToStr(w.EndsShown[static_cast<std::size_t>(k % steps)]));
    }
}

}  // namespace

void TForm1Data::ExportUnitWindows() {
    UnitWindowAbove = 2.4f;
    UnitWindowBelow = 2.5f;
    tables::TExportNotes notes(PaintBox5);
    int count = std::max(OldBoundaryCount, 0);
    if (count > BoundaryCapacity) {
        notes.Add("沉积单元数超过" + std::to_string(BoundaryCapacity) + "个，只导出前" +
                  std::to_string(BoundaryCapacity) + "个单元的窗口");
        count = BoundaryCapacity;
    }
    std::vector<float> tops(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) tops[static_cast<std::size_t>(k)] = OldLayerTops[k][0];
    const int rows = std::clamp(OldSampleCount, 0, static_cast<int>(LogTableRows));
    const std::array<int, 7> columns = tables::WindowColumns(OldCurveColumns);
    const std::string well = rtl::ChangeFileExt(OldUnitKey, "");

    // The rows are scanned downwards from where the last unit was met, starting again from the
    // first row when they run out; a unit is met at its window start's first row from there.
    int resume = 0;
    long long report = 1;
    for (int q = 0; q < count; ++q) {
        const std::string& label = OldLayerNames[q];
        const tables::TUnitWindow w = tables::UnitWindow(tops, q, UnitWindowAbove, UnitWindowBelow);
        if (w.Unrepairable) {
            FlaggedUnit = q;
            notes.Add("沉积单元“" + label + "”的深度数据有问题，窗口无法修正，未写窗口文件");
            continue;
        }
        int r = tables::FirstRowAt(OldLogTable, rows, resume, w.Start);
        long long scanned = r >= 0 ? r - resume + 1 : 0;
        if (r < 0) {
            r = tables::FirstRowAt(OldLogTable, resume, 0, w.Start);
            scanned = r >= 0 ? (rows - resume) + r + 1 : rows;  // unmet: one whole round of rows
        }
        if (!w.EndsShown.empty() && scanned > 0) {
            FlaggedUnit = q;
            DrawReports(PaintBox5, report, scanned, w, label);
            report += scanned * static_cast<long long>(w.EndsShown.size());
        }
        if (r < 0) {
            // Without the guard the scan would go round the rows for ever.
            notes.Add("沉积单元“" + label + "”的窗口起点" + rtl::FloatToStr(w.Start) + "没有对应的样点，未写窗口文件");
            continue;
        }

        const auto target = tables::WindowTarget(tables::kUnitBranch, label,
                                                 well + MakeWindowFileName(SmallLayerTableName, q), "沉积单元", notes);
        // The folder is made even when the window is too short for a file.
        if (target && tables::MakeWindowFolder(*target, notes)) {
            const long long n = tables::WindowSpanRows(w.Start, w.End);
            if (static_cast<double>(w.End) > 100.0 && n > 1) {
                // The window stops at the last loaded row; the header counts the rows written.
                const int last = static_cast<int>(std::min<long long>(r + n, rows - 1));
                const int written = last - r;
                if (written + 1 > tables::kMaxWindowFileRows) {
                    notes.Add("沉积单元“" + label + "”的窗口超过" + std::to_string(tables::kMaxWindowFileRows) +
                              "行，未写窗口文件");
                } else if (written > 1) {
                    char header[128];
                    std::snprintf(header, sizeof header, "%8.1f %8.1f %8.1f  %8.4f  %d\n",
                                  static_cast<double>(w.Start), static_cast<double>(w.End),
                                  static_cast<double>(tops[static_cast<std::size_t>(q)]),
                                  static_cast<double>(OldDepthStep), written);
                    if (tables::WriteWindowFile(*target, header, OldLogTable, columns, r, last, notes))
                        LastWindowFilePath = target->File;
                }
            }
        }
        resume = r + 1;
    }
}
