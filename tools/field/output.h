#pragma once
// Writes the sample field where the system looks for it, under the drives root.

#include <string>
#include <vector>

#include "field/logs.h"
#include "field/model.h"
#include "la/la_writer.h"

namespace field {

// The batch folder holds "<WELL>.la", the neighbour folder "<well>.la" in lower case.
inline constexpr const char* kBatchCurveFolder = "D:\\Tessmark\\测井数据\\2018\\曲线\\";
inline constexpr const char* kNeighbourCurveFolder = "D:\\Tessmark\\曲线\\";

// The LA file of one well: the eleven curves at positions 1 to 11, zeros elsewhere and in the
// padding of the last record.
lawriter::LaFileContent LaContent(const Field& field, int well, const WellLog& log);

// True when the drives root is missing or holds nothing.
bool DrivesRootIsEmpty();

// Writes every well's LA file into both folders (replacing files of the same name) and returns
// the host paths written. Throws std::runtime_error when a folder or file cannot be made.
std::vector<std::string> WriteField(const Field& field);

}  // namespace field
