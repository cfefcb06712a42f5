#pragma once
// Unit detail tables (daa074 layout) for the connectivity tests, written byte by byte.

#include <string>
#include <vector>

#include "support/dbf_bytes.h"

namespace testsupport {

// One record: Jh, Yczmc, Dymc, Dynscxh, Wx as file text, Elsyds, Elsyhd, Yxhd as number text
// ("" for a blank number).
struct DetailTableRecord {
    std::string jh, yczmc, dymc, dynscxh, wx, elsyds, elsyhd, yxhd;
};

// Jh C(16), Yczmc C(8), Dymc C(8), Bz C(8), Dynscxh C(4), Yx C(8), Elsyds N(8,2), Elsyhd N(8,2),
// Ylsyds N(8,2), Wx C(16), Yxhd N(8,2); Bz, Yx and Ylsyds blank.
inline DbfSpec DetailTableSpec(const std::vector<DetailTableRecord>& records) {
    DbfSpec spec;
    spec.columns = {{"Jh", 'C', 16},       {"Yczmc", 'C', 8},     {"Dymc", 'C', 8},     {"Bz", 'C', 8},
                    {"Dynscxh", 'C', 4},   {"Yx", 'C', 8},        {"Elsyds", 'N', 8, 2}, {"Elsyhd", 'N', 8, 2},
                    {"Ylsyds", 'N', 8, 2}, {"Wx", 'C', 16},       {"Yxhd", 'N', 8, 2}};
    for (const DetailTableRecord& r : records)
        spec.records.push_back({{r.jh, r.yczmc, r.dymc, "", r.dynscxh, "", r.elsyds, r.elsyhd, "", r.wx, r.yxhd}});
    return spec;
}

}  // namespace testsupport
