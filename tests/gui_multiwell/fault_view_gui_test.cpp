// The fault-correlation view on the Qt canvas: a column's header and tracks pixel by pixel at the
// column unit of a 1,280-pixel window, a drawing of some rows against a drawing of all of them,
// and the view on the sample field through the program's windows, from a band on the well map
// to the depth alignment, and unit wells with their marks, links and reports. The pictures
// docs/fault_view.png and docs/fault_view_marks.png come from here.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "field/coordinates.h"
#include "field/small_layer_tables.h"
#include "gui_multiwell/sample_field_windows.h"
#include "multiwell/fault_view/view_drawing.h"
#include "multiwell/fault_view/view_layout.h"
#include "multiwell/fault_view/view_marks.h"
#include "multiwell/faults/fault_report_file.h"
#include "platform/core/rtl/gbk.h"
#include "platform/core/rtl/paths.h"
#include "platform/core/rtl/strings.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/panes.h"

namespace {

using multiwell::TViewRows;
using testsupport::Settle;
using multiwell::TViewTrackFrame;

constexpr int kUnit = 116;  // a of a 1,280-pixel window
constexpr ui::TColor kWhite = ui::clWhite;

QImage Blank(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

ui::TColor At(const QImage& image, int x, int y) { return vcl::FromRgb32(image.pixel(x, y)); }

// A log of 1,000 rows from 1000 m: RMN 12.5, RML 20, GR 85 and SP 25 in columns 1 to 4.
multiwell::TViewLog FlatLog() {
    multiwell::TViewLog log;
    log.StartDepth = 1000;
    log.DepthStep = 0.05f;
    log.EndDepth = 1050;
    log.RowCount = 1000;
    log.Rows.resize(5000);
    for (int j = 0; j < 5000; ++j) {
        log.Rows[j].fill(0);
        log.Rows[j][0] = 1000 + static_cast<float>(j) * 0.05f;
        log.Rows[j][1] = 12.5f;
        log.Rows[j][2] = 20;
        log.Rows[j][3] = 85;
        log.Rows[j][4] = 25;
    }
    log.TrackTable = {{{1, -1, 3, -1}, {2, -1, 4, -1}, {-1, -1, -1, -1}}};
    return log;
}

TEST(FaultViewPixels, HeaderAtTheUnitOf1280) {
    QImage image = Blank(600, 260);
    vcl::TQImageCanvas canvas(image);
    multiwell::DrawViewWellHeader(canvas, 0, kUnit, "w1-2");
    // Title box: left edge and top, no bottom line; the right edge at 2a + 152 = 384.
    EXPECT_EQ(At(image, 2, 40), ui::clGreen);
    EXPECT_EQ(At(image, 200, 2), ui::clGreen);
    EXPECT_EQ(At(image, 384, 40), ui::clGreen);
    EXPECT_EQ(At(image, 300, 79), kWhite);
    // Legend box from y = 82 to H + 80 = 193, the depth column's lines at a + 52 and a + 102.
    EXPECT_EQ(At(image, 300, 82), ui::clGreen);
    EXPECT_EQ(At(image, 300, 193), ui::clGreen);
    EXPECT_EQ(At(image, 168, 90), ui::clGreen);
    EXPECT_EQ(At(image, 218, 90), ui::clGreen);
    // GR's sample line on row 1 (y 117) from a div 3 − 48 = −10 to trunc(2 + 1.2a − 50 + 38) = 129;
    // SP's dotted in red on row 2 (y 154) from −10.
    EXPECT_EQ(At(image, 0, 117), ui::clBlack);
    EXPECT_EQ(At(image, 128, 117), ui::clBlack);
    for (int x = 2; x < 5; ++x) EXPECT_EQ(At(image, x, 154), ui::clRed) << x;  // pattern from x = −10: on at 2..4
    for (int x = 5; x < 8; ++x) EXPECT_EQ(At(image, x, 154), kWhite) << x;
    // RMN's line from a + 52 + a div 3 = 206 to trunc(2 + 1.2a + 50 + a + 38) = 345.
    EXPECT_EQ(At(image, 206, 117), ui::clBlack);
    EXPECT_EQ(At(image, 344, 117), ui::clBlack);
    // The titles and legends are written; the font is left red.
    auto inked = [&](int x1, int y1, int x2, int y2) {
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                if (At(image, x, y) != kWhite) return true;
        return false;
    };
    EXPECT_TRUE(inked(36, 15, 150, 75));     // "w1-2" at (a − 80, 15)
    EXPECT_TRUE(inked(176, 116, 210, 135));  // "深度" at (a + 60, H div 2 + 60)
    EXPECT_EQ(canvas.Font.Color, ui::clRed);
    EXPECT_EQ(canvas.Font.Size(), 12);
}

TEST(FaultViewPixels, TracksAtTheUnitOf1280) {
    const multiwell::TViewLog log = FlatLog();
    const int length = 1200;  // rows past the log's 1,000 (and its 5,000-row table) draw nothing
    QImage image = Blank(900, 1500);
    vcl::TQImageCanvas canvas(image);
    canvas.Font.SetSize(12);
    const TViewTrackFrame frame{&log, 4000, length, 1200};
    multiwell::DrawViewWellTracks(canvas, 442, kUnit, frame, {0, length - 1}, 1300);
    const int x0 = 442, top = multiwell::kViewTrackTop;
    // Curves: RMN at 206 + 88, RML at 206 + 140 (dotted), GR at −10 + 58, SP at −10 + 87 (dotted).
    EXPECT_EQ(At(image, x0 + 294, top + 500), ui::clBlack);
    EXPECT_EQ(At(image, x0 + 48, top + 500), ui::clBlack);
    int redRml = 0, redSp = 0;
    for (int r = 400; r < 406; ++r) {
        redRml += At(image, x0 + 346, top + r) == ui::clRed;
        redSp += At(image, x0 + 77, top + r) == ui::clRed;
    }
    EXPECT_EQ(redRml, 3);
    EXPECT_EQ(redSp, 3);
    // Row 1,000 of the display is log row 5,000, outside the table: no curve below it.
    EXPECT_EQ(At(image, x0 + 294, top + 1100), kWhite);
    // The column edge to y = L + 20, the depth column's lines to H + 81 + the box height.
    EXPECT_EQ(At(image, x0 + 2, length + 19), ui::clGreen);
    EXPECT_EQ(At(image, x0 + 2, length + 21), kWhite);
    EXPECT_EQ(At(image, x0 + 168, top + 1250), ui::clGreen);
    // Ruler from 1200 m: short ticks every 4 rows (a + 52 to a + 57), a long one at 1202 m.
    EXPECT_EQ(At(image, x0 + 171, top + 4), ui::clGreen);
    EXPECT_EQ(At(image, x0 + 175, top + 4), kWhite);
    EXPECT_EQ(At(image, x0 + 175, top + 40), ui::clGreen);
}

// The rows of a scrolled view drawn alone give the pixels a drawing of all rows gives them, the
// dotted curves' pattern included.
TEST(FaultViewPixels, SomeRowsAsInADrawingOfAll) {
    multiwell::TViewLog log = FlatLog();
    for (int j = 0; j < 1000; ++j) {
        log.Rows[j][1] = 12 + 10 * std::sin(j * 0.05f);
        log.Rows[j][2] = 15 + 12 * std::sin(j * 0.031f);
        log.Rows[j][3] = 80 + 60 * std::sin(j * 0.07f);
        log.Rows[j][4] = 30 * std::sin(j * 0.013f);
    }
    log.Rows[420][2] = std::nanf("");  // a gap in RML
    const int length = 1000, height = 1400;
    const TViewTrackFrame frame{&log, 0, length, 1000};
    QImage all = Blank(500, height);
    vcl::TQImageCanvas full(all);
    full.Font.SetSize(12);
    multiwell::DrawViewWellTracks(full, 0, kUnit, frame, {0, length - 1}, height);
    for (const int top : {195, 300, 517, 611, 900}) {
        const int bottom = top + 240;
        QImage part = Blank(500, height);
        vcl::TQImageCanvas some(part);
        some.Font.SetSize(12);
        const TViewRows rows = multiwell::ViewRowsIn(top, bottom, length);
        multiwell::DrawViewWellTracks(some, 0, kUnit, frame, rows, height);
        EXPECT_EQ(part.copy(0, top, 500, bottom - top), all.copy(0, top, 500, bottom - top)) << top;
    }
}

class FaultViewOnTheSampleField : public testsupport::SampleFieldWindows {
protected:
    // Map pixels of a field well on the picking surface.
    static QPoint MapPoint(const field::Well& w) {
        return {static_cast<int>(static_cast<float>(w.x) - 34500), static_cast<int>(static_cast<float>(w.y) - 8500)};
    }
    static vcl::TQtScrollBox& ViewPane() { return dynamic_cast<vcl::TQtScrollBox&>(*Form3->ScrollBox1); }
    // Two rows of three wells in the map's north-west corner.
    std::vector<field::Well> SixWells() const {
        std::vector<field::Well> six;
        for (const char* name : {"N8-1-21", "N8-1-22", "N8-1-23", "N8-2-21", "N8-2-22", "N8-2-23"})
            six.push_back(sample.wells[sample.FindWell(name)]);
        return six;
    }
    // A band around the wells, dragged on the map's pane.
    static void BandOver(const std::vector<field::Well>& wells) {
        int left = 1 << 20, top = 1 << 20, right = 0, bottom = 0;
        for (const field::Well& w : wells) {
            const QPoint p = MapPoint(w);
            left = std::min(left, p.x());
            top = std::min(top, p.y());
            right = std::max(right, p.x());
            bottom = std::max(bottom, p.y());
        }
        ui::TScrollBox& map = *Form5->ScrollBox1;
        const int dx = Form5->PaintBox2->Left(), dy = Form5->PaintBox2->Top();
        map.MouseDown(ui::mbLeft, ui::ssLeft, left - 30 + dx, top - 30 + dy);
        map.MouseMove(ui::ssLeft, (left + right) / 2 + dx, (top + bottom) / 2 + dy);
        map.MouseMove(ui::ssLeft, right + 30 + dx, bottom + 30 + dy);
        map.MouseUp(ui::mbLeft, 0, right + 30 + dx, bottom + 30 + dy);
        Settle();
    }
    // The neighbour folder's LA files of the wells, one by one through the menu item.
    void OpenWells(ui::TMenuItem* item, std::initializer_list<const char*> wells) {
        for (const char* w : wells) {
            dialogs.QueueOpen(rtl::HostPath(std::string(field::kNeighbourCurveFolder) + w + ".la"));
            Command(item);
        }
        ASSERT_EQ(Form3->ViewWellCount, static_cast<int>(wells.size()));
        ASSERT_EQ(Form3->ViewLoadCount, static_cast<int>(wells.size()));
        EXPECT_EQ(Form3->LinkWellCount, static_cast<int>(wells.size()));
    }
    // Mark index of a label in well w, −1 when the well has no such mark.
    static int MarkOf(int w, const std::string& label) {
        const TForm3Data::TViewWell& well = Form3->Wells[w];
        const auto found = std::find(well.MarkLabels.begin(), well.MarkLabels.end(), label);
        return found == well.MarkLabels.end() ? -1 : static_cast<int>(found - well.MarkLabels.begin());
    }
    // A report of the view's folder as text with "\n" line ends; empty when there is none.
    static std::string Report(const char* name) {
        std::ifstream in(rtl::HostPath(std::string(multiwell::kFaultReportFolder) + name), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return rtl::StringReplace(rtl::GbkToUtf8(bytes.str()), "\r\n", "\n", rtl::rfReplaceAll);
    }
    static std::string Format(const char* f, double v) {
        char text[64];
        std::snprintf(text, sizeof text, f, v);
        return std::string(text);
    }
    // The lines of a single point at depth x: the other well's name, the layer's interval there
    // (single-precision tops), its range text and its thickness in the given format.
    static std::string SinglePoint(double x, const std::string& other, double top, double bottom,
                                   const std::string& range, const char* thickness) {
        return Format("%6.1f\n", x - 1.0) + Format("%6.1f\n", x) + Format("%6.1f米\n", x) + other + "\n" +
               Format("%6.1f - ", top) + Format("%6.1f米\n", bottom) + range + "\n" +
               Format(thickness, static_cast<float>(bottom) - static_cast<float>(top));
    }
};

TEST_F(FaultViewOnTheSampleField, MapPicksBecomeColumnsThenAlignByDepth) {
    Form1->N20Click();  // the well map
    dialogs.QueueOpen(rtl::HostPath(field::kCoordinateTablePath));
    Command(Form5->N2);  // 读取井位
    ASSERT_EQ(Form5->MapWellCount, 25);
    BandOver(sample.wells);
    ASSERT_EQ(Form5->PickCount, 25);

    Command(Form5->N4);  // 确定井位
    ASSERT_TRUE(Form3->Visible());
    ASSERT_EQ(Form3->ViewWellCount, 25);
    EXPECT_TRUE(dialogs.MessageBoxes().empty());
    for (int w = 1; w <= 25; ++w) {
        const TForm3Data::TViewWell& well = Form3->Wells[w];
        EXPECT_FALSE(well.WellFileName.empty());
        EXPECT_TRUE(well.WellLog.Note.empty()) << well.WellLog.Note;
        EXPECT_GT(well.WellLog.RowCount, 0);
        EXPECT_GE(well.WellLayerCount, 0) << well.WellFileName;
    }
    EXPECT_EQ(Form3->Wells[1].WellFileName, "n8-1-21");
    EXPECT_EQ(Form3->UnitLinkMode, 1);
    // The surface is as wide as the columns; the first columns show their curves.
    EXPECT_GE(Form3->PaintBox2->Width(), 24 * Form3->WellPitch + 2 * Form3->ViewColumnUnit + 152);

    Command(Form3->N5);  // 深度对齐
    float deepest = 0;
    for (int w = 1; w <= 25; ++w) deepest = std::max(deepest, Form3->Wells[w].WellLog.StartDepth);
    for (int w = 1; w <= 25; ++w) EXPECT_EQ(Form3->Wells[w].WellStartDepth, deepest);
    const QImage shown = ViewPane().Surface().copy();
    auto curveInk = [&](int column) {
        const int x0 = (column - 1) * Form3->WellPitch + Form3->PaintBox2->Left();
        int black = 0;
        for (int y = multiwell::kViewTrackTop + 20; y < shown.height(); ++y)
            for (int x = x0 + 10; x < x0 + Form3->ViewColumnUnit + 40; ++x) black += At(shown, x, y) == ui::clBlack;
        return black;
    };
    EXPECT_GT(curveInk(1), 100);
    EXPECT_GT(curveInk(2), 100);
    Save(static_cast<gui::TForm3*>(Form3), "fault_view.png");

    // Scrolled to mid-log and to later columns, the pane's partial repaint equals a whole one.
    ui::TScrollBox& pane = *Form3->ScrollBox1;
    pane.UserScrolled(true, Form3->DisplayLength / 2);
    pane.UserScrolled(false, 3 * Form3->WellPitch + 50);
    Settle();
    const QImage scrolled = ViewPane().Surface().copy();
    ViewPane().RepaintAll();
    EXPECT_EQ(scrolled, ViewPane().Surface());
}

// Three unit wells by 打开LA文件(自动打开daa073) across the field's two fault cut-outs: N8-4-22
// lacks P13 and N8-4-24 the run G13 to G15 of their neighbour N8-4-23. The picture
// docs/fault_view_marks.png comes from here.
TEST_F(FaultViewOnTheSampleField, UnitWellsAcrossTheFaultCutOuts) {
    Form1->N18Click();
    Settle();
    ASSERT_TRUE(Form3->Visible());
    ASSERT_NO_FATAL_FAILURE(OpenWells(Form3->d1, {"n8-4-22", "n8-4-23", "n8-4-24"}));
    const field::Well& w22 = sample.wells[sample.FindWell("N8-4-22")];
    const field::Well& w23 = sample.wells[sample.FindWell("N8-4-23")];
    // "层位断失": N8-4-23's P13 beside N8-4-22 (blue), its G13 to G15 beside itself against N8-4-24 (red).
    const int p13 = MarkOf(2, "P13");
    ASSERT_GE(p13, 0);
    EXPECT_TRUE(Form3->MissingNextMarkTable[1][p13]);
    for (const char* label : {"G13", "G14", "G15"}) {
        const int m = MarkOf(2, label);
        ASSERT_GE(m, 0) << label;
        EXPECT_TRUE(Form3->MissingMarkTable[2][m]) << label;
        EXPECT_EQ(MarkOf(3, label), -1) << label;
    }
    // G16 is linked across the cut-out, to its mark in N8-4-24.
    const int g16 = MarkOf(3, "G16");
    ASSERT_GE(g16, 0);
    EXPECT_EQ(Form3->LinkTable[3][g16].Y1, Form3->Wells[2].MarkRows[MarkOf(2, "G16")]);
    EXPECT_EQ(Form3->LinkTable[3][g16].Y2, Form3->Wells[3].MarkRows[g16]);

    // Tops as the unit table holds them: picked on the logs' 0.05 m samples, in single precision.
    auto top = [&](const field::Well& w, const char* unit) -> double {
        return static_cast<float>(std::round(w.tops[sample.FindUnit(unit)] * 20.0) / 20.0);
    };
    // N8-4-22: the depth of its P12 plus P12's thickness in N8-4-23; P13's interval there.
    const double x = static_cast<float>(top(w23, "P13") - top(w23, "P12") + top(w22, "P12"));
    EXPECT_EQ(Report("n8-4-22.txt"),
              "1\n" + SinglePoint(x, "南8-4-23井", top(w23, "P13"), top(w23, "P14"), "葡Ⅰ3顶 - 葡Ⅰ3底", "%4.1f米\n"));
    // N8-4-24: S23, of no thickness there (its top is that of S24, which takes the row and the
    // link), then the run from the top of G13 to the top of G15 in N8-4-23. S23 goes at the depth
    // of S22 plus S22's thickness in N8-4-23, at most half way to S24.
    const field::Well& w24 = sample.wells[sample.FindWell("N8-4-24")];
    ASSERT_EQ(top(w24, "S23"), top(w24, "S24"));
    EXPECT_EQ(MarkOf(3, "S23"), -1);
    EXPECT_EQ(Form3->LinkTable[3][MarkOf(3, "S24")].Y1, Form3->Wells[2].MarkRows[MarkOf(2, "S24")]);
    double s23 = static_cast<float>(top(w23, "S23") - top(w23, "S22") + top(w24, "S22"));
    if (s23 > top(w24, "S24")) s23 = static_cast<float>((top(w24, "S22") + top(w24, "S24")) * 0.5);
    const std::string run = Format("%6.1f - ", top(w23, "G13")) + Format("%6.1f米\n", top(w23, "G15")) +
                            "高Ⅰ3顶 - 高Ⅰ5顶\n";
    const std::string of24 = Report("n8-4-24.txt");
    EXPECT_EQ(of24.rfind("2\n" + SinglePoint(s23, "南8-4-23井", top(w23, "S23"), top(w23, "S24"), "萨Ⅱ3顶 - 萨Ⅱ3底",
                                             "%3.1f米\n"),
                         0),
              0u)
        << of24;
    EXPECT_NE(of24.find(run), std::string::npos) << of24;
    EXPECT_FALSE(std::filesystem::exists(rtl::HostPath(std::string(multiwell::kFaultReportFolder) + "n8-4-23.txt")));

    // Scrolled to the cut-out of N8-4-22.
    Form3->ScrollBox1->UserScrolled(true, Form3->Wells[2].MarkRows[p13] - 250);
    Settle();
    Save(static_cast<gui::TForm3*>(Form3), "fault_view_marks.png");

    // Scrolled on by part of a screen, the marks, links and labels of the partial repaint are
    // those of a whole one.
    Form3->ScrollBox1->UserScrolled(true, Form3->Wells[2].MarkRows[p13] - 100);
    Form3->ScrollBox1->UserScrolled(false, Form3->WellPitch / 2);
    Settle();
    const QImage scrolled = ViewPane().Surface().copy();
    ViewPane().RepaintAll();
    EXPECT_EQ(scrolled, ViewPane().Surface());
}


// Three small-layer wells by 打开LA文件(小层) on a view reached by 确定井位 with no picks:
// N8-4-22 lacks P13 of both neighbours. The pair N8-4-22, N8-4-23 is the newest: the report
// named after N8-4-22 holds N8-4-23's P13, and N8-4-23's P13 is labelled in blue beside N8-4-22.
TEST_F(FaultViewOnTheSampleField, SmallLayerWellsGetTheFaultLogic) {
    Form1->N20Click();
    Command(Form5->N4);  // 确定井位
    ASSERT_TRUE(Form3->Visible());
    ASSERT_NO_FATAL_FAILURE(OpenWells(Form3->N2, {"n8-4-21", "n8-4-22", "n8-4-23"}));
    const int i22 = sample.FindWell("N8-4-22"), i23 = sample.FindWell("N8-4-23");
    auto top = [&](int well, const char* unit) -> double { return field::SmallLayerTop(sample, well, sample.FindUnit(unit)); };
    ASSERT_EQ(MarkOf(2, "P13"), -1);
    const int p13 = MarkOf(3, "P13");
    ASSERT_GE(p13, 0);
    EXPECT_TRUE(Form3->MissingNextMarkTable[2][p13]);

    // The depth of P12 in N8-4-22 plus P12's thickness in N8-4-23, at most half way to P14.
    double x = static_cast<float>(top(i23, "P13") - top(i23, "P12") + top(i22, "P12"));
    if (x > top(i22, "P14")) x = static_cast<float>((top(i22, "P12") + top(i22, "P14")) * 0.5);
    EXPECT_EQ(Report("n8-4-22.txt"),
              "1\n" + SinglePoint(x, "南8-4-23井", top(i23, "P13"), top(i23, "P14"), "葡Ⅰ3顶 - 葡Ⅰ3底", "%4.1f米\n"));

    // Scrolled to the label: "P13层位断失" in blue at (E(2) − 10, the row of N8-4-23's P13).
    const int row = Form3->Wells[3].MarkRows[p13];
    Form3->ScrollBox1->UserScrolled(true, row - 200);
    Form3->ScrollBox1->UserScrolled(false, Form3->WellPitch);
    Settle();
    const QImage shown = ViewPane().Surface();
    const int x0 = multiwell::ViewMarkColumnsOf(2, Form3->ViewColumnUnit, Form3->WellPitch).TickEnd - 10 +
                   Form3->PaintBox2->Left();
    const int y0 = row + Form3->PaintBox2->Top();
    int blue = 0;
    for (int y = y0; y < y0 + 20; ++y)
        for (int x = x0; x < x0 + 120 && x < shown.width(); ++x) blue += At(shown, x, y) == ui::clBlue;
    EXPECT_GT(blue, 20);
}

// Unit wells first, then six wells banded on the map and confirmed: the map's wells replace
// them and each shows its marks, their ticks drawn across the column on the mark's row.
TEST_F(FaultViewOnTheSampleField, MapWellsAfterUnitWellsShowTheirMarks) {
    Form1->N18Click();
    Settle();
    ASSERT_NO_FATAL_FAILURE(OpenWells(Form3->d1, {"n8-4-22", "n8-4-23"}));
    Form1->N20Click();
    dialogs.QueueOpen(rtl::HostPath(field::kCoordinateTablePath));
    Command(Form5->N2);  // 读取井位
    BandOver(SixWells());
    Command(Form5->N4);  // 确定井位
    ASSERT_EQ(Form3->ViewWellCount, 6);
    for (int w = 1; w <= 3; ++w) {
        SCOPED_TRACE(w);
        const TForm3Data::TViewWell& well = Form3->Wells[w];
        ASSERT_GT(well.MarkCount, 0);
        Form3->ScrollBox1->UserScrolled(true, well.MarkRows[0] - 300);
        Form3->ScrollBox1->UserScrolled(false, 0);
        Settle();
        const QImage shown = ViewPane().Surface();
        const multiwell::TViewMarkColumns tick =
            multiwell::ViewMarkColumnsOf(w, Form3->ViewColumnUnit, Form3->WellPitch);
        const int y = well.MarkRows[0] + Form3->PaintBox2->Top();
        int black = 0;
        for (int x = tick.TickStart; x < tick.TickEnd; ++x) black += At(shown, x + Form3->PaintBox2->Left(), y) == ui::clBlack;
        EXPECT_GT(black, (tick.TickEnd - tick.TickStart) * 9 / 10);
    }
}

// Six wells banded on the map and confirmed: the view opens with both scroll bars laid out for
// its ranges, without a resize; the wheel scrolls down and the horizontal bar reaches the last
// columns. A narrower window is laid out again by its repaint.
TEST_F(FaultViewOnTheSampleField, ConfirmedPicksOpenTheViewWithItsScrollBars) {
    Form1->N20Click();
    dialogs.QueueOpen(rtl::HostPath(field::kCoordinateTablePath));
    Command(Form5->N2);  // 读取井位
    BandOver(SixWells());
    ASSERT_EQ(Form5->PickCount, 6);
    Command(Form5->N4);  // 确定井位
    ASSERT_EQ(Form3->ViewWellCount, 6);
    vcl::TQtScrollBox& pane = ViewPane();
    ui::TScrollBox& box = *Form3->ScrollBox1;
    const struct {
        const char* what;
        QScrollBar* bar;
        int range, page;
    } bars[] = {{"vertical", pane.VertBar(), box.VertScrollBar.Range(), box.ClientHeight()},
                {"horizontal", pane.HorzBar(), box.HorzScrollBar.Range(), box.ClientWidth()}};
    for (const auto& b : bars) {
        SCOPED_TRACE(b.what);
        ASSERT_GT(b.range, b.page);
        EXPECT_TRUE(b.bar->isVisible());
        EXPECT_GT(std::min(b.bar->width(), b.bar->height()), 0);
        EXPECT_EQ(b.bar->maximum(), b.range - b.page);
        EXPECT_EQ(b.bar->pageStep(), b.page);
    }
    QWheelEvent wheel(QPointF(200, 200), QPointF(200, 200), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(pane.Viewport(), &wheel);
    Settle();
    EXPECT_GT(box.VertScrollBar.Position(), 0);
    pane.HorzBar()->setValue(pane.HorzBar()->maximum());
    Settle();
    EXPECT_EQ(box.HorzScrollBar.Position(), box.HorzScrollBar.Range() - box.ClientWidth());
    EXPECT_GE(-Form3->PaintBox2->Left() + box.ClientWidth(), 5 * Form3->WellPitch + 2 * Form3->ViewColumnUnit + 152);

    // Narrowed to 1,100 pixels, the repaint lays the columns out for a = 100, P = 402.
    static_cast<gui::TForm3*>(Form3)->resize(1100, 800);
    Settle();
    EXPECT_EQ(Form3->ViewColumnUnit, 100);
    EXPECT_EQ(Form3->WellPitch, 402);
    EXPECT_EQ(pane.HorzBar()->maximum(), box.HorzScrollBar.Range() - box.ClientWidth());
}

}  // namespace
