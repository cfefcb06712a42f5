#pragma once
// TForm5Data: the well map and picker (Unit5), without a toolkit. Here are its design and the
// pick lists that the other windows read; the map itself joins with the map's own work.

#include <array>
#include <string>
#include <vector>

#include "platform/core/ui/controls.h"
#include "platform/core/ui/factory.h"

class TForm5Data : public ui::TCustomForm {
public:
    static constexpr int MapWellCapacity = 20000;
    static constexpr int PickCapacity = 300;  // rectangle and right-click picks together

    ui::TScrollBox* ScrollBox1 = nullptr;
    ui::TPaintBox* PaintBox1 = nullptr;  // the map
    ui::TPaintBox* PaintBox2 = nullptr;  // the picking surface, on top of PaintBox1

    // MainMenu1
    ui::TMenuItem* N1 = nullptr;  // 文件
    ui::TMenuItem* N2 = nullptr;
    ui::TMenuItem* N3 = nullptr;  // empty, no handler
    ui::TMenuItem* N4 = nullptr;

    int PickCount = 0;       // rectangle picks; after confirm, all picks
    int ExtraPickCount = 0;  // right-click picks
    // Name of picked well i, indexed by map index; never cleared. A fixed list of
    // MapWellCapacity names, kept off the object.
    std::vector<std::string> PickedNames = std::vector<std::string>(MapWellCapacity);
    std::array<int, PickCapacity> PickIndex{};  // map indices of the picks in order

    void BuildComponents(ui::TComponentFactory& factory);
};

extern TForm5Data* Form5;
