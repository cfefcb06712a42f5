// Fault identification on pair states held in memory: which reports are written, their bytes
// (GBK, CRLF, the printf formats) and their names.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "multiwell/fault_fixtures.h"
#include "multiwell/faults/fault_identification.h"
#include "multiwell/faults/fault_report_file.h"
#include "platform/core/rtl/datetime.h"
#include "platform/core/rtl/gbk.h"
#include "platform/core/rtl/strings.h"

namespace {

namespace fs = std::filesystem;

// A unit has no base of its own: a report takes the top of the next unit of the same well, so S13
// at 1118 above S14 at 1125 is 7.0 thick.
struct TUnit {
    std::string label;
    float top;
};
using TUnits = std::vector<TUnit>;

using faulttest::FileText;

// Slot loads one well into the form's pair arrays, Pair loads two and runs the identification, and
// the reports are then read back from the folder as raw bytes.
class FaultReports : public faulttest::FaultCommands {
protected:
    // The clock set by a test is process-wide state, so it is released here, even after a failed
    // assertion, before the base fixture goes down.
    void TearDown() override {
        rtl::SetClockForTests(std::nullopt);
        FaultCommands::TearDown();
    }
    // Fills the working arrays and their copies alike from index 0. Entries past the given units
    // keep what they held before.
    void Slot(int k, const std::string& name, const TUnits& units) {
        form6->PairWellNames[k] = name;
        for (std::size_t i = 0; i < units.size(); ++i) {
            form6->PairUnitNames[k][i] = form6->PairUnitNamesCopy[k][i] = units[i].label;
            form6->PairUnitTops[k][i] = form6->PairUnitTopsCopy[k][i] = units[i].top;
        }
    }
    void Pair(const TUnits& a, const TUnits& b, const std::string& nameA = "n8-1-21",
              const std::string& nameB = "n8-1-22") {
        // Without this, a shorter list would be followed by the labels of the pair before it. The
        // tops are not cleared, so stale depths can stand behind the last unit.
        for (auto& slot : form6->PairUnitNames) slot.fill("");
        Slot(1, nameA, a);
        Slot(2, nameB, b);
        form6->PairWellCount = 2;
        form6->IdentifyFaults();
    }
    fs::path Folder() const { return ReportFolder(); }
    std::string Report(const std::string& name) const { return RawReport(name); }
};

// The fault depth in the lacking well is the top of the last common unit plus the distance
// measured in the other well: 1010 + (1118 - 1110) = 1018, printed after a line one metre higher,
// 1017. A single missing unit whose estimate passes the next top moves to the midpoint: 1010 + 20
// = 1030 lies below 1020, so (1010 + 1020) / 2 = 1015. A run of several units keeps its estimate.
TEST_F(FaultReports, PairsWriteTheReportsOfTheWellsThatLackUnits) {
    const struct {
        const char* what;
        TUnits a, b;
        std::string reportOfA, reportOfB;  // "" for no file
    } cases[] = {
        {"the same units", {{"S11", 1000}, {"S12", 1010}}, {{"S11", 1100}, {"S12", 1110}}, "", ""},
        {"one unit of B between common units",
         {{"S11", 1000}, {"S12", 1010}, {"S14", 1030}},
         {{"S11", 1100}, {"S12", 1110}, {"S13", 1118}, {"S14", 1125}},
         "1\n1017.0\n1018.0\n1018.0米\n南8-1-22井\n1118.0 - 1125.0米\n萨Ⅰ3顶 - 萨Ⅰ3底\n 7.0米\n", ""},
        {"three units in a row, the estimate kept above the next top",
         {{"S11", 1000}, {"S12", 1010}, {"S16", 1012}},
         {{"S11", 1100}, {"S12", 1110}, {"S13", 1115}, {"S14", 1120.5}, {"S15", 1126}, {"S16", 1131}},
         "1\n1014.0\n1015.0\n1015.0米\n南8-1-22井\n1115.0 - 1126.0米\n萨Ⅰ3顶 - 萨Ⅰ5顶\n11.0米\n", ""},
        {"two gaps, in B's order",
         {{"S11", 1000}, {"S12", 1010}, {"S14", 1030}, {"S16", 1050}},
         {{"S11", 1100}, {"S12", 1110}, {"S13", 1120}, {"S14", 1130}, {"S15", 1140}, {"S16", 1150}},
         "2\n1019.0\n1020.0\n1020.0米\n南8-1-22井\n1120.0 - 1130.0米\n萨Ⅰ3顶 - 萨Ⅰ3底\n10.0米\n"
         "1039.0\n1040.0\n1040.0米\n南8-1-22井\n1140.0 - 1150.0米\n萨Ⅰ5顶 - 萨Ⅰ5底\n10.0米\n",
         ""},
        {"A reaches deeper: its tail is no fault",
         {{"S11", 1000}, {"S12", 1010}, {"S13", 1020}, {"S14", 1030}}, {{"S11", 1100}, {"S12", 1110}}, "", ""},
        {"missing both ways; a single estimate past the next top takes the midpoint",
         {{"S11", 1000}, {"S12", 1010}, {"S13", 1020}, {"S15", 1025}},
         {{"S11", 1100}, {"S12", 1110}, {"S14", 1130}, {"S15", 1137}},
         "1\n1014.0\n1015.0\n1015.0米\n南8-1-22井\n1130.0 - 1137.0米\n萨Ⅰ4顶 - 萨Ⅰ4底\n 7.0米\n",
         "1\n1119.0\n1120.0\n1120.0米\n南8-1-21井\n1020.0 - 1025.0米\n萨Ⅰ3顶 - 萨Ⅰ3底\n5.0米\n"},
        {"B's single point prints its thickness with %3.1f when it is the only file",
         {{"S11", 1000}, {"S12", 1010}, {"S13", 1015}, {"S14", 1020}},
         {{"S11", 1100}, {"S12", 1110}, {"S14", 1120}}, "",
         "1\n1114.0\n1115.0\n1115.0米\n南8-1-21井\n1015.0 - 1020.0米\n萨Ⅰ3顶 - 萨Ⅰ3底\n5.0米\n"},
        {"exact binary ties round as C does",
         {{"S11", 1000}, {"S12", 1010}, {"S14", 1030}},
         {{"S11", 1100}, {"S12", 1110}, {"S13", 1112.25}, {"S14", 1125.75}},
         "1\n1011.2\n1012.2\n1012.2米\n南8-1-22井\n1112.2 - 1125.8米\n萨Ⅰ3顶 - 萨Ⅰ3底\n13.5米\n", ""},
        {"a label twice in the other well: its first unit is the counterpart",
         {{"S11", 1000}, {"S12", 1010}, {"S12", 1011}, {"S14", 1030}},
         {{"S11", 1100}, {"S12", 1110}, {"S13", 1120}, {"S14", 1130}},
         "1\n1009.5\n1010.5\n1010.5米\n南8-1-22井\n1120.0 - 1130.0米\n萨Ⅰ3顶 - 萨Ⅰ3底\n10.0米\n", ""},
        {"units above the first common unit are left out",
         {{"S12", 1010}, {"S14", 1030}},
         {{"S11", 1100}, {"S12", 1110}, {"S13", 1120}, {"S14", 1130}},
         "1\n1019.0\n1020.0\n1020.0米\n南8-1-22井\n1120.0 - 1130.0米\n萨Ⅰ3顶 - 萨Ⅰ3底\n10.0米\n", ""},
        {"no common unit: every unit is tail", {{"S11", 1000}, {"S12", 1010}}, {{"P11", 1100}, {"P12", 1110}}, "", ""},
        {"a well without units", {}, {{"S11", 1100}, {"S12", 1110}, {"S13", 1120}}, "", ""},
        {"a run down to the last unit is tail",
         {{"S11", 1000}, {"S12", 1010}}, {{"S11", 1100}, {"S12", 1110}, {"S13", 1120}, {"S14", 1130}}, "", ""},
    };
    for (const auto& c : cases) {
        // Reports of the case before would otherwise be listed again, and a case that expects no
        // file would fail.
        fs::remove_all(Folder());
        Pair(c.a, c.b);
        std::vector<std::string> expected;
        if (!c.reportOfA.empty()) expected.push_back("n8-1-21.txt");
        if (!c.reportOfB.empty()) expected.push_back("n8-1-22.txt");
        // Stops the test on a wrong set of files, before a report that may not exist is read.
        ASSERT_EQ(Reports(), expected) << c.what;
        if (!c.reportOfA.empty()) EXPECT_EQ(Report("n8-1-21.txt"), FileText(c.reportOfA)) << c.what;
        // The second well's report prints the thickness unpadded, 5.0米, where the first well's
        // pads it to four characters, " 7.0米".
        if (!c.reportOfB.empty()) EXPECT_EQ(Report("n8-1-22.txt"), FileText(c.reportOfB)) << c.what;
    }
    EXPECT_TRUE(dialogs.MessageBoxes().empty());
}

TEST_F(FaultReports, TheFileIsGbkWithCrLf) {
    Pair({{"S11", 1000}, {"S12", 1010}, {"S14", 1030}}, {{"S11", 1100}, {"S12", 1110}, {"S13", 1118}, {"S14", 1125}});
    const std::string bytes = Report("n8-1-21.txt");
    // The 25 bytes are 3 for the count line, 8 for each of the next two lines with their CRLF, and
    // 6 for the depth before its unit.
    EXPECT_EQ(bytes.substr(0, 25), "1\r\n1017.0\r\n1018.0\r\n1018.0");
    EXPECT_EQ(bytes.substr(25, 4), "\xC3\xD7\r\n");                   // 米
    // The literal is split because a hex escape takes in every hex digit that follows: unsplit,
    // the 8 of the well name would become part of \xCF.
    EXPECT_EQ(bytes.substr(29, 10), "\xC4\xCF" "8-1-22\xBE\xAE");      // 南 … 井
}

// U202 lies past the limit but above the common units U203 and U204, so it would count as a gap,
// not as tail, if all 205 units were compared. The report must therefore hold one point, U100.
TEST_F(FaultReports, OnlyTheFirst200UnitsTakePart) {
    TUnits b;
    // Adding 1000 and cutting the first digit pads the number to three places: 7 gives U007.
    for (int i = 0; i < 205; ++i) b.push_back({"U" + std::to_string(1000 + i).substr(1), 1000.0f + i});
    TUnits a;
    for (const TUnit& u : b)
        if (u.label != "U100" && u.label != "U202") a.push_back(u);
    Pair(a, b);
    ASSERT_EQ(Reports(), std::vector<std::string>{"n8-1-21.txt"});
    EXPECT_EQ(Report("n8-1-21.txt"),
              FileText("1\n1099.0\n1100.0\n1100.0米\n南8-1-22井\n1100.0 - 1101.0米\nU100顶 - U100底\n 1.0米\n"));
}

// The next top of the report's well is used only when that well has the unit.
TEST_F(FaultReports, ASinglePointAtTheLastCounterpartKeepsItsEstimate) {
    // The first well has three units, so index 3 is just past its last one, S12. Were this depth
    // taken as the next top, the estimate of 1020 would pass 1015 and the report would give the
    // midpoint 1012.5.
    form6->PairUnitTops[1][3] = 1015;  // left by an earlier pair
    Pair({{"S11", 1000}, {"S14", 1005}, {"S12", 1010}}, {{"S11", 1100}, {"S12", 1110}, {"S13", 1120}, {"S14", 1130}});
    EXPECT_EQ(Report("n8-1-21.txt"),
              FileText("1\n1019.0\n1020.0\n1020.0米\n南8-1-22井\n1120.0 - 1130.0米\n萨Ⅰ3顶 - 萨Ⅰ3底\n10.0米\n"));
}

TEST_F(FaultReports, FewerThanTwoWellsWriteNothing) {
    Slot(1, "n8-1-21", {{"S11", 1000}, {"S12", 1010}, {"S14", 1030}});
    Slot(2, "n8-1-22", {{"S11", 1100}, {"S12", 1110}, {"S13", 1118}, {"S14", 1125}});
    // Both slots hold a pair that does give a report when the count is 2, so the count alone keeps
    // the folder empty.
    form6->PairWellCount = 1;
    form6->IdentifyFaults();
    EXPECT_TRUE(Reports().empty());
}

// Each well lacks one unit of the other, S14 in kA and S13 in kB, between common units. One run
// therefore writes a report for both wells, which the naming tests rely on.
const TUnits kA = {{"S11", 1000}, {"S12", 1010}, {"S13", 1020}, {"S15", 1025}};
const TUnits kB = {{"S11", 1100}, {"S12", 1110}, {"S14", 1130}, {"S15", 1137}};

// The three buttons name a report by its well, by its well and then the other one, or by its well
// and the time. Only a final .la is dropped from a well name, so w.2.la gives w.2. In the time,
// minutes and seconds are padded to two digits, but month, day and hour are not.
TEST_F(FaultReports, NamingModes) {
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 0;
    local.tm_mday = 5;
    local.tm_hour = 9;
    local.tm_min = 5;
    local.tm_sec = 3;
    // Leaves daylight saving to mktime, so the local time comes out as 9:05:03 whatever the time
    // zone of the machine.
    local.tm_isdst = -1;
    rtl::SetClockForTests(std::chrono::system_clock::from_time_t(std::mktime(&local)));
    const struct {
        ui::TRadioButton* button;
        std::string nameA, nameB;
        std::vector<std::string> files;
    } cases[] = {
        {form6->RadioButton1, "n8-1-21", "n8-1-22", {"n8-1-21.txt", "n8-1-22.txt"}},
        {form6->RadioButton2, "n8-1-21", "n8-1-22", {"n8-1-21 - n8-1-22.txt", "n8-1-22 - n8-1-21.txt"}},
        {form6->RadioButton3, "n8-1-21", "n8-1-22", {"n8-1-21 - 2024-1-5 9'05'03.txt", "n8-1-22 - 2024-1-5 9'05'03.txt"}},
        {form6->RadioButton2, "n8-1-21.la", "w.2.la", {"n8-1-21 - w.2.txt", "w.2 - n8-1-21.txt"}},
        {form6->RadioButton1, "n8-1-21.la", "n8-1-22", {"n8-1-21.txt", "n8-1-22.txt"}},
    };
    for (const auto& c : cases) {
        fs::remove_all(Folder());
        c.button->SetChecked(true);
        Pair(kA, kB, c.nameA, c.nameB);
        EXPECT_EQ(Reports(), c.files) << c.nameA << " / " << c.nameB;
    }
    // The "井" line names the other well in full.
    EXPECT_NE(Report("n8-1-22.txt").find(rtl::Utf8ToGbk("南8-1-21.la井")), std::string::npos);
    // The last case checked RadioButton1, so the mode must have followed the button back to 1.
    EXPECT_EQ(form6->FaultFileNameMode, 1);
}

// With names made of the well alone, the second pair overwrites n8-1-21.txt, which must then name
// n8-1-23 as the other well.
TEST_F(FaultReports, ModeOneReplacesAReportOfTheSameWell) {
    Pair(kA, kB, "n8-1-21", "n8-1-22");
    Pair(kA, {{"S11", 1100}, {"S12", 1110}, {"S14", 1130}, {"S15", 1137}}, "n8-1-21", "n8-1-23");
    EXPECT_EQ(Reports(), (std::vector<std::string>{"n8-1-21.txt", "n8-1-22.txt", "n8-1-23.txt"}));
    EXPECT_NE(Report("n8-1-21.txt").find(rtl::Utf8ToGbk("南8-1-23井")), std::string::npos);
    form6->RadioButton2->SetChecked(true);
    Pair(kA, kB, "n8-1-21", "n8-1-22");
    Pair(kA, kB, "n8-1-21", "n8-1-23");
    // The three files of the first mode stay, and two pairs named by both wells add two files
    // each: 3 + 4 = 7.
    EXPECT_EQ(Reports().size(), 7u);
}

TEST_F(FaultReports, AReportThatCannotBeWrittenIsNamed) {
    // The slash turns the file name into a path through a folder that does not exist. That report
    // fails, while the other well's is still written.
    Pair(kA, kB, "n8/1-21", "n8-1-22");
    EXPECT_EQ(Reports(), std::vector<std::string>{"n8-1-22.txt"});
    ASSERT_EQ(dialogs.MessageBoxes().size(), 1u);
    EXPECT_EQ(dialogs.MessageBoxes()[0].Text, "无法写入断层报告：D:\\Quarlow\\断层识别\\n8/1-21.txt");

    fs::remove_all(Folder());
    // A plain file in the folder's place makes both reports of the pair fail, which adds two
    // messages to the one already counted.
    testsupport::WriteBytes(Folder(), "not a folder");
    Pair(kA, kB);
    EXPECT_EQ(dialogs.MessageBoxes().size(), 3u);
}

TEST(FaultComparison, PointsOfTheComparison) {
    const multiwell::TFaultWellUnits a{{"S11", "S12", "S16"}, {1000, 1010, 1012}};
    const multiwell::TFaultWellUnits b{{"S11", "S12", "S13", "S14", "S15", "S16"}, {1100, 1110, 1115, 1120.5f, 1126, 1131}};
    const multiwell::TFaultComparison found = multiwell::IdentifyFaults(a, b);
    ASSERT_EQ(found.reportOfA.size(), 1u);
    // Points of the first well's report index the units of the other well from zero: 2 to 4 are
    // S13 to S15 of b, which a lacks.
    EXPECT_EQ(found.reportOfA[0].first, 2);
    EXPECT_EQ(found.reportOfA[0].last, 4);
    EXPECT_FALSE(found.reportOfA[0].Single());
    EXPECT_TRUE(found.reportOfB.empty());
}

}  // namespace
