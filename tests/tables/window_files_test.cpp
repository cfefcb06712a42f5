// The layer database's window files on a headless main window over a fresh drives root (no
// branch folders): the small-layer export N9Click and the unit export ExportUnitWindows. The
// old log is filled directly: 0.05 m rows, column 0 the depth as an LA file's text reads, and
// six curves whose values tell row and column apart, so every written row can be checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "support/in_child.h"
#include "support/temp_drives.h"
#include "tables/layer_database.h"

namespace {

namespace fs = std::filesystem;
using ui::headless::TCallKind;

// Log-table columns of the curves: RMN, RLLD, DEN, HAC, MSFL, GR in the file's order.
constexpr int kRmn = 1, kRlld = 2, kDen = 3, kHac = 4, kMsfl = 5, kGr = 6;

class WindowFiles : public testing::Test {
protected:
    void SetUp() override {
        f.OldCurveColumns = {};
        f.OldCurveColumns[0] = kHac;
        f.OldCurveColumns[1] = kRmn;
        f.OldCurveColumns[3] = kRlld;
        f.OldCurveColumns[6] = kGr;
        f.OldCurveColumns[7] = kMsfl;
        f.OldCurveColumns[11] = kDen;
        f.OldCurveColumns[2] = 9;  // other kinds: columns the window leaves out
        f.OldCurveColumns[4] = 10;
        f.OldUnitKey = "w1-2.la";
        Log(1400.0, 3000);
    }

    static float Value(int r, int column) { return static_cast<float>(column * 10 + (r % 40) * 0.25); }

    // Rows from `start` m every 0.05 m; depths are the singles nearest the decimal texts.
    void Log(double start, int rows) {
        start_ = start;
        for (int r = 0; r < rows; ++r) {
            f.OldLogTable[r][0] = static_cast<float>((std::llround(start * 100) + 5 * r) / 100.0);
            for (int c = 1; c <= 10; ++c) f.OldLogTable[r][c] = Value(r, c);
        }
        f.OldSampleCount = rows;
        f.OldStartDepth = static_cast<float>(start);
        f.OldDepthStep = 0.05f;
    }
    int RowOf(double depth) const { return static_cast<int>(std::llround((depth - start_) / 0.05)); }

    // A window file's rows ("%8.2f" seven times), from the fixture's values.
    std::string Rows(int first, int count) const {
        std::string out;
        for (int r = first; r < first + count; ++r) {
            char line[128];
            std::snprintf(line, sizeof line, "%8.2f  %8.2f  %8.2f  %8.2f  %8.2f  %8.2f  %8.2f\r\n",
                          f.OldLogTable[r][0], Value(r, kRmn), Value(r, kRlld), Value(r, kDen), Value(r, kHac),
                          Value(r, kMsfl), Value(r, kGr));
            out += line;
        }
        return out;
    }

    void Boundaries(const std::vector<std::pair<std::string, float>>& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            f.OldLayerNames[i] = list[i].first;
            f.OldLayerTops[i][0] = list[i].second;
        }
        f.OldBoundaryCount = f.OldLayerCount = static_cast<int>(list.size());
    }

    fs::path Database() const { return drives.Root() / "d" / "Tessmark" / "测井数据及分层数据库"; }
    fs::path LayerFile(const std::string& layer, const std::string& name) const {
        return Database() / "小层数据库" / layer / name;
    }
    fs::path UnitFolder(const std::string& label) const { return Database() / "沉积单元数据库" / label; }
    fs::path UnitFile(const std::string& label) const { return UnitFolder(label) / ("w1-2" + label + ".dat"); }

