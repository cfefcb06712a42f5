#pragma once
// The sample field's connectivity inputs: the unit detail table (daa074 layout) built from the
// model's sand bodies, a well-pair workbook naming each well of the middle row with the wells
// around it, and an empty workbook to receive the connectivity blocks.

#include <string>
#include <vector>

#include "field/model.h"

namespace field {

inline constexpr const char* kDetailTablePath = "D:\\Brindel\\daa074.DBF";
inline constexpr const char* kConnectivityPairWorkbook = "D:\\Brindel\\连通井组.xlsx";
inline constexpr const char* kConnectivityWorkbook = "D:\\Brindel\\连通性.xlsx";
// A planned well the pair workbook names but the detail table does not hold.
inline constexpr const char* kUndrilledWell = "N8-6-23";

// One record of the detail table: thicknesses and depths in m.
struct DetailRecord {
    std::string jh, yczmc, dymc, dynscxh, wx;
    double elsyds = 0, elsyhd = 0, yxhd = 0;
};

// Wells in the order of their names, JH in upper case; for each unit but the markers, top to
// bottom: a unit without sand one record with zero thicknesses ("泥岩"); a sand body of 3 m or
// more split into two or three sub-layers numbered from 1, a thinner one whole (no sub-layer
// number); a part of 1.6 m or more now and then continued on a record of its own (group, unit
// and sub-layer empty). Elsyds is the part's top, Elsyhd its thickness (0.1 m), Yxhd the share
// above the oil-water contact, Wx the microfacies by thickness.
std::vector<DetailRecord> DetailTableRecords(const Field& field);

// Writes the records as a dBASE table at `path` (Windows or host), replacing a file there:
// Jh C(16), Yczmc C(8), Dymc C(8), Bz C(8), Dynscxh C(4), Yx C(8), Elsyds N(10,2), Elsyhd
// N(8,2), Ylsyds N(10,2), Wx C(20), Yxhd N(8,2).
void WriteDetailTable(const std::vector<DetailRecord>& records, const std::string& path);

// The pair workbook's rows below its heading: a well of the middle row west to east in column A,
// the wells north, south, west and east of it from column D on (the second row's list also
// names kUndrilledWell after its first well).
std::vector<std::vector<std::string>> ConnectivityPairRows(const Field& field);

// Writes the detail table and both workbooks (the empty one with an active sheet "连通性" and a
// sheet "说明" holding one line), replacing files of the same name; returns the host paths
// written. Throws std::runtime_error when a file cannot be made.
std::vector<std::string> WriteConnectivityFiles(const Field& field);

}  // namespace field
