// The main window on the sample field, driven as a person drives it: menu commands through the
// dispatcher, mouse events on the panes' widgets. Afterwards each pane shows what a repaint of
// it shows: no stale boundary, label or readout text. The readout pictures in docs/ come from
// here.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "field/model.h"
#include "field/output.h"
#include "platform/core/rtl/floatfmt.h"
#include "platform/core/rtl/paths.h"
#include "platform/core/rtl/textfile.h"
#include "platform/core/ui/headless.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/panes.h"
#include "support/qt_main_window.h"
#include "support/temp_drives.h"
#include "wells/la_reader.h"

namespace {

using testsupport::Settle;

vcl::TQtScrollBox& QtPane(ui::TScrollBox* pane) { return dynamic_cast<vcl::TQtScrollBox&>(*pane); }

// Where two pictures of a pane differ: how many pixels, and the first of them.
std::string Difference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return "sizes differ";
    int count = 0, fx = -1, fy = -1;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0) fx = x, fy = y;
    return count == 0 ? std::string() : std::to_string(count) + " pixels, the first at (" + std::to_string(fx) +
                                            ", " + std::to_string(fy) + ")";
}

struct TCurvePane {
    ui::TScrollBox* pane;
    ui::TPaintBox* box;
    const char* name;
};

class SampleFieldPanes : public testing::Test {
protected:
    SampleFieldPanes() {
        field::WriteField(sample);
        w = testsupport::ShowQtMainWindow(1920, 1080);
    }

    void Command(ui::TMenuItem* item) {
        dynamic_cast<vcl::TQtMenuItem&>(*item).Action()->trigger();
        Settle();
    }
    void Open(ui::TMenuItem* item, const std::string& file) {
        dialogs.QueueOpen(file);
        Command(item);
        ASSERT_EQ(dialogs.Pending(), 0u) << item->Name;
        ASSERT_TRUE(dialogs.Errors().empty()) << dialogs.Errors().front();
    }
    std::string LaFile(int well) const { return folder + sample.wells[well].name + ".la"; }
    std::string UnitTable() const { return folder + field::kUnitTableName; }
    // Reference well, new well, and the units of both.
    void LoadPair(int oldWell, int newWell) {
        Open(w->LA1, LaFile(oldWell));
        Open(w->LA2, LaFile(newWell));
        Open(w->N15, UnitTable());
        Open(w->N21, UnitTable());
    }

    // A mouse event on the pane's widget at a point of the paint box.
    void Mouse(const TCurvePane& p, QEvent::Type type, int x, int y, Qt::MouseButton button) {
        const QPointF at(x + p.box->Left(), y + p.box->Top());
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, QtPane(p.pane).Viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(QtPane(p.pane).Viewport(), &event);
    }
    void Press(const TCurvePane& p, int x, int y) { Mouse(p, QEvent::MouseButtonPress, x, y, Qt::LeftButton); }
    void Move(const TCurvePane& p, int x, int y) { Mouse(p, QEvent::MouseMove, x, y, Qt::LeftButton); }
    void Release(const TCurvePane& p, int x, int y) { Mouse(p, QEvent::MouseButtonRelease, x, y, Qt::LeftButton); }

    QImage Shown(const TCurvePane& p) { return QtPane(p.pane).Surface().copy(); }
    QImage Repainted(const TCurvePane& p) {
        p.box->Repaint();
        Settle();
        return Shown(p);
    }
    // The pane shows just what its paint handlers draw.
    void ExpectClean(const TCurvePane& p) {
        const QImage shown = Shown(p);
        EXPECT_EQ(Difference(shown, Repainted(p)), "") << p.name;
    }

    TCurvePane Old() const { return {w->ScrollBox2, w->PaintBox2, "old-well pane"}; }
    TCurvePane New() const { return {w->ScrollBox4, w->PaintBox4, "new-well pane"}; }

