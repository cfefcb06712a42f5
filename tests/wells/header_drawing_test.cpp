// The legend headers of both wells on a headless main window 880 pixels wide (U = 80,
// H = 113): members, frame, separators and the eleven legend entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window.h"

namespace {

using ui::headless::TCallKind;
using ui::headless::TCanvasCall;

// Repaints the legend headers of both wells on a headless main window and checks the recorded
// canvas calls and the form fields the paint sets. Paint returns a box's recording, EntriesOf
// groups its texts and lines into Entry values, and those are compared with kOldEntries. The two
// boxes share RowsPerPaint: painting PaintBox1 sets it to 1000 and painting PaintBox3 uses what it
// finds, so the order of paints matters.
class LegendHeader : public testing::Test {
protected:
    // With 1 in these flags the paint records nothing, so they are cleared before each test.
    void SetUp() override {
        f.OldPaintDisabled = 0;
        f.NewPaintDisabled = 0;
    }
    // Returns a reference into the box's recording. A recording holds the last paint alone, or
    // RepaintDrawsTheSame would find its entries twice, so take what is needed before painting the
    // box again.
    const std::vector<TCanvasCall>& Paint(const char* box) {
        window.PaintBox(box).Repaint();
        return window.PaintBox(box).Recording().Calls();
    }