    // Files anywhere under the drives root.
    std::vector<fs::path> AllFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::recursive_directory_iterator(drives.Root()))
            if (e.is_regular_file()) out.push_back(e.path());
        return out;
    }

    ui::headless::RecordingCanvas& Overlay() { return w.PaintBox("PaintBox5").Recording(); }
    // Texts on PaintBox5 at a given x, in order.
    std::vector<std::pair<int, std::string>> TextsAtX(int x) {
        std::vector<std::pair<int, std::string>> out;
        for (const auto& call : Overlay().CallsOf(TCallKind::Text))
            if (call.X1 == x) out.emplace_back(call.Y1, call.Text);
        return out;
    }
    std::string TextAt(int x, int y) {
        for (const auto& call : Overlay().CallsOf(TCallKind::Text))
            if (call.X1 == x && call.Y1 == y) return call.Text;
        return "<none>";
    }
    // Report numbers 1 .. count drawn at (80, 14m + 90), nothing else in that column.
    void ExpectReportNumbers(int count) {
        const auto numbers = TextsAtX(80);
        ASSERT_EQ(numbers.size(), static_cast<std::size_t>(count));
        for (int m = 1; m <= count; ++m) {
            EXPECT_EQ(numbers[m - 1].first, 14 * m + 90);
            EXPECT_EQ(numbers[m - 1].second, std::to_string(m));
        }
    }
    // A box large enough that every report of these cases is drawn.
    void WideOverlay() { f.PaintBox5->SetBounds(0, 0, 200000, 20000); }

    // Runs the unit export, failing (and ending the binary) if it does not finish.
    void ExportWithin(std::chrono::seconds limit) {
        auto done = std::async(std::launch::async, [this] { f.ExportUnitWindows(); });
        if (done.wait_for(limit) != std::future_status::ready) {
            ADD_FAILURE() << "the unit export did not finish";
            std::_Exit(1);
        }
        done.get();
    }

    testsupport::TempDrives drives;
    testapp::MainWindow w;
    TForm1Data& f = *w.form;
    double start_ = 0;
};

// ---- Pieces ----

TEST(WindowSpanRows, FactorJustBelowTwenty) {
    const struct {
        float start, end;
        long long n;
    } cases[] = {
        {1000.0f, 1002.0f, 39},                            // 2.0 m: 40 rows
        {1000.0f, 1005.0f, 99},                            // 5.0 m
        {1002.0f, 1008.75f, 134},                          // 6.75 m, not 135
        {static_cast<float>(1000.0 - 2.4f), 1002.0f, 88},  // 4.4000244 m
        {static_cast<float>(1500.0 - 2.8), static_cast<float>(1500.0 + 2.8), 112},
        {1000.0f, 1000.0f, 0},
        {1010.0f, 1005.0f, -99},
    };
    for (const auto& c : cases) EXPECT_EQ(tables::WindowSpanRows(c.start, c.end), c.n) << c.start << " " << c.end;
}

TEST(UnitWindow, GeometryAndRepair) {
    const float below = 2.5f, above = 2.4f;
    const float first = static_cast<float>(1000.0 - above);
    const struct {
        std::vector<float> tops;
        int q;
        float start, end;
        std::vector<float> shown;
    } cases[] = {
        {{1000, 1002, 1005}, 0, first, 1002, {}},
        {{1000, 1002, 1005}, 1, 1000, 1005, {}},
        {{1000, 1002, 1005}, 2, 1002, 1008.75f, {}},
        {{1000}, 0, first, 1002.5f, {0.0f}},               // the next top counts as 0
        {{1000, 998, 1005}, 0, first, 998, {}},
        {{1000, 998, 1005}, 2, 998, 1008.75f, {}},
        {{1000, 1010, 995}, 1, 1000, 1012.5f, {995.0f}},  // t(2) is not above the start
        {{1000, 1010, 995}, 2, 1010, 1010, {998.75f, 997.5f, 1000, 1002.5f, 1005, 1007.5f}},
        {{1000, 990, 1020, 1030}, 1, 1000, 1020, {}},
        {{1000, 990, 980, 1030}, 1, 1000, 1030, {980.0f, 992.5f}},  // t(q) + 2.5, then t(q + 2)
    };
    for (const auto& c : cases) {
        const tables::TUnitWindow got = tables::UnitWindow(c.tops, c.q, above, below);
        EXPECT_EQ(got.Start, c.start) << c.tops.size() << " " << c.q;
        EXPECT_EQ(got.End, c.end) << c.tops.size() << " " << c.q;
        EXPECT_EQ(got.EndsShown, c.shown) << c.tops.size() << " " << c.q;
        EXPECT_FALSE(got.Unrepairable);
    }
}

