// The single-layer matching methods on a 29,900-row well of the benchmark pair, each fast
// search against its loop-for-loop transcription; first, the methods end to end on the sample
// field, with their best depths against the new well's model S11 top.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/form1_data.h"
#include "field/logs.h"
#include "field/model.h"
#include "field/output.h"
#include "field/s11_reference.h"
#include "layermatch/box_count.h"
#include "layermatch/eigen_features.h"
#include "layermatch/kernel_density.h"
#include "layermatch/match_commands.h"
#include "layermatch/pdf_features.h"
#include "layermatch/step_dimension.h"
#include "plain/eigen_plain.h"
#include "plain/kernel_density_plain.h"
#include "plain/pdf_plain.h"
#include "plain/pixel_dimension_plain.h"
#include "platform/core/rtl/paths.h"
#include "platform/core/rtl/textfile.h"
#include "platform/core/ui/headless.h"

namespace {

namespace fs = std::filesystem;

layermatch::TWellCurves CurvesOf(const field::WellLog& log) {
    const char* names[6] = {"RMN", "RLLD", "DEN", "HAC", "MSFL", "GR"};
    layermatch::TWellCurves well;
    for (int r = 0; r < log.count; ++r) well.Depth.push_back(log.start + static_cast<float>(r) * log.step);
    for (int c = 0; c < 6; ++c)
        for (std::size_t k = 0; k < field::kCurveNames.size(); ++k)
            if (std::string(field::kCurveNames[k]) == names[c]) well.Curve[c] = log.curves[k];
    return well;
}

layermatch::TWindowFile Window(const std::string& text, layermatch::TWindowValues values) {
    return layermatch::ParseWindowText(text, values, 1500, "window");
}

std::string TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "stratcorr-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

// The methods end to end: the field in a drives root of its own, the S11 windows of two wells
// in the S11 folder (the second one exported last), a neighbour loaded as the new well.
void FieldFigures() {
    const std::string root = TempFolder();
    setenv("STRATCORR_DRIVES", root.c_str(), 1);
    const field::Field f = field::BuildField(2018);
    field::WriteField(f);
    const char* olds[2] = {"N8-1-21", "N8-1-22"};
    const char* fresh = "N8-2-22";
    std::string last;
    for (const char* name : olds) {
        const int w = f.FindWell(name);
        last = std::string(layermatch::kS11Folder) + name + ".S11.dat";
        rtl::TextWriter out;
        out.Open(last);
        out.Write(field::LayerWindowText(field::SynthesizeLog(f, w), field::S11WindowTop(f, w)));
        out.Close();
    }
    ui::headless::HeadlessFactory factory;
    ui::headless::ScriptedDialogs dialogs;
    auto form = std::make_unique<ui::headless::HeadlessForm<TForm1Data>>();
    form->Screen = {0, 0, 880, 609};
    form->BuildComponents(factory);
    form->BindEvents();
    BindMatchingCommands(*form);
    form->Create();
    dialogs.QueueOpen(rtl::HostPath(std::string(field::kNeighbourCurveFolder) + "n8-2-22.la"));
    form->LA2Click();
    form->LastWindowFilePath = last;
    const double modelTop = f.wells[f.FindWell(fresh)].tops[f.FindUnit("S11")];
    std::printf("sample field: new well %s (%d rows), model S11 top %.2f m; S11 folder: %s, %s and \"S11\" (%s)\n",
                fresh, form->NewSampleCount, modelTop, olds[0], olds[1], field::kS11ReferenceWell);
    struct Command {
        const char* name;
        void (TForm1Data::*run)();
        std::vector<std::string> prefixes;
    };
    const std::vector<Command> commands = {
        {"N3Click", &TForm1Data::N3Click, {"bestdeep", "best point("}},
        {"N10Click", &TForm1Data::N10Click, {"最佳匹配深度", "未能找到"}},
        {"N11Click", &TForm1Data::N11Click, {"最佳匹配深度"}},
        {"N12Click", &TForm1Data::N12Click, {"WSDeep", "符合总层数"}},
        {"N13Click", &TForm1Data::N13Click, {"d1=", "d2=", "d3=", "d4=", "d5=", "d6="}},
    };
    for (const Command& c : commands) {
        for (const char* box : {"PaintBox1", "PaintBox2", "PaintBox4"}) factory.PaintBox(box)->Recording().Clear();
        ((*form).*c.run)();
        std::printf("  %s:\n", c.name);
        struct Line {
            std::string text;
            double depth;
        };
        std::vector<Line> lines;
        for (const char* box : {"PaintBox2", "PaintBox4"})
            for (const auto& call : factory.PaintBox(box)->Recording().Calls()) {
                bool wanted = false;
                for (const auto& p : c.prefixes) wanted = wanted || call.Text.starts_with(p);
                if (!wanted) continue;
                const std::size_t digits = call.Text.find_last_not_of("0123456789.-");
                const double value = std::atof(call.Text.c_str() + digits + 1);
                if (value > 100)
                    lines.push_back({call.Text, value});
                else
                    std::printf("    %s\n", call.Text.c_str());  // a count, or a depth of 0
            }
        auto show = [&](const Line& l) {
            std::printf("    %-36s  %+7.2f m = %+5.0f rows\n", l.text.c_str(), l.depth - modelTop,
                        (l.depth - modelTop) / 0.05);
        };
        if (lines.size() <= 12) {
            for (const Line& l : lines) show(l);
        } else {
            // Many lines: how many, the first and the one nearest the model top.
            std::printf("    %zu lines; the first and the nearest:\n", lines.size());
            show(lines.front());
            show(*std::min_element(lines.begin(), lines.end(), [&](const Line& a, const Line& b) {
                return std::fabs(a.depth - modelTop) < std::fabs(b.depth - modelTop);
            }));
        }
    }
    fs::remove_all(root);
}

struct LongPair {
    field::Field pair = field::BuildLongPair(2018);
    field::WellLog oldLog = field::SynthesizeLog(pair, 0);
    layermatch::TWellCurves well = CurvesOf(field::SynthesizeLog(pair, 1));
    std::string text = field::LayerWindowText(oldLog, field::S11WindowTop(pair, 0));
    layermatch::TWindowFile rounded = Window(text, layermatch::TWindowValues::Rounded);
    layermatch::TWindowFile reciprocal = Window(text, layermatch::TWindowValues::ReciprocalHacGr);

