// The hand-over to the neighbour-well unit picking runs only for a unit table path longer than
// five bytes in GBK, the bytes the path has in a file, not its characters or UTF-8 bytes.
#include <gtest/gtest.h>

#include <string>

#include "app/main_window.h"
#include "layercorr/layer_correlation.h"
#include "platform/core/rtl/exceptions.h"
#include "platform/core/rtl/gbk.h"
#include "support/temp_drives.h"

namespace {

TEST(HandOverTablePath, LongerThanFiveGbkBytes) {
    const std::string biao = rtl::GbkToUtf8("\xB1\xED");  // 表, two bytes in GBK, three in UTF-8
    const struct {
        std::string path;
        bool picks;
    } cases[] = {
        {"D:\\ab", false},       // five bytes
        {"D:\\abc", true},       // six
        {"D:\\" + biao, false},  // four characters, five bytes
        {"D:\\" + biao + "a", true},  // five characters, six bytes
    };
    testsupport::TempDrives drives;
    ui::headless::ScriptedDialogs dialogs;
    testapp::MainWindow window;
    TForm1Data& f = *window.form;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        f.NeighbourPicking.Daa073Path.clear();
        f.UnitTablePath = c.path;
        // The picking takes the unit table's path first; without wells to load it may then end
        // with an error, which does not matter here.
        if (c.picks) {
            try {
                HandOverToUnitPicking(f);
            } catch (const rtl::Exception&) {
            }
        } else {
            EXPECT_NO_THROW(HandOverToUnitPicking(f));
        }
        EXPECT_EQ(f.NeighbourPicking.Daa073Path, c.picks ? c.path : "");
    }
}

}  // namespace