TEST_F(WindowFiles, MakeWindowFileNameReplacesTheExtension) {
    f.OldLayerNames[3] = "S11";
    EXPECT_EQ(f.MakeWindowFileName("W1.DBF", 3), "W1S11.dat");
    EXPECT_EQ(f.MakeWindowFileName("", 3), "S11.dat");
    EXPECT_EQ(f.MakeWindowFileName("W1", 3), "W1S11.dat");
    EXPECT_EQ(f.MakeWindowFileName("a.b.dbf", 3), "a.bS11.dat");
}

// ---- Small layers ----

TEST_F(WindowFiles, SmallLayerFileByteForByte) {
    for (const std::string table : {"W1.DBF", ""}) {
        SmallLayerTableName = table;
        Boundaries({{"S11", 1500.0f}});
        f.N9Click();
        const std::string name = table.empty() ? "S11.dat" : "W1S11.dat";
        const std::string bytes = testsupport::ReadBytes(LayerFile("S11", name));
        EXPECT_EQ(bytes, "  1500.0\r\n" + Rows(RowOf(1497.2), 113)) << name;
        EXPECT_EQ(bytes.substr(10, 8), " 1497.20");
        EXPECT_EQ(f.LastWindowFilePath, "D:\\Tessmark\\测井数据及分层数据库\\小层数据库\\S11\\" + name);
    }
}

TEST_F(WindowFiles, SmallLayersInListOrderPassingOverShallowTops) {
    Boundaries({{"S11", 1500.0f}, {"S12", 0.05f}, {"S13", 1510.0f}});
    f.N9Click();
    EXPECT_TRUE(fs::exists(LayerFile("S11", "S11.dat")));
    EXPECT_FALSE(fs::exists(LayerFile("S12", "")));
    EXPECT_EQ(testsupport::ReadBytes(LayerFile("S13", "S13.dat")).substr(0, 10), "  1510.0\r\n");
}

TEST_F(WindowFiles, HiddenMenuItemN9RunsTheSmallLayerExport) {
    Boundaries({{"S11", 1500.0f}});
    f.N9->Click();
    EXPECT_TRUE(fs::exists(LayerFile("S11", "S11.dat")));
}

TEST_F(WindowFiles, UnmetSmallLayerHoldsThePass) {
    // 1505.03 - 2.8 lies between rows; neither it nor the layer after it gets a file.
    Boundaries({{"S11", 1500.0f}, {"S12", 1505.03f}, {"S13", 1510.0f}});
    f.N9Click();
    EXPECT_EQ(AllFiles(), std::vector<fs::path>{LayerFile("S11", "S11.dat")});
}

TEST_F(WindowFiles, SmallLayerWindowStopsAtTheLastLoadedRow) {
    Boundaries({{"S11", 1548.0f}});  // window 1545.2 .. 1550.8, the log ends at 1549.95
    f.N9Click();
    const int first = RowOf(1545.2);
    EXPECT_EQ(testsupport::ReadBytes(LayerFile("S11", "S11.dat")), "  1548.0\r\n" + Rows(first, 3000 - first));
}

// ---- Units ----

TEST_F(WindowFiles, UnitFilesOfOrderedTops) {
    Log(990.0, 600);
    Boundaries({{"S11", 1000.0f}, {"S12", 1002.0f}, {"S13", 1005.0f}});
    f.ExportUnitWindows();
    EXPECT_EQ(testsupport::ReadBytes(UnitFile("S11")),
              "   997.6   1002.0   1000.0    0.0500  88\r\n" + Rows(RowOf(997.6), 89));
    EXPECT_EQ(testsupport::ReadBytes(UnitFile("S12")),
              "  1000.0   1005.0   1002.0    0.0500  99\r\n" + Rows(RowOf(1000.0), 100));
    // 1008.75 is an exact binary tie; printf rounds it to even.
    EXPECT_EQ(testsupport::ReadBytes(UnitFile("S13")),
              "  1002.0   1008.8   1005.0    0.0500  134\r\n" + Rows(RowOf(1002.0), 135));
    EXPECT_EQ(f.UnitWindowAbove, 2.4f);
    EXPECT_EQ(f.UnitWindowBelow, 2.5f);
    EXPECT_TRUE(Overlay().Calls().empty());
    EXPECT_EQ(f.LastWindowFilePath, "D:\\Tessmark\\测井数据及分层数据库\\沉积单元数据库\\S13\\w1-2S13.dat");
}

