#pragma once
// TForm3Data: the fault-correlation view (Unit3), without a toolkit. Up to 29 wells side by side,
// each a column with its title, legends, GR/SP and RMN/RML tracks and a depth ruler; wells come
// from one LA file at a time or from the picks of the well map.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "multiwell/fault_view/view_la_reading.h"
#include "multiwell/fault_view/view_marks.h"
#include "multiwell/fault_view/view_table_readers.h"
#include "multiwell/faults/fault_report_file.h"
#include "platform/core/ui/controls.h"
#include "platform/core/ui/factory.h"

class TForm3Data : public ui::TCustomForm {
public:
    static constexpr int WellCapacity = 29;  // wells 1 to 29; entry 0 is never used
    static constexpr int HorizonValues = 6;
    // The picked wells' folder: "<w>\<w>.la" for well w, and the one unit table of them all.
    static constexpr const char* PickedWellDataFolder = "D:\\Quarlow\\测井数据\\测井数据\\";

    ui::TScrollBox* ScrollBox1 = nullptr;
    ui::TPaintBox* PaintBox2 = nullptr;  // the drawing surface

    // MainMenu1
    ui::TMenuItem* N1 = nullptr;  // 文件
    ui::TMenuItem* N2 = nullptr;
    ui::TMenuItem* d1 = nullptr;
    ui::TMenuItem* N3 = nullptr;  // 对比
    ui::TMenuItem* N4 = nullptr;
    ui::TMenuItem* N5 = nullptr;
    ui::TMenuItem* N6 = nullptr;
    ui::TMenuItem* N7 = nullptr;
    ui::TMenuItem* N8 = nullptr;

    // One well slot. Each load clears it first, so nothing of an earlier well survives.
    struct TViewWell {
        std::string WellFileName;  // the title
        std::string WellFolder, WellBaseName, WellLayerTableName;
        float WellStartDepth = 0;  // depth at the top of the tracks; moved by the alignments
        float WellEndDepth = 0;
        float WellDepthStep = 0;  // 0.05 once the tracks are drawn
        int WellRowCount = 0;     // rows at load; the display length once the tracks are drawn
        // WellLogTable and WellTrackTable, with the note of a file that gave no log.
        multiwell::TViewLog WellLog;
        int WellDisplayOffset = 0;  // first log row shown
        int WellLayerCount = 0;     // index of the last layer or unit entry, −1 for none
        std::vector<std::string> WellLayerNames;
        std::vector<float> WellLayerDepths;
        // The copies the mark drawing reads.
        std::vector<std::string> MarkSourceNames;
        std::vector<float> MarkSourceDepths;
        // The marks drawn for the well.
        int MarkCount = 0;
        std::vector<std::string> MarkLabels;
        std::vector<float> MarkDepths;
        std::vector<int> MarkRows;
        // A report of the well that could not be written or replaced another pair's.
        std::string ReportNote;
        // Horizon entries; no command fills them, so the flattening has nothing to act on.
        int HorizonCount = 0;
        std::vector<std::array<float, HorizonValues>> HorizonTable;
    };
    std::array<TViewWell, WellCapacity + 1> Wells;

    int ViewWellCount = 0;
    int CurrentMarkWell = 0;
    int ViewColumnUnit = 0;  // a
    int WellPitch = 0;       // P
    int ViewHeaderHeight = 0;  // H
    int DisplayLength = 0;   // L
    std::array<int, WellCapacity + 2> SortedRowCounts{};  // 1..ViewWellCount, ascending
    int UnitLinkMode = 0;
    int FlattenArmed = 0;
    int PickedHorizon = -2;

    // The module's load counters and the unit table N22Click looks for.
    int ViewUnitLoadCount = 0;
    int ViewLoadCount = 0;
    std::string ViewUnitTablePath;

    // N8Click's pick being loaded and its name as the map holds it.
    int PickCursor = 0;
    std::string PickedWellName;

    void BuildComponents(ui::TComponentFactory& factory);

