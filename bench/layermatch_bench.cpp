// The single-layer matching commands on a main window holding a 29,900-row well of the
// benchmark pair, each against its loop-for-loop transcription (those that run on the pool with
// one worker and with all); first, the commands end to end
// on the sample field, with their best depths against the new well's model tops.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "field/logs.h"
#include "field/model.h"
#include "field/s11_reference.h"
#include "layermatch/window_reader.h"
#include "platform/core/rtl/paths.h"
#include "plain/eigen_plain.h"
#include "plain/kernel_density_plain.h"
#include "plain/pdf_plain.h"
#include "plain/pixel_dimension_plain.h"
#include "session/field_session.h"
#include "session/match_window.h"
#include "worker_args.h"

namespace {

namespace fs = std::filesystem;

// Times each matching command through its click method on a form, beside a plain function given
// the same well and window data. The first benchmark to call Pair builds one LongPair for the
// process, which prints the sample-field figures and then sets up a window on a fresh drives
// folder, all before the timed loop starts. The benchmarks that click share this window, its form
// and its folder, so a change made there by one is seen by the next. The plain ones read the
// curves and parsed windows kept beside it.
layermatch::TWellCurves CurvesOf(const field::WellLog& log) {
    const char* names[6] = {"RMN", "RLLD", "DEN", "HAC", "MSFL", "GR"};
    layermatch::TWellCurves well;
    for (int r = 0; r < log.count; ++r) well.Depth.push_back(log.start + static_cast<float>(r) * log.step);
    // The order of names sets the column: RMN goes to 0 and GR to 5, wherever they stand in the
    // log. A name absent from kCurveNames would leave its column unfilled, without an error.
    for (int c = 0; c < 6; ++c)
        for (std::size_t k = 0; k < field::kCurveNames.size(); ++k)
            if (std::string(field::kCurveNames[k]) == names[c]) well.Curve[c] = log.curves[k];
    return well;
}

layermatch::TWindowFile Window(const std::string& text, layermatch::TWindowValues values) {
    return layermatch::ParseWindowText(text, values, 1500, "window");
}

std::string TempFolder() {
    // mkdtemp replaces the six X characters in the string's own buffer, so the pattern must be
    // writable and becomes the path returned. The caller has to remove the folder.
    std::string pattern = (fs::temp_directory_path() / "stratcorr-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

// The methods end to end on the sample field in a drives root of its own; each best depth
// against the new well's model top of the layer searched (S11; for N3Click the layer exported
// last), in metres and in rows of 0.05 m.
void FieldFigures() {
    const std::string root = TempFolder();
    // The root must be in the environment before the session is constructed; the inner block then
    // ends the session before the folder is removed.
    setenv("STRATCORR_DRIVES", root.c_str(), 1);
    {
        layermatchfield::FieldSession session;
        std::printf("sample field: old wells %s and %s loaded with their small-layer tables, new well %s (%d rows)\n",
                    layermatchfield::kOldWells[0], layermatchfield::kOldWells[1], layermatchfield::kNewWell,
                    session.Form().NewSampleCount);
        for (const layermatchfield::TCommand& c : layermatchfield::MatchingCommands()) {
            const std::string layer = c.Run == &TForm1Data::N3Click ? session.LastExportedLayer() : "S11";
            const double modelTop = session.NewWellTop(layer);
            const std::vector<layermatchfield::TDepthLine> lines = session.Run(c.Run, c.Prefixes);
            std::printf("  %s against the model %s top %.2f m:\n", c.Name, layer.c_str(), modelTop);
            std::vector<layermatchfield::TDepthLine> depths;
            for (const auto& l : lines) {
                // Values up to 100 are printed as they stand and take no part in the search for
                // the nearest line.
                if (l.Depth > 100)
                    depths.push_back(l);
                else
                    std::printf("    %s\n", l.Text.c_str());  // a count, or a depth of 0
            }
            auto show = [&](const layermatchfield::TDepthLine& l) {
                std::printf("    %-36s  %+7.2f m = %+5.0f rows\n", l.Text.c_str(), l.Depth - modelTop,
                            (l.Depth - modelTop) / 0.05);
            };
            if (depths.size() <= 12) {
                for (const auto& l : depths) show(l);
            } else {
                // Many lines: how many, the first and the one nearest the model top.
                std::printf("    %zu lines; the first and the nearest:\n", depths.size());
                show(depths.front());
                // More than 12 entries are certain here, so the search cannot return the end
                // iterator. Of two lines equally near, the earlier is shown.
                show(*std::min_element(depths.begin(), depths.end(), [&](const auto& a, const auto& b) {
                    return std::fabs(a.Depth - modelTop) < std::fabs(b.Depth - modelTop);
                }));
            }
        }
    }
    fs::remove_all(root);
}

// Members are initialised in the order written, so pair must precede the logs, text its two parsed
// forms, and drives the constructor body that uses it. Well 0 supplies the window; well 1 is the
// one searched.
struct LongPair {
    field::Field pair = field::BuildLongPair(2018);
    field::WellLog oldLog = field::SynthesizeLog(pair, 0);
    layermatch::TWellCurves well = CurvesOf(field::SynthesizeLog(pair, 1));
    std::string text = field::LayerWindowText(oldLog, field::S11WindowTop(pair, 0));
    layermatch::TWindowFile rounded = Window(text, layermatch::TWindowValues::Rounded);
    layermatch::TWindowFile reciprocal = Window(text, layermatch::TWindowValues::ReciprocalHacGr);

    std::string drives = TempFolder();
    std::unique_ptr<layermatchfield::MatchWindow> window;

    LongPair() {
        FieldFigures();
        std::printf("benchmark: new well %d rows, S11 window %d rows\n", well.Rows(), rounded.RowCount);
        // FieldFigures leaves the variable pointing at a folder it has deleted, so it has to run
        // before this line, and the window has to be created after it.
        setenv("STRATCORR_DRIVES", drives.c_str(), 1);
        window = std::make_unique<layermatchfield::MatchWindow>();
        window->LoadNewWell(well);
        window->WriteS11File("S11", text);
    }
    ~LongPair() {
        // Members are destroyed only after this body, so without the reset the window would
        // outlive its folder.
        window.reset();
        fs::remove_all(drives);
    }
    // A command on the main window holding the long well; its texts are dropped.
    void Run(void (TForm1Data::*command)()) {
        (window->Form().*command)();
        benchmark::DoNotOptimize(window->TakeDrawn());
    }
};

LongPair& Pair() {
    // Built at the first call and destroyed at program exit. The library may call a benchmark
    // function several times to settle its iteration count, and each call gets this same object.
    static LongPair p;
    return p;
}

void BM_N3Fast(benchmark::State& state) {
    LongPair& p = Pair();
    const testsupport::ScopedWorkerCount workers(static_cast<int>(state.range(0)));
    p.window->Form().LastWindowFilePath = std::string(layermatch::kS11ReferenceFile);
    for (auto _ : state) p.Run(&TForm1Data::N3Click);
}
void BM_N3Plain(benchmark::State& state) {
    const LongPair& p = Pair();
    for (auto _ : state) benchmark::DoNotOptimize(plainmatch::KernelDensityMatch(p.rounded, p.well));
}
// The first file computes the window features; each further file compares with them: the
// folder holds the reference file, and for the second figure four copies more.
void BM_N10OneFile(benchmark::State& state) {
    LongPair& p = Pair();
    const testsupport::ScopedWorkerCount workers(static_cast<int>(state.range(0)));
    for (auto _ : state) p.Run(&TForm1Data::N10Click);
    state.counters["files"] = p.window->Form().SingleLayer.S11FileCount;
}
void BM_N10FiveFiles(benchmark::State& state) {
    LongPair& p = Pair();
    for (int i = 1; i <= 4; ++i) p.window->WriteS11File("copy" + std::to_string(i), p.text);
    const testsupport::ScopedWorkerCount workers(static_cast<int>(state.range(0)));
    for (auto _ : state) p.Run(&TForm1Data::N10Click);
    state.counters["files"] = p.window->Form().SingleLayer.S11FileCount;
    for (int i = 1; i <= 4; ++i) fs::remove(rtl::HostPath(std::string(layermatch::kS11Folder) + "copy" + std::to_string(i)));
}
void BM_N10PlainFile(benchmark::State& state) {
    const LongPair& p = Pair();
    std::array<float, 7> a{}, b{};
    for (auto _ : state) benchmark::DoNotOptimize(plainmatch::EigenFileSearch(p.reciprocal, p.well, 1, a, b));
}
void BM_N11Fast(benchmark::State& state) {
    LongPair& p = Pair();
    for (auto _ : state) p.Run(&TForm1Data::N11Click);
}
void BM_N11Plain(benchmark::State& state) {
    const LongPair& p = Pair();
    for (auto _ : state) benchmark::DoNotOptimize(plainmatch::PdfFeatureMatch({p.rounded}, p.well));
}
void BM_N12Fast(benchmark::State& state) {
    LongPair& p = Pair();
    const testsupport::ScopedWorkerCount workers(static_cast<int>(state.range(0)));
    for (auto _ : state) p.Run(&TForm1Data::N12Click);
}
void BM_N12Plain(benchmark::State& state) {
    const LongPair& p = Pair();
    for (auto _ : state) benchmark::DoNotOptimize(plainmatch::BoxCountMatch(p.rounded, p.well));
}
void BM_N13Fast(benchmark::State& state) {
    LongPair& p = Pair();
    for (auto _ : state) p.Run(&TForm1Data::N13Click);
}
void BM_N13Plain(benchmark::State& state) {
    const LongPair& p = Pair();
    for (auto _ : state) benchmark::DoNotOptimize(plainmatch::StepDimensionMatch(p.rounded, p.well, 0.05f));
}

BENCHMARK(BM_N3Fast)->Apply(benchworkers::OneAndAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_N3Plain)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_N10OneFile)->Apply(benchworkers::OneAndAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_N10FiveFiles)->Apply(benchworkers::OneAndAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_N10PlainFile)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_N11Fast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_N11Plain)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_N12Fast)->Apply(benchworkers::OneAndAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_N12Plain)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_N13Fast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_N13Plain)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