TEST_F(WindowFiles, UnitFileNameCarriesTheLastSmallLayerTable) {
    Log(990.0, 600);
    SmallLayerTableName = "W1.DBF";
    Boundaries({{"S11", 1000.0f}, {"S12", 1002.0f}});
    f.ExportUnitWindows();
    EXPECT_TRUE(fs::exists(UnitFolder("S11") / "w1-2W1S11.dat"));
    EXPECT_TRUE(fs::exists(UnitFolder("S12") / "w1-2W1S12.dat"));
}

TEST_F(WindowFiles, SingleUnitIsRepairedAndReportedPerRow) {
    Log(990.0, 600);
    WideOverlay();
    Boundaries({{"S11", 1000.0f}});
    f.FlaggedUnit = -1;
    f.ExportUnitWindows();
    EXPECT_EQ(testsupport::ReadBytes(UnitFile("S11")),
              "   997.6   1002.5   1000.0    0.0500  98\r\n" + Rows(RowOf(997.6), 99));
    // One report per row scanned, up to and including the row at 997.6 m.
    ExpectReportNumbers(RowOf(997.6) + 1);
    EXPECT_EQ(f.FlaggedUnit, 0);
    // Report 1's texts.
    EXPECT_EQ(TextAt(240, 90), "              数据可能有问题");
    EXPECT_EQ(TextAt(260, 90), "S11");
    EXPECT_EQ(TextAt(200, 140), "起始深度:");
    EXPECT_EQ(TextAt(260, 140), "997.599975585938");  // 997.5999755859375, the tie rounded away from zero
    EXPECT_EQ(TextAt(200, 160), "终止深度:");
    EXPECT_EQ(TextAt(260, 160), "0");
}

TEST_F(WindowFiles, UnitAboveThePreviousOneIsMetOnASecondScan) {
    Log(990.0, 600);
    Boundaries({{"S11", 1000.0f}, {"S12", 998.0f}, {"S13", 1005.0f}});
    f.ExportUnitWindows();
    EXPECT_EQ(testsupport::ReadBytes(UnitFile("S11")),
              "   997.6    998.0   1000.0    0.0500  8\r\n" + Rows(RowOf(997.6), 9));
    EXPECT_EQ(testsupport::ReadBytes(UnitFile("S12")),
              "  1000.0   1005.0    998.0    0.0500  99\r\n" + Rows(RowOf(1000.0), 100));
    EXPECT_EQ(testsupport::ReadBytes(UnitFile("S13")),
              "   998.0   1008.8   1005.0    0.0500  214\r\n" + Rows(RowOf(998.0), 215));
    EXPECT_TRUE(Overlay().Calls().empty());
}

TEST_F(WindowFiles, UnorderedTopsReportedOncePerRowAndStep) {
    Log(990.0, 600);
    WideOverlay();
    Boundaries({{"S11", 1000.0f}, {"S12", 1010.0f}, {"S13", 995.0f}});
    f.ExportUnitWindows();
    // S12: rows after 997.6 m up to 1000.0 m, one step each; S13: rows after 1000.0 m up to
    // 1010.0 m, six steps each.
    const int second = RowOf(1000.0) - RowOf(997.6);
    const int third = 6 * (RowOf(1010.0) - RowOf(1000.0));
    ExpectReportNumbers(second + third);
    EXPECT_EQ(f.FlaggedUnit, 2);
    EXPECT_EQ(TextAt(120 * 1 + 140, 90), "S12");
    EXPECT_EQ(TextAt(120 * 1 + 140, 160), "995");
    const std::vector<std::string> ends = {"998.75", "997.5", "1000", "1002.5", "1005", "1007.5", "998.75"};
    for (int k = 0; k < 7; ++k) {
        const int m = second + 1 + k;
        EXPECT_EQ(TextAt(120 * m + 140, 90), "S13") << m;
        EXPECT_EQ(TextAt(120 * m + 140, 140), "1010") << m;
        EXPECT_EQ(TextAt(120 * m + 140, 160), ends[k]) << m;
    }
    EXPECT_EQ(testsupport::ReadBytes(UnitFile("S12")),
              "  1000.0   1012.5   1010.0    0.0500  249\r\n" + Rows(RowOf(1000.0), 250));
    // S13's repaired window is empty: its folder but no file.
    EXPECT_TRUE(fs::is_directory(UnitFolder("S13")));
    EXPECT_TRUE(fs::is_empty(UnitFolder("S13")));
}