    testsupport::TempDrives drives;
    const field::Field sample = field::BuildField(2018);
    const std::string folder = rtl::HostPath(field::kBatchCurveFolder);
    ui::headless::ScriptedDialogs dialogs;
    std::unique_ptr<testsupport::QtMainWindow> w;
};

// The units of a second reference well replace the first one's on the pane: the load draws the
// new list over the pane and the repaint after its dialog takes the old lines away.
TEST_F(SampleFieldPanes, UnitsOfTheNextReferenceWellLeaveNoLineOfThePrevious) {
    LoadPair(0, 1);
    ASSERT_GT(w->DrawnOldBoundaryCount, 10);
    ExpectClean(Old());
    const float firstTop = w->OldLayerTops[0][0];

    Open(w->LA1, LaFile(2));
    Open(w->N15, UnitTable());
    ASSERT_NE(w->OldLayerTops[0][0], firstTop);
    ExpectClean(Old());
    ExpectClean(New());
}

// What a command draws after its dialog closed stays in view: the note on a cut-short LA file,
// drawn once the file was read, is still on the message overlay when the command has returned.
TEST_F(SampleFieldPanes, NoteDrawnAfterTheDialogStaysInView) {
    LoadPair(0, 1);
    std::string bytes;
    ASSERT_TRUE(rtl::ReadWholeFile(LaFile(2), bytes));
    const std::string cut = folder + "cut.la";
    ASSERT_TRUE(rtl::WriteWholeFile(cut, bytes.substr(0, bytes.size() / 2)));
    const QImage before = Shown(New());
    Open(w->LA1, cut);
    const QImage after = Shown(New());
    // The note's first line of text at (80, 60) of PaintBox5, which covers the new-well pane.
    const QPoint origin(w->PaintBox5->Left() + 80, w->PaintBox5->Top() + 60);
    int inked = 0;
    for (int y = origin.y(); y < origin.y() + 13; ++y)
        for (int x = origin.x(); x < origin.x() + 200; ++x)
            inked += (after.pixel(x, y) & 0xFFFFFF) == 0 && (before.pixel(x, y) & 0xFFFFFF) != 0;
    EXPECT_GT(inked, 20);
}

// A press draws the readout; the release erases it and repaints: the pane is as before.
TEST_F(SampleFieldPanes, PressAndReleaseLeaveThePaneAsItWas) {
    LoadPair(0, 1);
    struct Case {
        int pressY, releaseY;
    };
    for (const TCurvePane& p : {Old(), New()}) {
        for (const Case c : {Case{400, 400}, Case{300, 340}}) {
            SCOPED_TRACE(std::string(p.name) + " " + std::to_string(c.pressY) + " → " + std::to_string(c.releaseY));
            const int y0 = -p.box->Top();  // the first row in view
            const QImage before = Repainted(p);
            Press(p, 300, y0 + c.pressY);
            Move(p, 300, y0 + c.releaseY);
            Release(p, 300, y0 + c.releaseY);
            Settle();
            EXPECT_EQ(Difference(before, Shown(p)), "");
        }
    }
}

// A matched top dragged 40 rows down is drawn there alone; nothing stays at its old row.
TEST_F(SampleFieldPanes, DragLeavesOnlyTheDroppedLine) {
    LoadPair(0, 1);
    const field::Well& newWell = sample.wells[1];
    for (int i = 0; i < w->OldLayerCount; ++i)
        w->AcceptedTops[i] = static_cast<float>(std::round(newWell.tops[i] * 20.0) / 20.0);
    const int unit = 3;
    const int row = static_cast<int>(std::lround((w->AcceptedTops[unit] - w->NewStartDepth) / w->NewDepthStep));
    w->ScrollBox4->VertScrollBar.SetPosition(row - 300);
    Repainted(New());
    ASSERT_EQ(w->PaintBox4->Canvas()->Pixel(200, row), UnitColour(unit));

    Press(New(), 200, row - 2);  // on its own row the readout line would cover it
    ASSERT_EQ(w->DragActive, 1);
    for (const int dy : {10, 25, 40}) Move(New(), 200, row + dy);
    Release(New(), 200, row + 40);
    Settle();
    EXPECT_EQ(w->DragActive, 0);
    EXPECT_EQ(w->PaintBox4->Canvas()->Pixel(200, row + 40), UnitColour(unit));
    for (int y = row - 5; y <= row + 5; ++y) EXPECT_NE(w->PaintBox4->Canvas()->Pixel(200, y), UnitColour(unit)) << y;
    ExpectClean(New());
}

