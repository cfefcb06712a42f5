// The small-layer correlation command on the shifted pair: every layer found at old + 7.40 m,
// the five files byte for byte, the texts on the panes, the lost and the missing-input cases.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "layercorr/layer_commands.h"
#include "layercorr/shifted_pair.h"
#include "support/temp_drives.h"

namespace layercorr::testing {
namespace {

// Name, stored new-well top, then found depth. In these tests the two depths agree for a found
// layer, because SetLayers stores the expected depth as the top; a lost layer shows -1.0 in the
// last column.
const char* const kSummaryFormat = "%s    %8.1f  %8.1f\n";
const char* const kHeaderFormat =
    "%s      %s        %s   %s        %s    %s       %s   %s         %s   %s       %s   %s         %s\n";
// Thirteen numbers: the layer's stored depth, then a best value and its depth for each of the six
// curves, in the header's order RMN, RD, DEN, HAC, RXO, GR.
const char* const kRowFormat = "%7.1f  %7.4f  %7.1f  %7.4f  %7.1f  %7.4f  %7.1f  %7.4f  %7.1f  %7.4f  %7.1f  %7.4f  %7.1f\n";
const char* const kEndText = "全部处理完成               请核查";

// The format must end in a newline, because the CR goes in before the last character: "S11\n"
// becomes "S11\r\n". Text beyond 511 characters would be cut by snprintf, losing that newline and
// putting the CR in the wrong place.
template <class... Args>
std::string Line(const char* format, Args... args) {
    char buf[512];
    std::snprintf(buf, sizeof buf, format, args...);
    std::string s(buf);
    s.insert(s.size() - 1, "\r");  // text mode: CR LF
    return s;
}

// The first column is headed by a layer name instead of a fixed title, so the caller has to pass
// the one the run is expected to write.
std::string Header(const std::string& first) {
    return Line(kHeaderFormat, first.c_str(), "RMN", "RMNDP", "RD", "RDDP", "DEN", "DENDP", "HAC", "HACDP", "RXO",
                "RXODP", "GR", "GRDP");
}

// GoogleTest builds a new fixture for each test, so each test has its own drives object. Cases
// looped inside one test share it, and files written by an earlier case may still be there.
class SmallLayerCommand : public ::testing::Test {
protected:
    std::string File(const char* name) { return testsupport::ReadBytes(drives.Host(std::string("d/") + name)); }
    bool Exists(const char* name) { return std::filesystem::exists(drives.Root() / "d" / name); }
    testsupport::TempDrives drives;
};

TEST_F(SmallLayerCommand, ShiftedPairPlacesEveryLayerAndWritesTheFiveFiles) {
    ShiftedPair pair(800);
    const std::vector<std::string> names{"S11", "S12", "S13", "JCJC", "S21", "S22", "S23", "S24"};
    // Seven gaps give eight tops, 1010.0 down to 1030.1, one for each name; SetLayers indexes tops
    // by the name count, so the lengths must match. The old log's 800 rows end at 1039.95 m, below
    // the last top.
    const std::vector<float> tops = TopsFrom(1010.0f, {2.1f, 3.4f, 1.8f, 4.2f, 2.6f, 3.1f, 2.9f});
    pair.SetLayers(names, tops);
    drives.Host("d/x");  // drive D: exists
    pair.f.N14Click();

    TForm1Data& f = pair.f;
    ASSERT_EQ(f.ResultCount, 7);  // the last boundary is the base of the one above
    std::string summary, measureRows;
    for (int e = 0; e < 7; ++e) {
        const float expected = ShiftedPair::Expected(tops[static_cast<std::size_t>(e)]);
        // New depths sit one place further on than names: entry e has its name at e and its depth
        // at e + 1. The first layer is expected at 1010.0 + 7.40 = 1017.4.
        EXPECT_NEAR(f.ResultNewDepths[static_cast<std::size_t>(e + 1)], expected, 0.001f) << names[e];
        EXPECT_EQ(f.ResultNames[static_cast<std::size_t>(e)], names[static_cast<std::size_t>(e)]);
        // Both columns hold the same depth here because the stored top equals the found one.
        summary += Line(kSummaryFormat, names[static_cast<std::size_t>(e)].c_str(), static_cast<double>(expected),
                        static_cast<double>(expected));
    }
    EXPECT_EQ(f.CurrentLayerIndex, 7);
    EXPECT_EQ(File("sddb.dat"), summary);

    // The exact copy: Pearson 1 and the three distances 0 on every curve, at the layer's depth.
    const std::array<double, 4> bests{1.0, 0.0, 0.0, 0.0};  // Pearson, DTGm, DS, SYTD
    const std::array<const char*, 4> files{"Pearson.dat", "DTGm.dat", "DS.dat", "SYTD.dat"};
    for (std::size_t m = 0; m < files.size(); ++m) {
        std::string expected = Header("S11");  // the name at the layer index the run started from
        for (int e = 0; e < 7; ++e) {
            // One best value serves all six curves, since the new well repeats the old signal
            // exactly on each of them.
            const double d = ShiftedPair::Expected(tops[static_cast<std::size_t>(e)]), b = bests[m];
            expected += Line(kRowFormat, d, b, d, b, d, b, d, b, d, b, d, b, d);
        }
        EXPECT_EQ(File(files[m]), expected) << files[m];
    }
    EXPECT_EQ(pair.Texts("PaintBox2").back(), kEndText);
}

TEST_F(SmallLayerCommand, ProgressRowsOnBothPanesAndTheLastLayerNote) {
    // 2700 rows reach 1134.95 m. The 57 gaps run from 1.5 to 2.3 m and add up to 107.4 m, so the
    // deepest boundary, at 1117.4 m, still lies inside the old log.
    ShiftedPair pair(2700);
    std::vector<std::string> names;
    std::vector<float> gaps;
    for (int i = 0; i < 58; ++i) names.push_back("L" + std::to_string(i));
    for (int i = 0; i < 57; ++i) gaps.push_back(1.5f + 0.1f * static_cast<float>(i % 9) + 0.01f * 0);
    pair.SetLayers(names, TopsFrom(1010.0f, gaps));
    pair.f.N14Click();
    ASSERT_EQ(pair.f.ResultCount, 57);

    // Entry 55 is the last row of PaintBox2, entry 56 the first of PaintBox4.
    const auto names2 = pair.TextsAt("PaintBox2", 80), names4 = pair.TextsAt("PaintBox4", 80);
    // Rows are 12 pixels apart: entry 55 is at 12 * 55 = 660, and entry 56 starts again at 0 on
    // the other pane.
    EXPECT_EQ(names2.back(), (std::pair<int, std::string>{660, "L55"}));
    EXPECT_EQ(names4.front(), (std::pair<int, std::string>{0, "L56"}));

    const auto at230 = pair.TextsAt("PaintBox2", 230);
    // The recording keeps the texts of the whole run, so the same progress text is counted once
    // for each entry. The blanks in it leave room for the running number, drawn separately at x
    // 306.
    EXPECT_EQ(std::count(at230.begin(), at230.end(), std::pair<int, std::string>{384, "正在处理第            个小层;"}), 57);
    // The 434 here is the x of the total; in the notes checked further down, 434 is the y.
    const auto counts = pair.TextsAt("PaintBox2", 306), totals = pair.TextsAt("PaintBox2", 434);
    ASSERT_EQ(counts.size(), 57u);
    EXPECT_EQ(counts.front(), (std::pair<int, std::string>{384, "1"}));
    EXPECT_EQ(counts.back(), (std::pair<int, std::string>{384, "57"}));
    EXPECT_EQ(totals.back(), (std::pair<int, std::string>{384, "57"}));
    const auto at400 = pair.TextsAt("PaintBox2", 400);
    EXPECT_EQ(at400.back(), (std::pair<int, std::string>{384, "共计           个小层!"}));
    // The last-layer note once, with the 57th entry, then the end text.
    const std::pair<int, std::string> last{434, "正在处理最后一个小层,请稍后"};
    EXPECT_EQ(std::count(at230.begin(), at230.end(), last), 1);
    // Stops the test before size() - 2 can wrap around on an unsigned size.
    ASSERT_GE(at230.size(), 2u);
    // The end text is drawn at the same position as the last-layer note, so the order of the calls
    // decides which one comes last.
    EXPECT_EQ(at230[at230.size() - 2], last);
    EXPECT_EQ(at230.back(), (std::pair<int, std::string>{434, kEndText}));
}

TEST_F(SmallLayerCommand, LayerWithoutAWindowIsLostAndTheNextOneFoundBelowIt) {
    ShiftedPair pair(800);
    const std::vector<std::string> names{"S11", "S12", "S13", "S14", "S15", "S16"};
    std::vector<float> tops = TopsFrom(1010.0f, {2.1f, 3.4f, 1.8f, 4.2f, 2.6f});
    // 1017.30 becomes 1017.32, while the rows lie at 1017.30 and 1017.35.
    tops[3] += 0.02f;  // between two rows: no window starts there
    pair.SetLayers(names, tops);
    drives.Host("d/x");
    pair.f.N14Click();

    TForm1Data& f = pair.f;
    // Index 4 belongs to entry 3, S14; -1 marks a lost layer. The next layer is still expected at
    // its own place, 1021.5 + 7.4 = 1028.9.
    EXPECT_EQ(f.ResultNewDepths[4], -1.0f);
    EXPECT_NEAR(f.ResultNewDepths[5], ShiftedPair::Expected(tops[4]), 0.001f);
    // The lost row: the cleared label, then the lost text; the retry wrote an empty list.
    const auto at118 = pair.TextsAt("PaintBox2", 118);
    // y 36 is the row of entry 3, 12 * 3.
    const std::vector<std::pair<int, std::string>> lost{{36, "新老井最佳匹配深度=" + std::string(13, ' ')},
                                                        {36, "新老井最佳匹配深度=    此处层位可能断失 "}};
    ASSERT_GE(at118.size(), 2u);
    // Other rows draw at x 118 as well, so the pair is looked for anywhere in the list, but the
    // two texts must be adjacent and in this order.
    auto it = std::search(at118.begin(), at118.end(), lost.begin(), lost.end());
    EXPECT_NE(it, at118.end());
    EXPECT_EQ(File("001.txt"), "");
    // 1017.32 + 7.40 = 1024.72, which Expected rounds to 1024.7: the stored top is written even
    // though the layer was not found.
    const double stored = ShiftedPair::Expected(tops[3]);
    EXPECT_NE(File("sddb.dat").find(Line(kSummaryFormat, "S14", stored, -1.0)), std::string::npos);
    // Not scanned: no measure has a best.
    EXPECT_NE(File("DS.dat").find(Line(kRowFormat, stored, 0.0, -1.0, 0.0, -1.0, 0.0, -1.0, 0.0, -1.0, 0.0, -1.0, 0.0, -1.0)),
              std::string::npos);
}

TEST_F(SmallLayerCommand, NextLayerOnlyWhileTheNewWellReachesThreeMetresBelowTheLast) {
    struct Case {
        const char* name;
        float validBottom;  // the first layer is found at 1017.4 m
        int entries;
    };
    // The limit is 1017.4 + 3 = 1020.4 m; each case lies 0.05 m to one side of it, so float
    // rounding does not decide the result.
    const Case cases[] = {
        {"valid bottom 3.05 m below: the next layer runs", 1020.45f, 2},
        {"valid bottom 2.95 m below: no further layer", 1020.35f, 1},
    };
    for (const auto& c : cases) {
        ShiftedPair pair(800);
        pair.SetLayers({"S11", "S12", "S13"}, {1010.0f, 1012.1f, 1015.5f});
        // Overrides the bottom set by the constructor. The log rows stay, so only this limit
        // differs between the cases.
        pair.f.NewValidBottom = c.validBottom;
        pair.f.N14Click();
        EXPECT_EQ(pair.f.ResultCount, c.entries) << c.name;
        EXPECT_NEAR(pair.f.ResultNewDepths[1], 1017.4f, 0.001f) << c.name;
    }
}

TEST_F(SmallLayerCommand, OnlyTopsDeeperThan20MetresAreListed) {
    struct Case {
        float top;  // of the first boundary, above the well's log
        int entries;
    };
    // The comparison is strict: exactly 20.0 drops S0 and leaves S11 and S12, while 20.1 keeps it
    // as a third entry. S13 is only the base in both cases.
    for (const Case c : {Case{20.0f, 2}, Case{20.1f, 3}}) {
        ShiftedPair pair(800);
        pair.SetLayers({"S0", "S11", "S12", "S13"}, {c.top, 1010.0f, 1012.1f, 1015.5f});
        drives.Host("d/x");
        pair.f.N14Click();
        // S0 at 20.1 m lies far above the log's first row at 1000 m, yet it counts as an entry.
        EXPECT_EQ(pair.f.ResultCount, c.entries) << c.top;
        // S11 moves with the listing: index 0 when S0 is dropped, index 1 when it is kept.
        EXPECT_EQ(pair.f.ResultNames[static_cast<std::size_t>(c.entries - 2)], "S11") << c.top;
        // The first total drawn is already the final count, so listing is complete before the
        // first progress text.
        EXPECT_EQ(pair.TextsAt("PaintBox2", 434).front(), (std::pair<int, std::string>{384, std::to_string(c.entries)}))
            << c.top;
    }
}

TEST_F(SmallLayerCommand, LeastOldThicknessCountsOnlyGapsOver20Centimetres) {
    struct Case {
        std::vector<float> gaps;  // between the listed tops; the last boundary is not listed
        float least;
    };
    // In the first case the listed tops are 1010.0, 1010.1, 1012.2 and 1012.5: the 0.1 gap is
    // ignored and 0.3 is less than 2.1. In the second no gap qualifies and the value stays at
    // 9999.
    const Case cases[] = {
        {{0.1f, 2.1f, 0.3f, 3.0f}, 0.3f},
        {{0.1f, 0.1f, 5.0f}, 9999.0f},  // only the gaps of listed tops: 1010.2 to 1015.2 is the base
    };
    for (const auto& c : cases) {
        ShiftedPair pair(800);
        const std::vector<float> tops = TopsFrom(1010.0f, c.gaps);
        std::vector<std::string> names;
        for (std::size_t i = 0; i < tops.size(); ++i) names.push_back("S1" + std::to_string(i));
        pair.SetLayers(names, tops);
        pair.f.N14Click();
        // The tolerance is needed because the difference of two floats near 1010 is not exactly
        // 0.3.
        EXPECT_NEAR(pair.f.LayerCorr.MinOldThickness, c.least, 1e-3f) << c.least;
    }
}

TEST_F(SmallLayerCommand, WindowRowsFollowTheRoundingOfTheTop) {
    struct Case {
        float top;
        int rows;  // n + 1
    };
    // Curves, row counts and the 2.1 m thickness are the same in both cases; only the depth values
    // differ, and with them the window by one row.
    for (const Case c : {Case{300.0f, 112}, Case{250.0f, 113}}) {
        ShiftedPair pair(800);
        // Both wells moved up to start 10 m above the top.
        const float start = c.top - 10.0f;
        // Only the depth column changes, so the 148-row shift between the signals holds: the top
        // is old row 200 and its match is new row 348, 7.40 m deeper.
        for (int r = 0; r < pair.f.OldSampleCount; ++r) pair.f.OldLogTable[r][0] = start + 0.05f * static_cast<float>(r);
        for (int r = 0; r < pair.f.NewSampleCount; ++r)
            pair.f.NewLogTable[r][0] = pair.f.NewLogCopy[r][0] = start + 0.05f * static_cast<float>(r);
        // The constructor's bottom belongs to the 1000 m scale and must follow the new depths: for
        // the 300 m case it becomes 340.35 m.
        pair.f.NewValidBottom = pair.f.NewLogTable[pair.f.NewSampleCount - 1][0];
        pair.SetLayers({"S11", "S12"}, {c.top, c.top + 2.1f});
        pair.f.N14Click();
        ASSERT_EQ(pair.f.ResultCount, 1);
        EXPECT_NEAR(pair.f.ResultNewDepths[1], c.top + kShift, 0.001f) << c.top;
        EXPECT_EQ(pair.f.WindowRowCount, c.rows) << c.top;
    }
}

TEST_F(SmallLayerCommand, OneBoundaryProcessesNothingButWritesTheHeaders) {
    ShiftedPair pair(800);
    // A single boundary can only be a base, so there is no layer to process, but its name still
    // heads the measure files.
    pair.SetLayers({"S11"}, {1010.0f});
    drives.Host("d/x");
    pair.f.N14Click();
    EXPECT_EQ(pair.f.ResultCount, 0);
    EXPECT_EQ(File("sddb.dat"), "");
    EXPECT_EQ(File("SYTD.dat"), Header("S11"));
    EXPECT_EQ(pair.Texts("PaintBox2").back(), kEndText);
}

TEST_F(SmallLayerCommand, AtMost499LayersAreListed) {
    // The explicit 300 rows replace the default length and end the new well at 1014.95 m, while
    // the boundaries run from 1005.0 to 1064.9 m.
    ShiftedPair pair(1500, 300);  // a short new well: quick scans, most layers lost
    std::vector<std::string> names;
    std::vector<float> tops;
    for (int i = 0; i < 600; ++i) {
        names.push_back("L" + std::to_string(i));
        tops.push_back(static_cast<float>(rtl::RoundByFormat(1005.0 + 0.1 * i, 1)));
    }
    pair.SetLayers(names, tops);
    pair.f.N14Click();
    EXPECT_EQ(pair.f.ResultCount, 499);
    const auto at230 = pair.TextsAt("PaintBox2", 230);
    EXPECT_EQ(pair.TextsAt("PaintBox2", 434).back(), (std::pair<int, std::string>{384, "499"}));
    // The note follows the capped total, so it comes with the 499th entry although 600 boundaries
    // were given.
    EXPECT_EQ(std::count(at230.begin(), at230.end(), std::pair<int, std::string>{434, "正在处理最后一个小层,请稍后"}), 1);
    EXPECT_EQ(at230.back(), (std::pair<int, std::string>{434, "全部处理完成(只处理前499个小层)请核查"}));
}

TEST_F(SmallLayerCommand, TheHiddenMenuItemRunsTheCommand) {
    ShiftedPair pair(800);
    pair.SetLayers({"S11", "S12", "S13"}, {1010.0f, 1012.1f, 1015.5f});
    // Binding has to come before the click on the item; the other tests call N14Click directly and
    // do not need it. Being hidden does not stop Click from running the command.
    BindLayerCorrelationCommands(pair.f);
    EXPECT_FALSE(pair.f.N14->Visible());
    pair.f.N14->Click();
    EXPECT_EQ(pair.f.ResultCount, 2);
}

TEST_F(SmallLayerCommand, MissingInputIsNamedAndNoFileIsTouched) {
    struct Case {
        bool layers, newWell;
        const char* note;
    };
    for (const Case c : {Case{false, true, "未加载老井分层,未处理任何小层"}, Case{true, false, "未加载新井,未处理任何小层"},
                         Case{false, false, "未加载老井分层和新井,未处理任何小层"}}) {
        ShiftedPair pair(800);
        if (c.layers) pair.SetLayers({"S11", "S12", "S13"}, {1010.0f, 1012.0f, 1014.0f});
        // A bottom of 0 is what counts as no new well: the log rows and sample count are still
        // filled in.
        if (!c.newWell) pair.f.NewValidBottom = 0;
        drives.Host("d/x");
        pair.f.N14Click();
        // The whole text list is compared, so a progress or end text beside the note would fail
        // the test.
        EXPECT_EQ(pair.Texts("PaintBox2"), std::vector<std::string>{c.note});
        // The folder for D: was created before the run, so its absence cannot be the reason that
        // no file appears.
        for (const char* file : {"sddb.dat", "Pearson.dat", "DTGm.dat", "DS.dat", "SYTD.dat"}) EXPECT_FALSE(Exists(file)) << file;
    }
}

}  // namespace
}  // namespace layercorr::testing
