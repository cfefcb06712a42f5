#pragma once
// The sample field's small-layer ("055") tables: one per well beside its LA file in the batch
// folder, named after the well ("N8-1-21.DBF"), so the layer windows the old-well load exports
// from it are named "N8-1-21S11.dat" and begin with the well's name.

#include <string>
#include <vector>

#include "field/logs.h"
#include "field/model.h"

namespace field {

// The table of a well: the batch folder, the well's name, ".DBF" (a Windows path).
std::string SmallLayerTablePath(const Well& well);

// A layer's top as the table holds it: the model top on the 0.1 m grid.
float SmallLayerTop(const Field& field, int well, int unit);

// One layer: a unit of the model present in the well, its values as a log analyst reads them
// from the log. Depths and thicknesses in m, porosity and saturations in %, permeability in mD,
// the formation coefficient in mD·m; all of them to 0.1 as the table stores them.
struct SmallLayerRecord {
    std::string name;          // 井号外: the unit's label, "S11", or the base's
    float top = 0;             // 小层界限外 and 顶部深度外
    float thickness = 0;       // 厚度外: to the next record's top; 0 for the base
    float sandTop = 0;         // 顶部深度: top of the sand body; 0 without one
    float sandThickness = 0;   // 砂岩厚度
    float payTop = 0;          // 有效厚度顶: the sand's top above the oil-water contact, else 0
    float pay = 0;             // 有效: the sand above the oil-water contact
    std::string kind;          // 类别: "1" pay sand, "2" water sand, "3" no sand
    int interbeds = 0;         // 夹层数: the sand bodies hold no interbeds
    int serial = 0;            // 解释序号: the sands numbered from 1 down the well, 0 for the rest
    float porosity = 0;        // 孔隙度: density porosity over the sand body
    std::string permClass;     // 渗透率特征: "H" 500 mD or more, "M" 50 or more, "L" below, "0" no sand
    float permeability = 0;    // 自渗透率: from the porosity
    float coefficient = 0;     // 自地层系数: permeability times pay
    float waterSaturation = 0; // 含水饱和度: Archie over the sand body
    float irreducible = 0;     // 束缚水饱和: the lowest of the sand's samples
    std::string flooded;       // 水淹解释结: "0", no layer is flooded
    std::string result;        // 电测解释结: "1" oil, "2" water, "3" dry
    std::string perforated;    // 射孔: "1" for the pay sands of 1 m or more, else "0"
    std::string added;         // 补孔: "0"
};

// The label of the last record, the base of the deepest unit ("G26底"). It names no unit, so
// the window the old-well load exports for the base goes into a folder of its own, where no
// search for a layer looks.
std::string SmallLayerBaseLabel(const Field& field);

// The well's layers top to bottom, then the base of the deepest unit (no thickness, no sand),
// the boundary that closes the last layer; a unit absent at the table's 0.1 m (a pinched-out
// one) has no record, so the tops rise strictly.
std::vector<SmallLayerRecord> SmallLayerRecords(const Field& field, int well, const WellLog& log);

// Writes every well's table (dBASE, the 21 fields of the small-layer layout), replacing a file
// there, and returns the host paths written. Throws std::runtime_error when the folder cannot be
// made; a table that cannot be written raises the table layer's error.
std::vector<std::string> WriteSmallLayerTables(const Field& field);

}  // namespace field
