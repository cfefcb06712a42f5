// The well map of 20,000 wells in a window maximised on a 1920 × 1080 screen, on the Qt raster
// canvas: a full repaint of the visible map, and one mouse move of the rubber band (erase the
// last band, draw the new one, draw the wells again). The wells spread over the whole map (8 ×
// the window's size, as a field would) or crowd into the part in view.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdlib>
#include <memory>
#include <string>

#include "multiwell/lists_and_map/form5_data.h"
#include "platform/vcl/form.h"
#include "platform/vcl/panes.h"

namespace {

using MapWindow = vcl::TFormOn<TForm5Data>;

std::unique_ptr<MapWindow> ShowMap(bool crowded) {
    auto w = std::make_unique<MapWindow>();
    w->BuildComponents(w->Factory());
    w->RunCreate();
    w->show();
    QCoreApplication::processEvents();
    const int width = crowded ? w->ScrollBox1->ClientWidth() : w->PaintBox1->Width();
    const int height = crowded ? w->ScrollBox1->ClientHeight() : w->PaintBox1->Height();
    std::srand(11);
    w->MapWells.resize(TForm5Data::MapWellCapacity);
    for (int i = 0; i < TForm5Data::MapWellCapacity; ++i) {
        multiwell::MapWell& m = w->MapWells[i];
        m.name = "N8-" + std::to_string(i / 100) + "-" + std::to_string(i % 100);
        m.x = static_cast<float>(std::rand() % width);
        m.y = static_cast<float>(std::rand() % height);
    }
    w->MapWellCount = TForm5Data::MapWellCapacity;
    w->ScrollBox1->HorzScrollBar.SetPosition(width / 3);
    w->ScrollBox1->VertScrollBar.SetPosition(height / 3);
    QCoreApplication::processEvents();
    return w;
}

void Label(benchmark::State& state, MapWindow& w) {
    const auto& surface = dynamic_cast<vcl::TQtScrollBox&>(*w.ScrollBox1).Surface();
    state.counters["surface_MiB"] = static_cast<double>(surface.sizeInBytes()) / (1 << 20);
    state.counters["map_MiB_if_backed"] = 4.0 * w.PaintBox1->Width() * w.PaintBox1->Height() / (1 << 20);
    state.SetLabel(state.range(0) != 0 ? "20000 wells in view" : "20000 wells over the map");
}

void BM_MapRepaint(benchmark::State& state) {
    auto w = ShowMap(state.range(0) != 0);
    for (auto _ : state) w->PaintBox2->Repaint();
    Label(state, *w);
}
BENCHMARK(BM_MapRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BandMove(benchmark::State& state) {
    auto w = ShowMap(state.range(0) != 0);
    const int x0 = -w->PaintBox2->Left() + 100, y0 = -w->PaintBox2->Top() + 100;
    w->Pb2_down(ui::mbLeft, x0, y0);
    int step = 0;
    for (auto _ : state) {
        ++step;
        w->Pb2_move(x0 + 200 + step % 400, y0 + 150 + step % 300);
    }
    w->Pb2_up(ui::mbLeft, x0 + 300, y0 + 300);
    Label(state, *w);
}
BENCHMARK(BM_BandMove)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
