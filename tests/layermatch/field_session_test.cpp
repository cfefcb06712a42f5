// The matching methods end to end on the sample field: the old wells' small-layer loads fill the
// S11 folder, and each command searches the new well.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "field/output.h"
#include "field/s11_reference.h"
#include "field/small_layer_tables.h"
#include "layermatch/window_reader.h"
#include "platform/core/rtl/paths.h"
#include "session/field_session.h"
#include "support/temp_drives.h"
#include "tables/small_layer_tables.h"

namespace {

using layermatchfield::FieldSession;

constexpr const char* kBranch = "D:\\Tessmark\\测井数据及分层数据库\\小层数据库\\";

class MatchingOnTheSampleField : public testing::Test {
protected:
    testsupport::TempDrives drives;
    FieldSession session;
};

// Each old well's load writes a window of every record of its table, "<WELL><layer>.dat"; the
// S11 folder then holds the two wells' S11 windows beside the reference file, which is the
// first well's S11 window itself.
TEST_F(MatchingOnTheSampleField, OldWellLoadsFillTheS11Folder) {
    for (const char* name : layermatchfield::kOldWells) {
        SCOPED_TRACE(name);
        const auto table = tables::ReadSmallLayerTable(
            field::SmallLayerTablePath(session.Field().wells[session.Field().FindWell(name)]));
        for (int k = 0; k <= table->LastRow; ++k) {
            const std::string& layer = table->Rows.Records[k].Name();
            EXPECT_TRUE(std::filesystem::is_regular_file(
                rtl::HostPath(std::string(kBranch) + layer + "\\" + name + layer + ".dat")))
                << layer;
        }
    }
    const std::string folder = layermatch::kS11Folder;
    EXPECT_EQ(layermatch::S11FolderFiles(),
              (std::vector<std::string>{folder + "N8-1-21S11.dat", folder + "N8-1-22S11.dat", folder + "S11"}));
    EXPECT_EQ(std::string(field::kS11ReferenceWell), layermatchfield::kOldWells[0]);
    EXPECT_EQ(testsupport::ReadBytes(rtl::HostPath(folder + "N8-1-21S11.dat")),
              testsupport::ReadBytes(rtl::HostPath(layermatch::kS11ReferenceFile)));
    // The window exported last, N3Click's reference: the second well's base, in a folder of its own.
    EXPECT_EQ(session.LastExportedLayer(), field::SmallLayerBaseLabel(session.Field()));
    EXPECT_EQ(session.Form().LastWindowFilePath, std::string(kBranch) + session.LastExportedLayer() + "\\N8-1-22" +
                                                      session.LastExportedLayer() + ".dat");
}

// Every command runs on the loaded wells and draws its best depths, each one inside the new
// well's log (or 0 where none was found): six per curve for N3Click and N13Click.
TEST_F(MatchingOnTheSampleField, EachCommandDrawsBestDepthsInTheNewWell) {
    const TForm1Data& f = session.Form();
    const double first = f.NewLogTable[0][0], last = f.NewLogTable[f.NewSampleCount - 1][0];
    for (const layermatchfield::TCommand& c : layermatchfield::MatchingCommands()) {
        SCOPED_TRACE(c.Name);
        std::vector<layermatchfield::TDepthLine> lines;
        ASSERT_NO_THROW(lines = session.Run(c.Run, c.Prefixes));
        EXPECT_FALSE(lines.empty());
        for (const auto& line : lines)
            if (line.Text.find("符合总层数") == std::string::npos && line.Depth != 0) {
                EXPECT_GE(line.Depth, first - 0.05) << line.Text;
                EXPECT_LE(line.Depth, last + 0.05) << line.Text;
            }
        if (c.Name == std::string("N3Click") || c.Name == std::string("N13Click")) {
            EXPECT_EQ(lines.size(), 6u);
        }
    }
}

}  // namespace
