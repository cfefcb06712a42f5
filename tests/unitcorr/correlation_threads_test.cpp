// The unit correlation gives the same tops, lists, messages and written files with one worker,
// two and the hardware's count, at every lane width the processor runs: on random well pairs with
// an empty layer database, and on the sample field's pinch-out pair with the other wells' windows
// in the database.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "field/model.h"
#include "field/output.h"
#include "platform/core/rtl/parallel.h"
#include "platform/core/rtl/paths.h"
#include "support/temp_drives.h"
#include "unitcorr/chain_commands.h"
#include "unitcorr/kernel_fixture.h"
#include "unitcorr/window_kernels.h"

namespace {

using unitcorrtest::Setting;
using unitcorrtest::Settings;  // the narrowest sweep on one worker first, every other compared with it

// What a correlation leaves: the three lists of tops (as bits), the units to check, the texts on
// PaintBox5, and the files written.
struct Outcome {
    std::vector<std::uint32_t> accepted, candidate, final;
    std::vector<std::string> toCheck, message;
    std::string candidateList, savedTable;
};

std::vector<std::uint32_t> Bits(const std::array<float, TForm1Data::UnitCapacity>& tops, int n) {
    std::vector<std::uint32_t> bits(static_cast<std::size_t>(n));
    std::memcpy(bits.data(), tops.data(), bits.size() * sizeof(float));
    return bits;
}

class CorrelationThreads : public testing::Test {
protected:
    CorrelationThreads() { BindUnitCorrelationCommands(f); }
    ~CorrelationThreads() override {
        unitcorr::SetSweepLanesForTests(0);
        rtl::SetWorkerCountForTests(0);
    }

    // Runs `correlate` under every setting and compares each outcome with the first one's.
    template <class Correlate>
    void ExpectSameOutcomes(Correlate correlate, const std::string& saved) {
        std::vector<Outcome> outcomes;
        for (const Setting& s : Settings()) {
            unitcorr::SetSweepLanesForTests(s.lanes);
            rtl::SetWorkerCountForTests(s.workers);
            w.PaintBox("PaintBox5").Recording().Clear();
            std::filesystem::remove(rtl::HostPath("D:\\001.txt"));
            ASSERT_TRUE(correlate());
            Outcome o;
            const int n = f.OldLayerCount;
            o.accepted = Bits(f.AcceptedTops, n);
            o.candidate = Bits(f.CandidateTops, n);
            o.final = Bits(f.FinalTops, n);
            o.toCheck.assign(f.UnitsToCheck.begin(), f.UnitsToCheck.begin() + f.UnitsToCheckCount);
            o.message = w.PaintBox("PaintBox5").Recording().Texts();
            o.candidateList = testsupport::ReadBytes(rtl::HostPath("D:\\001.txt"));
            if (!saved.empty()) o.savedTable = testsupport::ReadBytes(saved);
            outcomes.push_back(o);
        }
        ASSERT_GT(f.OldLayerCount, 0);
        const Outcome& first = outcomes.front();
        EXPECT_FALSE(first.message.empty());
        for (std::size_t k = 1; k < outcomes.size(); ++k) {
            const Outcome& o = outcomes[k];
            const Setting s = Settings()[k];
            const std::string what = std::to_string(s.lanes) + " lanes, " + std::to_string(s.workers) + " workers";
            EXPECT_EQ(o.accepted, first.accepted) << what;
            EXPECT_EQ(o.candidate, first.candidate) << what;
            EXPECT_EQ(o.final, first.final) << what;
            EXPECT_EQ(o.toCheck, first.toCheck) << what;
            EXPECT_EQ(o.message, first.message) << what;
            EXPECT_EQ(o.candidateList, first.candidateList) << what;
            EXPECT_EQ(o.savedTable, first.savedTable) << what;
        }
    }

    testsupport::TempDrives drives;
    ui::headless::ScriptedDialogs dialogs;
    testapp::MainWindow w{1920, 1080};
    TForm1Data& f = *w.form;
};

TEST_F(CorrelationThreads, RandomPairs) {
    const auto columns = unitcorrtest::NewForm();
    f.OldCurveColumns = columns->OldCurveColumns;
    f.NewCurveColumns = columns->NewCurveColumns;
    std::filesystem::create_directories(drives.Root() / "d");  // the candidate list goes there
    for (const unsigned seed : {11u, 12u}) {
        unitcorrtest::SetRandomPair(f, seed);
        f.OldPaintDisabled = f.NewPaintDisabled = 0;
        ExpectSameOutcomes([&] { return ui::RunHandler([&] { f.N26Click(); }); }, "");
    }
}

TEST_F(CorrelationThreads, SampleFieldPairWithTheLayerDatabase) {
    const field::Field sample = field::BuildField(2018);
    field::WriteField(sample);
    const auto path = [&](const field::Well& well) {
        return rtl::HostPath(std::string(field::kNeighbourCurveFolder) + well.FileStem() + ".la");
    };
    const auto click = [&](ui::TMenuItem* item, const field::Well& well) {
        dialogs.QueueOpen(path(well));
        return ui::RunHandler([&] { item->OnClick(); });
    };
    const std::string oldName = sample.pinchOut.lastWellWithUnit, newName = sample.pinchOut.firstWellWithout;
    const field::Well& newWell = sample.wells[static_cast<std::size_t>(sample.FindWell(newName))];
    for (const field::Well& well : sample.wells)
        if (well.name != oldName && well.name != newName) {
            ASSERT_TRUE(click(f.LA3, well)) << well.name;
        }
    ASSERT_TRUE(click(f.LA3, sample.wells[static_cast<std::size_t>(sample.FindWell(oldName))]));
    ExpectSameOutcomes([&] { return click(f.LA4, newWell); },
                       rtl::HostPath("D:\\Tessmark\\" + newWell.FileStem() + ".dbf"));
    EXPECT_TRUE(dialogs.Errors().empty());
}

}  // namespace