    LongPair() {
        FieldFigures();
        std::printf("benchmark: new well %d rows, S11 window %d rows\n", well.Rows(), rounded.RowCount);
    }
};

LongPair& Pair() {
    static LongPair p;
    return p;
}

void BM_N3Fast(benchmark::State& state) {
    const LongPair& p = Pair();
    for (auto _ : state) benchmark::DoNotOptimize(layermatch::KernelDensityMatch(p.rounded, p.well));
}
void BM_N3Plain(benchmark::State& state) {
    const LongPair& p = Pair();
    for (auto _ : state) benchmark::DoNotOptimize(plainmatch::KernelDensityMatch(p.rounded, p.well));
}
// The first file computes the window features; each further file compares with them.
void BM_N10FirstFile(benchmark::State& state) {
    const LongPair& p = Pair();
    for (auto _ : state) {
        const auto ref = layermatch::ReferenceEigenFeatures(p.reciprocal, nullptr);
        const auto windows = layermatch::WindowEigenFeatures(p.well, nullptr);
        benchmark::DoNotOptimize(layermatch::EigenMatchLines(
            layermatch::EigenMatchDepths(windows, p.well, ref->Centred, false),
            layermatch::EigenMatchDepths(windows, p.well, ref->Covariance, true), 1));
    }
}
void BM_N10FurtherFile(benchmark::State& state) {
    const LongPair& p = Pair();
    const auto windows = layermatch::WindowEigenFeatures(p.well, nullptr);
    for (auto _ : state) {
        const auto ref = layermatch::ReferenceEigenFeatures(p.reciprocal, nullptr);
        benchmark::DoNotOptimize(layermatch::EigenMatchLines(
            layermatch::EigenMatchDepths(windows, p.well, ref->Centred, false),
            layermatch::EigenMatchDepths(windows, p.well, ref->Covariance, true), 2));
    }
}
void BM_N10PlainFile(benchmark::State& state) {
    const LongPair& p = Pair();
    std::array<float, 7> a{}, b{};
    for (auto _ : state) benchmark::DoNotOptimize(plainmatch::EigenFileSearch(p.reciprocal, p.well, 1, a, b));
}
void BM_N11Fast(benchmark::State& state) {
    const LongPair& p = Pair();
    for (auto _ : state)
        benchmark::DoNotOptimize(layermatch::PdfFeatureMatch(layermatch::PdfReference({p.rounded}), p.well));
}
void BM_N11Plain(benchmark::State& state) {
    const LongPair& p = Pair();
    for (auto _ : state) benchmark::DoNotOptimize(plainmatch::PdfFeatureMatch({p.rounded}, p.well));
}
void BM_N12Fast(benchmark::State& state) {
    const LongPair& p = Pair();
    for (auto _ : state) benchmark::DoNotOptimize(layermatch::BoxCountMatch(p.rounded, p.well));
}
void BM_N12Plain(benchmark::State& state) {
    const LongPair& p = Pair();
    for (auto _ : state) benchmark::DoNotOptimize(plainmatch::BoxCountMatch(p.rounded, p.well));
}
void BM_N13Fast(benchmark::State& state) {
    const LongPair& p = Pair();
    for (auto _ : state) benchmark::DoNotOptimize(layermatch::StepDimensionMatch(p.rounded, p.well, 0.05f));
}
void BM_N13Plain(benchmark::State& state) {
    const LongPair& p = Pair();
    for (auto _ : state) benchmark::DoNotOptimize(plainmatch::StepDimensionMatch(p.rounded, p.well, 0.05f));
}

BENCHMARK(BM_N3Fast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_N3Plain)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_N10FirstFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_N10FurtherFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_N10PlainFile)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_N11Fast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_N11Plain)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_N12Fast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_N12Plain)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_N13Fast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_N13Plain)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
