// Layer-code names, ranges and well display names.
#include <gtest/gtest.h>

#include "multiwell/faults/fault_layer_names.h"

namespace {

// A trailing a, b, c or d gives the position 顶, 中, 底 or 底, and a code without one of them reads as
// 顶. The range runs down to 底, from 顶 for a or no letter and from 中 for b, c and d: G31c is named
// 高Ⅲ1底 but ranges from 高Ⅲ1中 to 高Ⅲ1底. An empty code still yields the bare position.
TEST(LayerNames, CodesGiveTheirNameAndRange) {
    const struct {
        const char* code;
        const char* name;
        const char* range;
    } cases[] = {
        {"S23a", "萨Ⅱ3顶", "萨Ⅱ3顶 - 萨Ⅱ3底"},
        {"s23a", "萨Ⅱ3顶", "萨Ⅱ3顶 - 萨Ⅱ3底"},
        {"P12b", "葡Ⅰ2中", "葡Ⅰ2中 - 葡Ⅰ2底"},
        {"G31c", "高Ⅲ1底", "高Ⅲ1中 - 高Ⅲ1底"},
        {"G42d", "高Ⅳ2底", "高Ⅳ2中 - 高Ⅳ2底"},
        {"S11", "萨Ⅰ1顶", "萨Ⅰ1顶 - 萨Ⅰ1底"},
        {"P3", "葡Ⅲ顶", "葡Ⅲ顶 - 葡Ⅲ底"},
        {"S23A", "萨Ⅱ3A顶", "萨Ⅱ3A顶 - 萨Ⅱ3A底"},  // an upper-case letter is no position
        {"X12b", "X12中", "X12中 - X12底"},        // a group outside the table stays
        {"Sa2a", "S顶2顶", "S顶2顶 - S底2底"},      // the replacement reaches other letters
        {"g21c2d", "高Ⅱ1底2底", "高Ⅱ1中2中 - 高Ⅱ1底2底"},
        {"S4", "S4顶", "S4顶 - S4底"},
        {"G5a", "G5顶", "G5顶 - G5底"},
        {"", "顶", "顶 - 底"},
        {"S", "S顶", "S顶 - S底"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(multiwell::LayerCodeToName(c.code), c.name) << c.code;
        EXPECT_EQ(multiwell::LayerCodeToRange(c.code), c.range) << c.code;
    }
}

// Letters are replaced wherever they stand, n in either case, so bn-2-p11 becomes b南-2-P11 with
// its b kept.
TEST(LayerNames, WellNamesGetTheirDisplayForm) {
    const struct {
        const char* name;
        const char* display;
    } cases[] = {
        {"N8-1-p25", "南8-1-P25"},
        {"N7-2-SP31", "南7-2-斜P31"},
        {"N8-d3-f1", "南8-丁3-更1"},
        {"bn-2-p11", "b南-2-P11"},
        {"n8-3-23", "南8-3-23"},
        {"", ""},
        {"杏1-1", "杏1-1"},  // Chinese characters pass untouched
    };
    for (const auto& c : cases) EXPECT_EQ(multiwell::PrettifyWellName(c.name), c.display) << c.name;
}

}  // namespace