    void FormCreate();
    // 小层对比: the relayout, then every well's header and tracks.
    void N4Click();
    void DrawWellHeaders();
    void DrawWellTracks(int w);
    void PaintBox2Paint();
    void N5Click();  // 深度对齐
    void N6Click();  // 层位对齐
    void N7Click();  // 拉平对齐
    void PaintBox2MouseDown(ui::TMouseButton button, int X, int Y);
    void PaintBox2MouseUp(ui::TMouseButton button, int X, int Y);

    void N2Click();   // 打开LA文件(小层)
    void N22Click();  // 打开LA文件(自动打开daa073)
    // 沉积单元对比: loads the wells the map's confirm command hands over.
    void N8Click();
    void DeriveTableBaseName(const std::string& name);
    void ReadSmallLayerTableForView();
    void ReadUnitTableForView();
    void ReadPickedWellUnits();

    // The mark layer's counters: unit-mark computations, and the well counts of the last links
    // and the last report. They start again when N8Click replaces the wells.
    int UnitMarksComputed = 0;
    int LinkWellCount = 0;
    int FaultReportWellCount = 0;
    struct TLinkLine {
        int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    };
    // LinkTable[k][r]: the line from well k − 1 that ends at mark r of well k.
    std::array<std::vector<TLinkLine>, WellCapacity + 1> LinkTable;
    // The "层位断失" labels of pair (k, k + 1): well k's marks (red) and well k + 1's (blue).
    std::array<std::vector<bool>, WellCapacity + 1> MissingMarkTable, MissingNextMarkTable;
    // The red unit marks of each well whose marks were computed.
    std::array<std::vector<multiwell::TViewMarkText>, WellCapacity + 1> UnitMarkTable;
    std::array<bool, WellCapacity + 1> UnitMarksOf{};
    // Report file name -> the pair it was written for, this session.
    std::vector<std::pair<std::string, std::string>> WrittenReports;

    // The marks of well CurrentMarkWell, the unit marks, and the links, "层位断失" labels and fault
    // report between wells.
    void DrawLayerMarks();
    void DrawUnitMarks();
    void IdentifyViewFaults();
    void DrawHorizonLinks();

private:
    enum class TMarks { Layers, Units };

    // Paint-box x of well w's column.
    int ColumnLeft(int w) const { return (w - 1) * WellPitch; }
    // The scroll box in a window of the given outer size.
    void FitScrollBox(int width, int height);
    // The relayout's sizes: column unit and pitch, the scroll box and the drawing surface.
    void LayOut();
    // Paint-box rows and columns the scroll box shows.
    struct TShown {
        int Left, Top, Right, Bottom;
    };
    TShown Shown() const;
    bool ColumnShown(int w, const TShown& shown);
    void LoadChosenWell(TMarks marks);
    // A new well n from the LA file at path: the slot cleared, its log read.
    void StartLoad(int n, const std::string& path);
    void LoadTail(int n, void (TForm3Data::*readTable)(), TMarks marks);
    void DrawMarksOf(TMarks marks);
    void DrawAllMarks(bool asLoaded);
    void AlignmentTail();
    void Redraw();
    void StoreLayers(int n, const multiwell::TViewLayerList& list);

    // The mark layer (view_window_marks.cpp).
    multiwell::TViewClip Clip() const;
    // Well w's marks from the walk over its current rows; a change marks its links stale.
    std::vector<multiwell::TViewMarkHit> StoreMarks(int w);
    void RefreshUnitMarks(int w);
    // LinkTable columns of the wells whose marks changed; with `drawAll`, every matching pair
    // drawn as well.
    void ComputeLinks(int column, bool drawAll);
    void DrawStoredLinksAndLabels();
    // The colour of the last "层位断失" label the redraw writes, set on the canvas.
    void LeaveLabelColour();
    void RunFaultStep();
    void WriteViewReport(int f, int o, const std::vector<multiwell::TFaultReportPoint>& points,
                         multiwell::TThicknessFormat thickness);
    void DrawReportNotes();
    void ResetMarkLayer();
    std::array<bool, WellCapacity + 2> LinksStale{};
    bool DeferLinkRedraw = false;
};

extern TForm3Data* Form3;
