// The single-layer methods that run their positions on the pool give the same texts, work
// members and trace, bit for bit, with one worker, two and the hardware's count: on a random
// well against the loops written out, and on the sample field.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "layermatch/eigen_features.h"
#include "layermatch/window_reader.h"
#include "plain/eigen_plain.h"
#include "plain/kernel_density_plain.h"
#include "plain/pixel_dimension_plain.h"
#include "session/field_session.h"
#include "session/match_window.h"
#include "support/temp_drives.h"
#include "support/worker_counts.h"
#include "window_fixtures.h"

namespace {

// The bytes of the members a command leaves, to compare runs bit for bit.
template <class... Members>
std::string Bytes(const Members&... members) {
    std::string out;
    // Copies the object representation, so the later comparison is stricter than ==: 0.0f and
    // -0.0f differ, and a NaN equals the same NaN. The fold below adds the members from left to
    // right, which fixes their order in the string.
    auto add = [&out](const auto& m) {
        out.append(reinterpret_cast<const char*>(&m), sizeof m);
    };
    (add(members), ...);
    return out;
}

// A vector needs its own helper, because Bytes would copy the vector object with its heap pointer,
// not the elements it points to. A change in the element count shows up as a different string
// length.
template <class T>
std::string VectorBytes(const std::vector<T>& v) {
    return {reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T)};
}

// The fixed-size members go through Bytes and the three lists through VectorBytes. A further
// member has to be added here by its kind, or the worker-count comparison will not see it.
std::string EigenMembers(const TForm1Data& f) {
    const layermatch::TSingleLayerState& s = f.SingleLayer;
    return Bytes(s.ReferenceFeatures1, s.ReferenceFeatures2, s.WindowEigenBlock, s.WindowEigenvalue,
                 s.WindowEigenvector, s.CovarianceMatrix, s.ReferenceEigenBlock, s.ReferenceEigenvalue,
                 s.ReferenceEigenvector) +
           VectorBytes(s.WindowEigenFeatures) + VectorBytes(s.EigenMatchList1) + VectorBytes(s.EigenMatchList2);
}

std::string KernelMembers(const TForm1Data& f) {
    const layermatch::TSingleLayerState& s = f.SingleLayer;
    std::string tables;
    // Row i of both tables is appended together, so the bytes alternate between them. That order
    // means nothing by itself; it only has to be the same for every run.
    for (int i = 0; i < layermatch::kKernelRows; ++i) tables += Bytes(s.NormalisedWindow[i], s.WindowKernelSums[i]);
    return tables + Bytes(s.KernelListDepths, s.KernelAgreedDepth, s.KernelRun.WindowStart, s.KernelRun.TermMaxima,
                          s.KernelRun.TermsTo);
}

// The candidate counts lie on the form itself, the block and its extremes in SingleLayer; both go
// into one string.
std::string PixelMembers(const TForm1Data& f) {
    std::string block;
    for (int i = 0; i < layermatch::kDimensionBlockRows; ++i) block += Bytes(f.SingleLayer.WindowBlock[i]);
    return block + Bytes(f.CandidateCounts, f.SingleLayer.BlockMinima, f.SingleLayer.BlockMaxima);
}

// What one run of a command leaves behind, held as copies, so that the next run on the same form
// cannot change the baseline.
struct TRun {
    layermatchfield::TDrawnTexts texts;
    std::string members, trace;
};

