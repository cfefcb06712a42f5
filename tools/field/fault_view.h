#pragma once
// The sample field's files for the fault-correlation view: the picked wells' folder
// "D:\Quarlow\测井数据\测井数据\" with "<w>\<w>.la" for each well and the unit table
// "daa073.dbf", and a small-layer table "<w>.dbf" beside each LA file of the neighbour folder.

#include <string>
#include <vector>

#include "field/model.h"

namespace field {

inline constexpr const char* kPickedWellFolder = "D:\\Quarlow\\测井数据\\测井数据\\";

// Copies the wells' LA files, their unit table and their small-layer tables (written before)
// to where the view looks, and returns the host paths written. Throws std::runtime_error when a
// folder or file cannot be made.
std::vector<std::string> WriteFaultViewFiles(const Field& field);

}  // namespace field