TEST_F(WindowFiles, ReportsOutsideTheOverlayAreLeftOut) {
    Log(990.0, 600);
    Boundaries({{"S11", 1000.0f}});
    f.ExportUnitWindows();
    const int width = f.PaintBox5->Width(), height = f.PaintBox5->Height();
    ASSERT_GT(height, 90 + 14);
    for (const auto& call : Overlay().CallsOf(TCallKind::Text)) {
        EXPECT_LT(call.X1, width);
        EXPECT_LT(call.Y1, height);
    }
    // The numbers whose top-left lies above the box's bottom: 14m + 90 < height.
    EXPECT_EQ(TextsAtX(80).size(), static_cast<std::size_t>((height - 91) / 14));
}

TEST_F(WindowFiles, WindowEndingAt95MetresMakesTheFolderOnly) {
    Log(80.0, 600);
    Boundaries({{"S1", 90.0f}, {"S2", 95.0f}, {"S3", 200.0f}});  // S1: 87.6 .. 95.0
    f.ExportUnitWindows();
    EXPECT_TRUE(fs::is_directory(UnitFolder("S1")));
    EXPECT_TRUE(fs::is_empty(UnitFolder("S1")));
    EXPECT_EQ(f.LastWindowFilePath, "D:\\Tessmark\\测井数据及分层数据库\\沉积单元数据库\\S3\\w1-2S3.dat");
}

TEST_F(WindowFiles, ChineseLabelMakesAUtf8Folder) {
    Log(990.0, 600);
    Boundaries({{"葡萄花11", 1000.0f}, {"葡萄花12", 1002.0f}});
    f.ExportUnitWindows();
    const fs::path file = Database() / "沉积单元数据库" / "葡萄花11" / "w1-2葡萄花11.dat";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(testsupport::ReadBytes(file).substr(0, 42), "   997.6   1002.0   1000.0    0.0500  88\r\n");
}

TEST_F(WindowFiles, LabelThatIsNoNameGetsNoFolderAndANote) {
    Log(990.0, 600);
    Boundaries({{"..", 1000.0f}, {"S1/x", 1002.0f}, {"S13", 1005.0f}});
    f.ExportUnitWindows();
    EXPECT_EQ(AllFiles(), std::vector<fs::path>{UnitFile("S13")});
    EXPECT_EQ(TextsAtX(4).size(), 2u);
    EXPECT_FALSE(fs::exists(Database() / "沉积单元数据库" / "S1"));
}

TEST_F(WindowFiles, ExportEndsForAFirstUnitAtZeroAndAnOffGridTop) {
    Log(990.0, 600);
    // S1 at 0 m (window from -2.4 m) and S2 (window from 0 m) are met by no row; S4's window
    // starts at S3's top, 1001.23 m, between rows.
    Boundaries({{"S1", 0.0f}, {"S2", 1000.0f}, {"S3", 1001.23f}, {"S4", 1005.0f}, {"S5", 1008.0f}});
    ExportWithin(std::chrono::seconds(60));
    EXPECT_FALSE(fs::exists(UnitFolder("S1")));
    EXPECT_FALSE(fs::exists(UnitFolder("S2")));
    EXPECT_FALSE(fs::exists(UnitFolder("S4")));
    EXPECT_EQ(testsupport::ReadBytes(UnitFile("S3")).substr(0, 42), "  1000.0   1005.0   1001.2    0.0500  99\r\n");
    EXPECT_EQ(testsupport::ReadBytes(UnitFile("S5")).substr(0, 43), "  1005.0   1011.8   1008.0    0.0500  134\r\n");
    EXPECT_EQ(TextsAtX(4).size(), 3u);  // one note per unit left out
}