class ThreadedMatchingOnARandomWell : public testing::Test {
protected:
    // Rows 700 to 812 of the well have depths 1535.00 to 1540.60, and their top 1537.80 is the
    // middle row, index 56.
    void SetUp() override {
        // Two files with the top row, one without, and the reference file.
        window.WriteS11File("w1.S11.dat", matchfixtures::WindowText(well, top, kFirst, kRows));
        // The header says 1400.0, but the 20 rows run from 1535.00 to 1535.95, so no row matches
        // the top.
        window.WriteS11File("w2.S11.dat", matchfixtures::WindowText(well, 1400.0f, kFirst, 20));
        // Cut from the other well: rows 240 to 352 cover 1502.00 to 1507.60, and the top 1505.00
        // is row 300, index 60 of the window.
        window.WriteS11File("w3.S11.dat", matchfixtures::WindowText(other, matchfixtures::RowDepth(1490.0, 300), 240, kRows));
        window.WriteS11File("S11", matchfixtures::WindowText(well, top, kFirst, kRows));
        window.LoadNewWell(well);
        // Discards whatever the set-up drew, so that the first run returns the command's own
        // texts.
        window.TakeDrawn();
    }
    template <class Members>
    TRun Run(void (TForm1Data::*command)(), Members members, bool traced) {
        std::ostringstream trace;
        // The form keeps a bare pointer to this local stream. It is cleared straight after the
        // command, or it would dangle once this method returns. An untraced run returns an empty
        // trace.
        f.SingleLayer.EigenTrace = traced ? &trace : nullptr;
        (f.*command)();
        f.SingleLayer.EigenTrace = nullptr;
        return {window.TakeDrawn(), members(f), trace.str()};
    }
    // The command with every compared worker count: `check` sees each run, and every run draws,
    // leaves and traces what the one-worker run does.
    template <class Members, class Check>
    void RunWithEveryWorkerCount(void (TForm1Data::*command)(), Members members, bool traced, Check check) {
        TRun single;
        // The list has to begin with 1: a larger count ahead of it would be compared with a TRun
        // that is still empty.
        for (int workers : testsupport::ComparedWorkerCounts()) {
            const testsupport::ScopedWorkerCount scope(workers);
            const TRun run = Run(command, members, traced);
            // The check comes before the branch, so the one-worker run is also held against the
            // plain loops and not just used as the baseline.
            check(run, workers);
            if (workers == 1) {
                single = run;
                continue;
            }
            EXPECT_EQ(run.texts, single.texts) << workers << " workers";
            // EXPECT_TRUE on the comparison keeps raw bytes and long traces out of a failure's
            // message.
            EXPECT_TRUE(run.members == single.members) << workers << " workers";
            EXPECT_TRUE(run.trace == single.trace) << workers << " workers";
        }
    }

    static constexpr int kFirst = 700, kRows = 113;
    const layermatch::TWellCurves well = matchfixtures::SyntheticWell(1500, 1500.0, 11);
    const layermatch::TWellCurves other = matchfixtures::SyntheticWell(900, 1490.0, 12);
    const float top = matchfixtures::RowDepth(1500.0, kFirst + 56);
    // The order of these members matters. The window works over the drives root, so the drives are
    // built before it and destroyed after it, and the reference to its form comes last.
    testsupport::TempDrives drives;
    layermatchfield::MatchWindow window;
    TForm1Data& f = window.Form();
};

TEST_F(ThreadedMatchingOnARandomWell, EigenSearchEqualsTheLoopsWithEveryWorkerCount) {
    // The loops, file by file in the folder's order, the kept features carried along.
    layermatch::TPaneTexts plain;
    // These start at zero once, outside the loop, and each file's search updates them, so a file
    // may leave values that an earlier one set.
    std::array<float, 7> features1{}, features2{};
    int number = 0;
    for (const std::string& path : layermatch::S11FolderFiles()) {
        const auto file = layermatch::ReadWindowFile(path, layermatch::TWindowValues::ReciprocalHacGr, 1500);
        // A file that gives no window takes no number. In folder order the reference file S11
        // comes first, then w1, w2 and w3, so with all four read they are numbered 1 to 4.
        if (!file) continue;
        const auto texts = plainmatch::EigenFileSearch(*file, well, ++number, features1, features2);
        plain.insert(plain.end(), texts.begin(), texts.end());
    }
    const layermatchfield::TDrawnTexts expected = layermatchfield::ByPane(plain);
    RunWithEveryWorkerCount(&TForm1Data::N10Click, EigenMembers, true, [&](const TRun& run, int workers) {
        // The loops are compared on PaintBox2 and PaintBox4 only. PaintBox1, index 0, is still
        // compared between the worker counts.
        EXPECT_EQ(run.texts[1], expected[1]) << workers << " workers";
        EXPECT_EQ(run.texts[2], expected[2]) << workers << " workers";
        EXPECT_EQ(f.SingleLayer.ReferenceFeatures1, features1) << workers << " workers";
        EXPECT_EQ(f.SingleLayer.ReferenceFeatures2, features2) << workers << " workers";
        // Without this, two empty traces would count as equal and the trace comparison would prove
        // nothing.
        EXPECT_FALSE(run.trace.empty());
    });
}

TEST_F(ThreadedMatchingOnARandomWell, WindowFeaturesAndTheirTraceComeInPositionOrder) {
    // 1,500 rows give 1,494 positions, r from 0 to 1493.
    const int positions = well.Rows() - 6;
    std::ostringstream plainTrace;
    std::vector<std::array<layermatch::TEigenFeature, 2>> plain;
    for (int r = 0; r < positions; ++r) {
        // All positions write to one stream in ascending r, so the pooled version has to put its
        // trace together in that order, whichever worker finishes first.
        const auto pairs = plainmatch::WindowPairs(well, r, &plainTrace);
        plain.push_back({layermatch::AsFeature(pairs[0]), layermatch::AsFeature(pairs[1])});
    }
    for (int workers : testsupport::ComparedWorkerCounts()) {
        const testsupport::ScopedWorkerCount scope(workers);
        // A new stream for each count, as text left from the previous count would spoil the
        // comparison.
        std::ostringstream trace;
        const auto features = layermatch::WindowEigenFeatures(well, positions, &trace);
        EXPECT_TRUE(VectorBytes(features) == VectorBytes(plain)) << workers << " workers";
        EXPECT_TRUE(trace.str() == plainTrace.str()) << workers << " workers";
    }
}