    // Declared before f: members are initialised in declaration order, and f binds to the form
    // inside window.
    testapp::MainWindow window;
    TForm1Data& f = *window.form;
};

// One legend entry as the recording shows it: three texts on a row and the line after them.
struct Entry {
    // EntriesOf and kOldEntries fill these fields by position, so the order here must match
    // theirs; swapped ints would still compile.
    std::string left, name, right;
    int xL, xN, xR, textRow;
    int x0, x1, lineRow;
    ui::TColor pen;
    ui::TPenStyle style;
    ui::TColor text;
};

std::vector<Entry> EntriesOf(const std::vector<TCanvasCall>& calls) {
    std::vector<Entry> out;
    // Written as i + 3 < size because size is unsigned and size - 3 would wrap round for fewer
    // than four calls.
    for (std::size_t i = 0; i + 3 < calls.size(); ++i) {
        const TCanvasCall &a = calls[i], &b = calls[i + 1], &c = calls[i + 2], &l = calls[i + 3];
        // A mismatch moves on by one call, which steps over loose texts: for title, title, 0, RMN,
        // 25, line the windows at 0 and 1 fail and the one at 2 matches.
        if (a.Kind != TCallKind::Text || b.Kind != TCallKind::Text || c.Kind != TCallKind::Text ||
            l.Kind != TCallKind::Line)
            continue;
        EXPECT_EQ(a.Font.Color, b.Font.Color);
        EXPECT_EQ(a.Font.Color, c.Font.Color);
        EXPECT_EQ(l.Y1, l.Y2) << b.Text << ": the sample line is horizontal";
        EXPECT_EQ(l.Pen.Width, 1);
        out.push_back({a.Text, b.Text, c.Text, a.X1, b.X1, c.X1, a.Y1, l.X1, l.X2, l.Y1, l.Pen.Color, l.Pen.Style,
                       a.Font.Color});
        EXPECT_TRUE(a.Y1 == b.Y1 && b.Y1 == c.Y1) << b.Text;
        // With the loop's ++i this passes the four calls of the entry.
        i += 3;
    }
    return out;
}

// Must stay in Entry's namespace, where the comparison of two vectors finds it by argument type;
// googletest finds PrintTo the same way.
bool operator==(const Entry& a, const Entry& b) {
    return a.left == b.left && a.name == b.name && a.right == b.right && a.xL == b.xL && a.xN == b.xN &&
           a.xR == b.xR && a.textRow == b.textRow && a.x0 == b.x0 && a.x1 == b.x1 && a.lineRow == b.lineRow &&
           a.pen == b.pen && a.style == b.style && a.text == b.text;
}

void PrintTo(const Entry& e, std::ostream* os) {
    *os << e.name << " [" << e.left << " " << e.xL << ", " << e.xN << ", " << e.right << " " << e.xR << " @" << e.textRow
        << "] line " << e.x0 << "->" << e.x1 << " @" << e.lineRow << " pen " << e.pen << "/" << e.style << " text "
        << e.text;
}

using namespace ui;

// At U = 80: U div 2 = 40, U div 3 = 26; H div 3 = 37, H div 4 = 28.
const std::vector<Entry> kOldEntries = {
    {"0", "RMN", "25", 34, 74, 114, 22, 28, 116, 37, clBlack, psSolid, clBlack},
    {"0", "RML", "25", 34, 74, 114, 59, 28, 116, 74, clBlue, psDash, clBlue},
    {"0", "RLLD", "120", 130, 154, 188, 13, 124, 196, 28, clBlue, psDash, clBlue},
    {"0", "RLLS", "120", 130, 154, 188, 41, 124, 196, 56, clRed, psDot, clRed},
    {"0", "MSFL", "120", 130, 154, 188, 69, 124, 196, 84, clBlack, psSolid, clBlack},
    {"20", "GR", "150", 210, 242, 270, 22, 204, 268, 37, clBlack, psSolid, clBlack},
    {"-50", "SP", "50", 210, 242, 270, 59, 204, 268, 74, clRed, psDot, clRed},
    {"10", "R25", "50", 210, 242, 270, 96, 204, 268, 111, clBlue, psSolid, clBlue},
    {"200", "AC", "500", 290, 322, 350, 22, 284, 358, 37, clBlue, psSolid, clBlack},
    {"200", "HAC", "500", 290, 322, 350, 77, 284, 358, 96, clBlack, psSolid, clBlack},
    {"1.0", "DEN", "3.0", 290, 322, 350, 54, 284, 358, 69, clRed, psDash, clRed},
};

TEST_F(LegendHeader, OldHeaderSetsThePaneMembers) {
    // Start from values the paint must overwrite, so that a paint that sets nothing fails.
    f.ColumnCount = f.HeaderHeight = f.RowsPerPaint = f.ColumnUnit = 0;
    f.OldDepthStep = 0.1f;
    Paint("PaintBox1");
    EXPECT_EQ(f.ColumnCount, 2);
    EXPECT_EQ(f.HeaderHeight, 113);
    EXPECT_EQ(f.RowsPerPaint, 1000);
    EXPECT_EQ(f.ColumnUnit, 80);
    EXPECT_EQ(f.OldDepthStep, 0.05f);
    EXPECT_EQ(f.PaintBox1->Width(), 505);
}

TEST_F(LegendHeader, NewHeaderLeavesRowsPerPaintAndTheOldStep) {
    f.ColumnUnit = 0;
    f.RowsPerPaint = 700;
    f.NewDepthStep = 0.125f;
    f.OldDepthStep = 0.1f;
    const auto& calls = Paint("PaintBox3");
    EXPECT_EQ(f.RowsPerPaint, 700);
    EXPECT_EQ(f.NewDepthStep, 0.05f);
    EXPECT_EQ(f.OldDepthStep, 0.1f);
    EXPECT_EQ(f.ColumnUnit, 80);
    EXPECT_EQ(f.PaintBox3->Width(), 505);
    // The separators run down RowsPerPaint rows.
    int separators = 0;
    // Starting at row 0 tells the separators from the black sample lines, which lie lower. The
    // count below catches a loop that matched nothing.
    for (const TCanvasCall& c : calls)
        if (c.Kind == TCallKind::Line && c.Pen.Color == clBlack && c.Y1 == 0) {
            EXPECT_EQ(c.Y2, 700);
            ++separators;
        }
    EXPECT_EQ(separators, 4);
}

TEST_F(LegendHeader, FrameTitlesAndSeparators) {
    // PaintBox1 goes first: its paint sets the 1000 rows that PaintBox3's separators also reach.
    for (const char* box : {"PaintBox1", "PaintBox3"}) {
        SCOPED_TRACE(box);
        const auto& calls = Paint(box);
        std::vector<std::array<int, 4>> frame, separators;
        for (const TCanvasCall& c : calls) {
            // Width 2 leaves out the legend's sample lines, which are 1 wide.
            if (c.Kind != TCallKind::Line || c.Pen.Width != 2) continue;
            if (c.Pen.Color == clGreen) frame.push_back({c.X1, c.Y1, c.X2, c.Y2});
            if (c.Pen.Color == clBlack) {
                EXPECT_EQ(c.Pen.Style, psSolid);
                separators.push_back({c.X1, c.Y1, c.X2, c.Y2});
            }
        }
        EXPECT_EQ(frame, (std::vector<std::array<int, 4>>{
                             {2, 2, 2, 113}, {2, 113, 502, 113}, {502, 113, 502, 2}, {502, 2, 2, 2}, {52, 2, 52, 113}}));
        // At U = 80 the first is trunc(96 + 52) = 148 and the last trunc(344 + 44) = 388.
        EXPECT_EQ(separators, (std::vector<std::array<int, 4>>{
                                  {148, 0, 148, 1000}, {228, 0, 228, 1000}, {308, 0, 308, 1000}, {388, 0, 388, 1000}}));
        const auto texts = window.PaintBox(box).Recording().CallsOf(TCallKind::Text);
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(texts[0].Text, "Depth");
        EXPECT_EQ(std::make_pair(texts[0].X1, texts[0].Y1), std::make_pair(12, 36));
        EXPECT_EQ(texts[1].Text, "Inter_Result");
        EXPECT_EQ(std::make_pair(texts[1].X1, texts[1].Y1), std::make_pair(452, 36));
        EXPECT_EQ(texts[0].Font.Color, clBlack);
    }
}

// The comparison includes drawing order: DEN comes after HAC although its row, 54, lies above
// HAC's 77.
TEST_F(LegendHeader, OldLegendEntries) { EXPECT_EQ(EntriesOf(Paint("PaintBox1")), kOldEntries); }

TEST_F(LegendHeader, NewLegendDiffersInGrSpR25LineEndsAndTheR25AndAcPens) {
    std::vector<Entry> expected = kOldEntries;
    for (Entry& e : expected) {
        if (e.name == "GR" || e.name == "SP" || e.name == "R25") e.x1 = 276;
        if (e.name == "R25") e.style = psDash;
        if (e.name == "AC") e.style = psDot;
    }
    EXPECT_EQ(EntriesOf(Paint("PaintBox3")), expected);
}

// Every paint starts the same, whatever the last one left on the canvas.
TEST_F(LegendHeader, RepaintDrawsTheSame) {
    const std::vector<Entry> first = EntriesOf(Paint("PaintBox1"));
    EXPECT_EQ(EntriesOf(Paint("PaintBox1")), first);
}

TEST_F(LegendHeader, NothingBeforeTheWellIsLoaded) {
    f.OldPaintDisabled = 1;
    f.NewPaintDisabled = 1;
    EXPECT_TRUE(Paint("PaintBox1").empty());
    EXPECT_TRUE(Paint("PaintBox3").empty());
}

// The unit follows the window's width at every drawing.
TEST_F(LegendHeader, ColumnUnitFollowsTheWindowWidth) {
    f.SetBounds(0, 0, 1100, 609);
    const auto& calls = Paint("PaintBox1");
    EXPECT_EQ(f.ColumnUnit, 100);
    // 20 more pixels of U widen the box from 505 to 605, five units' worth.
    EXPECT_EQ(f.PaintBox1->Width(), 605);
    std::vector<int> xs;
    for (const TCanvasCall& c : calls)
        if (c.Kind == TCallKind::Line && c.Pen.Color == clBlack && c.Pen.Width == 2) xs.push_back(c.X1);
    // trunc(1.2U + 52) ... trunc(4.3U + 44) at U = 100.
    EXPECT_EQ(xs, (std::vector<int>{172, 272, 372, 474}));
}

}  // namespace