TEST_F(WindowFiles, UnitWindowStopsAtTheLastLoadedRow) {
    Log(990.0, 600);  // to 1019.95 m
    Boundaries({{"S11", 1000.0f}, {"S12", 1017.0f}});  // S12: 1000.0 .. 1020.75
    f.ExportUnitWindows();
    const int first = RowOf(1000.0), written = 600 - first;
    EXPECT_EQ(testsupport::ReadBytes(UnitFile("S12")),
              "  1000.0   1020.8   1017.0    0.0500  " + std::to_string(written - 1) + "\r\n" + Rows(first, written));
}

TEST_F(WindowFiles, WindowLongerThanTheReadersHoldIsNotWritten) {
    Log(990.0, 3000);
    // S11: 997.6 .. 1072.5, 1499 data rows; S12: 1000.0 .. 1076.25, 1525.
    Boundaries({{"S11", 1000.0f}, {"S12", 1072.5f}});
    f.ExportUnitWindows();
    const std::string bytes = testsupport::ReadBytes(UnitFile("S11"));
    EXPECT_EQ(bytes.substr(0, 44), "   997.6   1072.5   1000.0    0.0500  1498\r\n");
    EXPECT_TRUE(fs::is_directory(UnitFolder("S12")));
    EXPECT_FALSE(fs::exists(UnitFile("S12")));
    EXPECT_EQ(TextsAtX(4).size(), 1u);
}

// ---- Writes that fail ----

// Each export over S11 at 1500 m and S12 at 1502 m, where S12's file (or both files) cannot be
// written: the export notes each file it could not write, naming it, goes on with the next, and
// LastWindowFilePath names only a file that was written. What was there before stays.
class FailingWindowWrites : public WindowFiles, public testing::WithParamInterface<bool> {
protected:
    bool Units() const { return GetParam(); }
    void SetUp() override {
        WindowFiles::SetUp();
        Boundaries({{"S11", 1500.0f}, {"S12", 1502.0f}});
    }
    fs::path Folder(const std::string& label) const {
        return Units() ? UnitFolder(label) : Database() / "小层数据库" / label;
    }
    fs::path Target(const std::string& label) const {
        return Units() ? UnitFile(label) : LayerFile(label, label + ".dat");
    }
    std::string WindowsPath(const std::string& label) const {
        return std::string("D:\\Tessmark\\测井数据及分层数据库\\") + (Units() ? "沉积单元数据库\\" : "小层数据库\\") + label +
               "\\" + (Units() ? "w1-2" : "") + label + ".dat";
    }
    // S11's file as the formats give it.
    std::string S11Bytes() const {
        return Units() ? "  1497.6   1502.0   1500.0    0.0500  88\r\n" + Rows(RowOf(1497.6), 89)
                       : "  1500.0\r\n" + Rows(RowOf(1497.2), 113);
    }
    // Runs the export; LastWindowFilePath, then the notes on PaintBox5, one a line.
    std::string ExportAndReport() {
        if (Units())
            f.ExportUnitWindows();
        else
            f.N9Click();
        std::string out = f.LastWindowFilePath + "\n";
        for (const auto& [y, text] : TextsAtX(4)) out += text + "\n";
        return out;
    }
    // The report of an export that wrote S11 only, or nothing, and noted the paths given.
    static std::string Report(const std::string& last, const std::vector<std::string>& noted) {
        std::string out = last + "\n";
        for (const std::string& path : noted) out += path + "\n";
        return out;
    }
    // The report with each note cut down to the path it names.
    static std::string NamedPaths(const std::string& report) {
        std::string out;
        std::size_t line = 0;
        for (std::size_t at = 0, end; at < report.size(); at = end + 1, ++line) {
            end = report.find('\n', at);
            if (end == std::string::npos) end = report.size();
            std::string text = report.substr(at, end - at);
            if (line > 0) {
                const std::size_t open = text.find("D:\\");
                text = open == std::string::npos ? "<no path: " + text + ">" : text.substr(open, text.find(".dat", open) + 4 - open);
            }
            out += text + "\n";
        }
        return out;
    }
    std::vector<std::string> Entries(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    void PutGoodFile(const std::string& label) { testsupport::WriteBytes(Target(label), kGood + label + "\r\n"); }
    std::string GoodBytes(const std::string& label) const { return kGood + label + "\r\n"; }

    static constexpr const char* kGood = "  1234.5\r\n a good window file of ";
};

TEST_P(FailingWindowWrites, FolderWhereTheFileShouldBe) {
    fs::create_directories(Target("S12") / "inner");
    EXPECT_EQ(NamedPaths(ExportAndReport()), Report(WindowsPath("S11"), {WindowsPath("S12")}));
    EXPECT_EQ(testsupport::ReadBytes(Target("S11")), S11Bytes());
    EXPECT_EQ(Entries(Target("S12")), std::vector<std::string>{"inner"});
    EXPECT_EQ(Entries(Folder("S12")), std::vector<std::string>{Target("S12").filename().string()});
}

TEST_P(FailingWindowWrites, FileWhereTheFolderShouldBe) {
    testsupport::WriteBytes(Folder("S12"), "not a folder");
    const std::string report = ExportAndReport();
    EXPECT_EQ(report.substr(0, report.find('\n')), WindowsPath("S11"));
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 2) << report;  // one note
    const std::string folder = WindowsPath("S12").substr(0, WindowsPath("S12").rfind('\\') + 1);
    EXPECT_NE(report.find(folder), std::string::npos) << report;
    EXPECT_EQ(testsupport::ReadBytes(Folder("S12")), "not a folder");
    EXPECT_EQ(testsupport::ReadBytes(Target("S11")), S11Bytes());
}

