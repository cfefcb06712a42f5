#pragma once
// The rows a unit table read leaves: one well's block and the old well's save list.

#include <array>
#include <string>

// One well's block of a unit table, entry k the block's k-th record.
struct TUnitTableBlock {
    static constexpr int Capacity = 300;
    std::array<int, Capacity> Xh{};
    std::array<std::string, Capacity> Jh;
    std::array<std::string, Capacity> Yczmc;
    std::array<std::string, Capacity> Dymc;
    std::array<std::string, Capacity> Bz;
    std::array<float, Capacity> Dyds{};
};

struct TUnitTableRows {
    TUnitTableBlock Old;
    TUnitTableBlock New;
};

// The old well's save list: the records of its run in the unit table, without a count.
struct TSaveUnitList {
    static constexpr int Capacity = 300;
    std::array<int, Capacity> Xh{};
    std::array<std::string, Capacity> Yczmc;
    std::array<std::string, Capacity> Dymc;
    std::array<std::string, Capacity> Bz;
};
