// One full repaint of the old well's curve pane (erase, tracks, separators, ruler) on the Qt
// raster canvas, for a loaded well of 29,900 rows with all eleven curves, scrolled to the
// middle of the log; in the window of the design size and maximised on a 1920 × 1080 screen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <cstdlib>
#include <memory>

#include "app/form1_data.h"
#include "platform/vcl/form.h"

namespace {

using MainWindow = vcl::TFormOn<TForm1Data>;

constexpr int kRows = 29900;

// Smooth curves with some noise in each curve's range, columns 1 to 11 in track-table order.
void LoadWell(TForm1Data& f) {
    const float lo[] = {0, 2, 0, 5, 4, 0, 40, -30, 5, 220, 220, 2.0f};
    const float span[] = {0, 18, 15, 90, 80, 100, 90, 60, 35, 250, 250, 0.6f};
    std::srand(7);
    for (int r = 0; r < kRows; ++r) {
        f.OldLogCopy[r][0] = 1000.0f + r * 0.05f;
        for (int c = 1; c <= 11; ++c) {
            const double shape = 0.5 + 0.3 * std::sin(r * 0.004 * c) + 0.15 * std::sin(r * 0.05 + c);
            const double noise = 0.05 * (std::rand() / static_cast<double>(RAND_MAX) - 0.5);
            f.OldLogCopy[r][c] = static_cast<float>(lo[c] + span[c] * (shape + noise));
        }
    }
    // RMN, RLLD, GR, AC / RML, RLLS, SP, DEN / -, MSFL, R25, HAC
    f.OldTrackTable = {{{1, 3, 6, 9}, {2, 4, 7, 11}, {-1, 5, 8, 10}}};
    f.OldSampleCount = kRows;
    f.OldStartDepth = 1000.0f;
    f.OldDepthStep = 0.05f;
    f.OldPaintDisabled = 0;
}

void BM_CurvePaneRepaint(benchmark::State& state) {
    auto w = std::make_unique<MainWindow>();
    w->BuildComponents(w->Factory());
    w->BindEvents();
    w->RunCreate();
    if (state.range(0) != 0) w->SetBounds(0, 0, 880, 609);
    w->show();
    LoadWell(*w);
    w->PaintBox2->Repaint();
    QCoreApplication::processEvents();
    w->ScrollBox2->VertScrollBar.SetPosition(kRows / 2);
    QCoreApplication::processEvents();
    for (auto _ : state) w->PaintBox2->Repaint();
    state.counters["rows_visible"] = w->ScrollBox2->ClientHeight();
    state.SetLabel(state.range(0) != 0 ? "880x609" : "maximised 1920x1080");
}
BENCHMARK(BM_CurvePaneRepaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