// Without root's rights, so that the folder's permissions count in CI too.
TEST_P(FailingWindowWrites, ReadOnlyFolderKeepsTheGoodFile) {
    PutGoodFile("S12");
    const fs::perms open = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                           fs::perms::others_exec;
    for (fs::path p = Folder("S12").parent_path(); p != drives.Root().parent_path(); p = p.parent_path())
        fs::permissions(p, open);
    fs::permissions(Folder("S12").parent_path(), fs::perms::all);  // the branch: S11's folder can be made
    fs::permissions(Folder("S12"), open & ~fs::perms::owner_write);
    const std::string report = testsupport::InChild([&] {
        if (!testsupport::DropRoot()) return std::string(testsupport::kCannotDropRoot);
        return ExportAndReport();
    });
    fs::permissions(Folder("S12"), fs::perms::all);
    if (report == testsupport::kCannotDropRoot) GTEST_SKIP() << report;
    EXPECT_EQ(NamedPaths(report), Report(WindowsPath("S11"), {WindowsPath("S12")}));
    EXPECT_EQ(testsupport::ReadBytes(Target("S11")), S11Bytes());
    EXPECT_EQ(testsupport::ReadBytes(Target("S12")), GoodBytes("S12"));
    EXPECT_EQ(Entries(Folder("S12")), std::vector<std::string>{Target("S12").filename().string()});
}

// Files in the child cannot grow past 4 KiB, so both windows fail half-way.
TEST_P(FailingWindowWrites, WriteFailingHalfWayKeepsTheGoodFiles) {
    PutGoodFile("S11");
    PutGoodFile("S12");
    const std::string report = testsupport::InChild([&] {
        testsupport::LimitFileSize(4096);
        return ExportAndReport();
    });
    EXPECT_EQ(NamedPaths(report), Report("", {WindowsPath("S11"), WindowsPath("S12")}));
    for (const char* label : {"S11", "S12"}) {
        EXPECT_EQ(testsupport::ReadBytes(Target(label)), GoodBytes(label)) << label;
        EXPECT_EQ(Entries(Folder(label)), std::vector<std::string>{Target(label).filename().string()}) << label;
    }
}

INSTANTIATE_TEST_SUITE_P(Exports, FailingWindowWrites, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Units" : "SmallLayers"); });

}  // namespace