TEST_F(ThreadedMatchingOnARandomWell, BoxCountEqualsTheLoopsWithEveryWorkerCount) {
    // The same text that SetUp wrote as the file S11, parsed directly. Its 113 rows and final
    // break count as 114, well within the 500 allowed here.
    const auto reference = layermatch::ParseWindowText(matchfixtures::WindowText(well, top, kFirst, kRows),
                                                       layermatch::TWindowValues::Rounded, 500, "S11");
    const auto plain = plainmatch::BoxCountMatch(reference, well);
    RunWithEveryWorkerCount(&TForm1Data::N12Click, PixelMembers, false, [&](const TRun& run, int workers) {
        EXPECT_EQ(run.texts, layermatchfield::ByPane(plain.Texts)) << workers << " workers";
        // The form keeps a count per curve, the loops keep the lists, so the list lengths are
        // compared.
        for (int c = 0; c < 6; ++c) EXPECT_EQ(f.CandidateCounts[c], static_cast<int>(plain.CurveLists[c].size()));
    });
}

TEST_F(ThreadedMatchingOnARandomWell, KernelDensityEqualsTheLoopsWithEveryWorkerCount) {
    // Points the form at the reference file, whose text is the one parsed below for the loops.
    f.LastWindowFilePath = layermatch::kS11ReferenceFile;
    const auto reference = layermatch::ParseWindowText(matchfixtures::WindowText(well, top, kFirst, kRows),
                                                       layermatch::TWindowValues::Rounded, 501, "S11");
    const auto plain = plainmatch::KernelDensityMatch(reference, well);
    RunWithEveryWorkerCount(&TForm1Data::N3Click, KernelMembers, false, [&](const TRun& run, int workers) {
        EXPECT_EQ(run.texts, layermatchfield::ByPane(plain.Texts)) << workers << " workers";
        // Exact equality on floats, with no tolerance: splitting the work must not change even the
        // last bit of a depth.
        EXPECT_EQ(f.SingleLayer.KernelListDepths, plain.ListDepths) << workers << " workers";
        EXPECT_EQ(f.SingleLayer.KernelAgreedDepth, plain.AgreedDepth) << workers << " workers";
    });
}

TEST(ThreadedMatchingOnTheSampleField, EveryWorkerCountDrawsTheSameAndLeavesTheSameMembers) {
    testsupport::TempDrives drives;
    layermatchfield::FieldSession session;
    TForm1Data& f = session.Form();
    const std::vector<std::string> all{""};  // every line starts with the empty prefix
    // The three member functions share one signature, so a plain function pointer can hold each of
    // them in the table.
    struct TCase {
        const char* name;
        void (TForm1Data::*command)();
        std::string (*members)(const TForm1Data&);
    };
    // All commands run in one session, so each starts from what the one before left. The baseline
    // is therefore taken anew for each command.
    for (const TCase& c : {TCase{"N3Click", &TForm1Data::N3Click, KernelMembers},
                           TCase{"N10Click", &TForm1Data::N10Click, EigenMembers},
                           TCase{"N12Click", &TForm1Data::N12Click, PixelMembers}}) {
        std::vector<layermatchfield::TDepthLine> singleLines;
        std::string singleMembers;
        for (int workers : testsupport::ComparedWorkerCounts()) {
            const testsupport::ScopedWorkerCount scope(workers);
            const auto lines = session.Run(c.command, all);
            const std::string members = c.members(f);
            if (workers == 1) {
                // A command that draws nothing would make the later comparisons pass trivially, so
                // the test ends here instead.
                ASSERT_FALSE(lines.empty()) << c.name;
                singleLines = lines;
                singleMembers = members;
                continue;
            }
            // Has to be an ASSERT: the loop below indexes singleLines by the positions of lines
            // and would run past its end if it were shorter.
            ASSERT_EQ(lines.size(), singleLines.size()) << c.name << ", " << workers << " workers";
            for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].Text, singleLines[i].Text) << c.name;
            EXPECT_TRUE(members == singleMembers) << c.name << ", " << workers << " workers";
        }
    }
}

}  // namespace
