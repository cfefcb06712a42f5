#pragma once
// The S11 reference file of the layer database: a copy of one well's S11 layer window, in the
// layer-window layout the small-layer export writes.

#include <string>

#include "field/logs.h"
#include "field/model.h"

namespace field {

inline constexpr const char* kS11ReferencePath = "D:\\Tessmark\\测井数据及分层数据库\\小层数据库\\S11\\S11";
inline constexpr const char* kS11ReferenceWell = "N8-1-21";

// The window text of a layer topped at `top` (on the 0.1 m grid): "%8.1f" top, then the n + 1
// rows from top - 2.8 m, n the rows of the 5.6 m span as the export counts them, each row
// depth, RMN, RLLD, DEN, HAC, MSFL, GR in "%8.2f".
std::string LayerWindowText(const WellLog& log, float top);
// The index of a curve in kCurveNames (std::logic_error when there is none).
int CurveIndex(const char* name);
// The well's S11 top on the 0.1 m grid, as its small-layer table holds it.
float S11WindowTop(const Field& field, int well);

// Writes the reference file from kS11ReferenceWell and returns its host path.
std::string WriteS11Reference(const Field& field);

}  // namespace field