// The readout's labels and values at their x positions, drawn in order: none reaches into a
// later one's cell (a label's trailing blanks may: the value covers them).
struct TReadoutText {
    int x;
    std::string text;
};

std::vector<TReadoutText> ReadoutTexts(const TForm1Data& f, bool newWell, int y) {
    const auto& table = newWell ? f.NewLogTable : f.OldLogTable;
    const float depth = newWell ? f.NewStartDepth + f.NewDepthStep * static_cast<float>(y)
                                : f.OldStartDepth + f.OldDepthStep * static_cast<float>(y);
    std::vector<TReadoutText> texts{{f.Width() * 5 / 11 + 4, rtl::FormatFloat("0.0", depth)}};
    const struct {
        const char* label;
        int labelX;
        wells::TCurveKind kind;
        int valueX;
    } items[] = {{"RMN: ", 24, wells::ckRMN, 55},     {"RMK: ", 84, wells::ckRML, 115},
                 {"RlLLD: ", 140, wells::ckRLLD, 175}, {"RLLS: ", 204, wells::ckRLLS, 235},
                 {"RXO: ", 264, wells::ckMSFL, 300},   {"HAC: ", 334, wells::ckHAC, 360}};
    for (const auto& item : items) {
        const int column = newWell ? f.NewCurveColumns[item.kind] : f.OldCurveColumns[item.kind];
        texts.push_back({item.labelX, item.label});
        texts.push_back({item.valueX, rtl::FormatFloat("0.00", table[y][column])});
    }
    return texts;
}

std::string Overwritten(ui::TCanvas& c, const std::vector<TReadoutText>& texts) {
    for (std::size_t later = 1; later < texts.size(); ++later)
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            const TReadoutText& e = texts[earlier];
            const TReadoutText& l = texts[later];
            const int inkEnd = e.x + c.TextWidth(e.text.substr(0, e.text.find_last_not_of(' ') + 1));
            if (e.x < l.x + c.TextWidth(l.text) && l.x < inkEnd) return "\"" + e.text + "\" under \"" + l.text + "\"";
        }
    return "";
}

TEST_F(SampleFieldPanes, ReadoutPicturesShowEveryLabelAndValue) {
    const struct {
        int width;  // 0: maximised
        const char* picture;
    } cases[] = {{0, "readout.png"}, {1280, "readout_1280.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        if (c.width == 0)
            w->SetWindowState(ui::wsMaximized);
        else
            w->SetBounds(0, 0, c.width, 1024);
        Settle();
        LoadPair(0, 1);
        const int y = 400;
        for (const TCurvePane& p : {Old(), New()}) Press(p, 300, y - p.box->Top());
        Settle();
        for (const bool newWell : {false, true}) {
            const TCurvePane p = newWell ? New() : Old();
            EXPECT_EQ(Overwritten(*p.box->Canvas(), ReadoutTexts(*w, newWell, y - p.box->Top())), "") << p.name;
        }
        const QImage shot = w->grab().toImage();
        EXPECT_TRUE(shot.save(QString::fromStdString(std::string(STRATCORR_TEST_OUTPUT_DIR) + "/" + c.picture)));
        for (const TCurvePane& p : {Old(), New()}) Release(p, 300, y - p.box->Top());
        Settle();
    }
}

}  // namespace
