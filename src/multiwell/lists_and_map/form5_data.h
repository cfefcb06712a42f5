#pragma once
// TForm5Data: the well map and picker (Unit5), without a toolkit. The map wells come from a
// well coordinate table; a rubber band (left button) and right clicks pick wells, and the
// confirm command hands the picks to the multi-well form or the fault-correlation view.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "multiwell/lists_and_map/well_map.h"
#include "platform/core/ui/controls.h"
#include "platform/core/ui/factory.h"

class TForm5Data : public ui::TCustomForm {
public:
    static constexpr int MapWellCapacity = multiwell::kMapWellCapacity;
    static constexpr int PickCapacity = multiwell::kMapPickCapacity;  // rectangle and right-click picks together

    ui::TScrollBox* ScrollBox1 = nullptr;
    ui::TPaintBox* PaintBox1 = nullptr;  // the map
    ui::TPaintBox* PaintBox2 = nullptr;  // the picking surface, on top of PaintBox1

    // MainMenu1
    ui::TMenuItem* N1 = nullptr;  // 文件
    ui::TMenuItem* N2 = nullptr;
    ui::TMenuItem* N3 = nullptr;  // empty, no handler
    ui::TMenuItem* N4 = nullptr;

    // The map wells of the last table read: MapWells[i] holds MapWellNames[i] (also its label),
    // MapRawX/MapRawY[i] and MapWellX/MapWellY[i] of map index i.
    int MapWellCount = 0;
    std::string MapTablePath;
    std::vector<multiwell::MapWell> MapWells;

    std::array<int, 4> PickRect{};  // left x1, top y1, right x2, bottom y2 at the last left release
    ui::TPoint RightPressPoint;

    int PickCount = 0;       // rectangle picks; after confirm, all picks
    int ExtraPickCount = 0;  // right-click picks
    // Name of picked well i, indexed by map index; emptied only when a new table is read. A
    // fixed list of MapWellCapacity names, kept off the object.
    std::vector<std::string> PickedNames = std::vector<std::string>(MapWellCapacity);
    std::vector<std::string> ExtraPickNames = std::vector<std::string>(MapWellCapacity);
    std::array<int, PickCapacity> PickIndex{};       // map indices of the picks in order
    std::array<int, PickCapacity> ExtraPickIndex{};  // map indices of the right-click picks, in click order

    // The rubber band. It lives as long as the window, so it survives hiding and showing.
    int BandState = 3;  // 3 no rectangle, 1 just closed, 0 armed for moving
    bool BandStarted = false;
    bool BandDone = false;
    bool BandMoving = false;
    std::array<float, 4> BandRect{};       // x1, y1 (the press), x2, y2 (the release)
    std::array<float, 2> BandAnchor{};     // where a drag of the rectangle started
    std::array<float, 4> BandShownRect{};  // drawn by the last move, erased by the next

    void BuildComponents(ui::TComponentFactory& factory);

    void FormCreate();
    void N2Click();
    void PaintBox1Paint();
    void DrawWellMap();
    // The wells again on the picking surface, over a band just erased and the one drawn: only
    // those whose drawing the two outlines cross, which are all that the band changed.
    void DrawWellMapOverlay(const std::array<float, 4>& erased, const std::array<float, 4>& drawn);
    void DrawPickRectangle();
    void Pb2_down(ui::TMouseButton button, int X, int Y);
    void Pb2_move(int X, int Y);
    void Pb2_up(ui::TMouseButton button, int X, int Y);
    void N4Click();

private:
    void SizeMap();
    void FitScrollBox(int width, int height);  // the window's new outer size
    // Every well that shows in the scroll box; with outlines, only those whose drawing they cross.
    void DrawWells(ui::TPaintBox& box, const std::vector<multiwell::BandCorners>& outlines = {});
    void DrawBand(const std::array<float, 4>& rect, ui::TColor color);
    void EraseShownBand();
    void CirclePick(int i);
    bool PressInsideBand(int X, int Y) const;
    void PickInsideBand();
    void PickNearPress();
    void PickWells(const std::function<bool(const multiwell::MapWell&)>& passes, std::vector<std::string>& names,
                   std::array<int, PickCapacity>& order, int& count);
};

extern TForm5Data* Form5;
