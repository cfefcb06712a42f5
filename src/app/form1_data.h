#pragma once
// TForm1Data: the main window's data model and the methods of TForm1, without a toolkit. The
// window (Qt, or the headless one of tests) derives from it, implements the TCustomForm virtuals,
// builds the components (BuildComponents), binds them (BindEvents) and runs OnCreate.

#include <array>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/rtl/fixedtable.h"
#include "platform/core/ui/controls.h"
#include "platform/core/ui/dialogs.h"
#include "platform/core/ui/factory.h"
#include "platform/core/ui/graphics.h"
#include "tables/boundary_rows.h"
#include "tables/small_layer_rows.h"
#include "tables/unit_rows.h"
#include "app/well_side.h"
#include "layercorr/layer_corr_state.h"
#include "layermatch/single_layer_state.h"
#include "unitcorr/match_state.h"
#include "unitcorr/neighbour_picking.h"
#include "wells/log_tables.h"

namespace wells {
struct TLaLog;
}

// The colour a matched unit top is drawn in, by which the mouse handlers find its line again.
// Units i and i + 256 share a colour.
constexpr ui::TColor UnitColour(int unitIndex) { return static_cast<ui::TColor>((unitIndex & 0xff) * 0x10000 + 5330); }

class TForm1Data : public ui::TCustomForm {
public:
    // Capacities of the fixed tables; data past them are refused where they come in.
    static constexpr int LogTableRows = wells::kLogTableRows;
    static constexpr int LogCopyRows = wells::kLogCopyRows;
    static constexpr int LogColumns = wells::kLogColumns;
    static constexpr int LayerTopRows = 1500;
    static constexpr int LayerNameCapacity = 1000;
    static constexpr int UnitCapacity = 500;  // AcceptedTops and the other per-unit lists
    static constexpr int ResultNameCapacity = 1000;
    static constexpr int ResultDepthCapacity = 501;  // entry i at position i + 1
    static constexpr int WindowRows = 1500;
    static constexpr int WindowColumns = 15;
    // A boundary list (old or new layers or units) holds at most this many entries: the
    // per-unit lists and the result depths are the shortest of the lists that follow it.
    static constexpr int BoundaryCapacity = UnitCapacity;

    using LogTable = wells::TLogTable;
    using LogCopy = wells::TLogCopyTable;
    using LayerTopTable = rtl::TFixedTable<float, LayerTopRows, LogColumns>;
    using WindowTable = rtl::TFixedTable<float, WindowRows, WindowColumns>;

    TForm1Data();
    ~TForm1Data() override;

    // Refuse data past a capacity where they come in (rtl::ECapacityError, naming the list).
    static void CheckLogRows(long long rows, std::string_view what) { LogTable::CheckRows(rows, what); }
    static void CheckBoundaryCount(long long count, std::string_view what) {
        rtl::CheckCapacity(count, BoundaryCapacity, what);
    }

    // ---- Components (designer names; owned by the window, set by BuildComponents) ----
    // The old well's header and curve panes, then the new well's.
    ui::TScrollBox *ScrollBox1 = nullptr, *ScrollBox2 = nullptr, *ScrollBox3 = nullptr, *ScrollBox4 = nullptr;
    // One per pane, in the panes' order; PaintBox5 the message overlay on top of PaintBox4.
    ui::TPaintBox *PaintBox1 = nullptr, *PaintBox2 = nullptr, *PaintBox3 = nullptr, *PaintBox4 = nullptr,
                  *PaintBox5 = nullptr;

    // MainMenu1, one line per menu: 文件, 编辑, 界限, each followed by its items.
    ui::TMenuItem *N1 = nullptr, *LA1 = nullptr, *LA2 = nullptr, *N24 = nullptr, *LA3 = nullptr, *LA4 = nullptr;
    ui::TMenuItem *N2 = nullptr, *N3 = nullptr, *N4 = nullptr, *N5 = nullptr, *N10 = nullptr, *N11 = nullptr,
                  *N12 = nullptr, *N13 = nullptr, *N14 = nullptr, *N16 = nullptr, *N25 = nullptr, *N26 = nullptr;
    ui::TMenuItem *N6 = nullptr, *N7 = nullptr, *N8 = nullptr, *N9 = nullptr, *N15 = nullptr, *N21 = nullptr,
                  *N22 = nullptr;

    ui::TOpenDialog OpenDialog1;
    ui::TSaveDialog SaveDialog1;

    // ---- Well logs ----
    LogTable OldLogTable, NewLogTable;  // row r sample r; column 0 depth, 1..40 the curves
    LogCopy OldLogCopy, NewLogCopy;     // the drawn copy
    float OldStartDepth = 0, NewStartDepth = 0;
    float OldEndDepth = 0, NewEndDepth = 0;
    float OldDepthStep = 0, NewDepthStep = 0;
    int OldSampleCount = 0, NewSampleCount = 0;
    // Column of each curve kind: HAC, RMN, RML, RLLD, RLLS, AC, GR, MSFL, R25, SP, (unused), DEN.
    std::array<int, 12> OldCurveColumns{};
    // HAC, RMN, RML, RLLD, RLLS, AC, GR, MSFL, R25, SP, DEN.
    std::array<int, 11> NewCurveColumns{};
    // Display slot -> log-table column, -1 for an empty slot.
    std::array<std::array<int, 4>, 3> OldTrackTable{}, NewTrackTable{};
    std::string OldLaPath, NewLaPath;
    std::string OldLaFileName, NewLaFileName;  // with extension
    float NewValidBottom = 0;
    // Rows of each well's log table and copy that the last load wrote; the next load clears
    // those it does not write (wells::StoreLogRows).
    int OldLogRowsInUse = 0, NewLogRowsInUse = 0;
    std::array<std::array<char, 500>, 6> LaHeaderBuffers{};
    std::array<std::array<std::string, 10>, 100> CurveNameTable;  // column j's name at [j][5]

    // ---- Panes ----
    int HeaderHeight = 0, ColumnCount = 0, RowsPerPaint = 0, ColumnUnit = 0;
    int OldPaintDisabled = 0, NewPaintDisabled = 0;  // a pane paints only when <= 0
    int LinkMode = 0;       // 0 free, 1 same position, 2 same position less LinkRowOffset
    int LinkRowOffset = 0;  // old curve pane's position minus the new one's, in pixels

    // ---- Layer boundaries ----
    LayerTopTable OldLayerTops, NewLayerTops;  // column 0: top of boundary i (m)
    std::array<std::string, LayerNameCapacity> OldLayerNames, NewLayerNames;
    int OldLayerCount = 0, OldBoundaryCount = 0, NewLayerCount = 0, NewUnitCount = 0;
    std::array<float, UnitCapacity> NewStoredTops{};
    int LayerKind = 0;  // 1 small layers, 2 sedimentary units
    std::array<std::string, UnitCapacity> DrawnOldBoundaryLabels;
    int DrawnOldBoundaryCount = 0;
    float UnitWindowAbove = 0, UnitWindowBelow = 0;
    int FlaggedUnit = 0;
    std::string OldUnitKey, NewUnitKey;
    std::string UnitTablePath;
    int OldTableLastRow = 0, NewTableLastRow = 0;
    TUnitTableRows UnitTableRows;
    TSaveUnitList SaveUnitList;

    // ---- Correlation results ----
    int ResultCount = 0;
    std::array<std::string, ResultNameCapacity> ResultNames;
    std::array<float, UnitCapacity> ResultOldDepths{};
    std::array<float, ResultDepthCapacity> ResultNewDepths{};  // entry i at i + 1
    std::array<float, UnitCapacity> AcceptedTops{};            // drawn in UnitColour(i)
    std::array<float, UnitCapacity> CandidateTops{}, OldTopsCopy{}, FinalTops{};
    std::array<std::string, UnitCapacity> UnitsToCheck;
    int UnitsToCheckCount = 0;
    std::string CurrentUnitName, KernelUnitName;

    // ---- Correlation work area ----
    WindowTable ReferenceWindow;  // 0 depth, 1..6 RMN, RLLD, DEN, HAC, MSFL, GR
    int WindowRowCount = 0, CurveCount = 0, CurrentLayerIndex = 0;
    int MatchFlag = 0, ReSearchFlag = 0, ReSearchIndex = 0;
    std::array<int, 16> CandidateCounts{};

    // ---- Other ----
    int CorrelationMode = 0;
    std::string BatchLaPath;
    // A drag: whether one runs, the row its line was last drawn at, its unit.
    int DragActive = 0, DragRow = 0, DragIndex = 0;
    int ClickedRow = 0;  // row of the last right click on PaintBox4; the insert uses it

    // A well counts as loaded once its paint flag is cleared; commands that work on a well's
    // samples do nothing before (its depth step is still 0).
    bool OldWellLoaded() const { return OldPaintDisabled <= 0; }
    bool NewWellLoaded() const { return NewPaintDisabled <= 0; }

    // ==== Subsystem 1: the main window frame (src/app) ====
    void BuildComponents(ui::TComponentFactory& factory);
    void BindEvents();
    static std::string StartCaption();
    void FormCreate();
    void FormCanResize(int& NewWidth, int& NewHeight, bool& Resize);
    void ScrollBox1CanResize(int& NewWidth, int& NewHeight, bool& Resize);
    void js(int& NewWidth, int& NewHeight, bool& Resize);
    void ScrollBox3CanResize(int& NewWidth, int& NewHeight, bool& Resize);
    void ScrollBox4CanResize(int& NewWidth, int& NewHeight, bool& Resize);
    void ScrollBox2Scroll(); void ScrollBox4Scroll();
    void N4Click(); void N5Click();
    void PaintBox1Paint(); void PaintBox2Paint(); void PaintBox3Paint(); void PaintBox4Paint();
    void PaintBox2MouseMove(ui::TShiftState Shift, int X, int Y);

    // ==== One view per well side (src/app/well_side.h) ====
    TWellSide OldSide(); TWellSide NewSide();

    // ==== Subsystem 1: LA files and well loading (src/wells) ====
    // 打开老井LA文件, 打开新井LA文件; false when the dialog was cancelled (nothing loaded).
    bool LA1Click(); bool LA2Click();
    // A whole load of a log read from `path`: stored, drawn and named in the caption.
    void LoadOldWell(const std::string& path, const wells::TLaLog& log);
    void LoadNewWell(const std::string& path, const wells::TLaLog& log);

    // ==== Subsystem 1: legend headers, curve tracks and the depth ruler (src/wells) ====
    using TTrackTable = std::array<std::array<int, 4>, 3>;
    int OldScrollTop = 0, NewScrollTop = 0;  // the curve pane's position at the last track drawing
    void DrawOldHeader(); void DrawNewHeader();  // PaintBox1, PaintBox3
    // The tracks and the depth ruler over the pane's viewport; columnCount is not used.
    void DrawOldCurves(const TTrackTable& tracks, int columnCount, float step, float startDepth, int sampleCount,
                       const LogCopy& table);  // PaintBox2 in ScrollBox2
    void DrawNewCurves(const TTrackTable& tracks, int columnCount, float step, float startDepth, int sampleCount,
                       const LogCopy& table);  // PaintBox4 in ScrollBox4

    // ==== Subsystem 1: boundary drawing and pay marks (src/tables) ====
    std::array<float, UnitCapacity> DrawnOldBoundaryDepths{};  // beside DrawnOldBoundaryLabels
    // The intervals the last pay marking found, and those of them of at least 0.2 m.
    std::vector<tables::TPayInterval> PayIntervals, KeptPayIntervals;
    void DrawOldBoundaries(); void DrawNewBoundaries(); void MarkPayIntervals();

    // ==== Subsystem 1: readout, matched-unit lines, dragging and the insert (src/app) ====
    // A drawn line of a unit on PaintBox4, covering x in [X1, X2): the hit test finds units from
    // these, never from the pixel colour alone.
    struct TMatchedLine {
        int Unit = 0, Row = 0, X1 = 0, X2 = 0;
    };
    std::vector<TMatchedLine> MatchedLines;  // as the last DrawMatchedUnitBoundaries drew them
    std::vector<TMatchedLine> DragLines;     // the line the drag or the drop last drew
    void PaintBox2MouseDown(ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y);
    void PaintBox2MouseUp(ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y);
    void PaintBox4MouseDown(ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y);
    void PaintBox4MouseMove(ui::TShiftState Shift, int X, int Y);
    void PaintBox4MouseUp(ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y);
    void DrawMatchedUnitBoundaries();  // AcceptedTops on PaintBox4, in UnitColour(i)
    void InsertUnitBoundary();         // Form4's Edit1 + Edit2 at ClickedRow's depth

    // ==== Subsystem 1: the layer database and its window files (src/tables) ====
    // Full path of the window file the last export named; empty until one has run.
    std::string LastWindowFilePath;
    std::string MakeWindowFileName(const std::string& tableFileName, int i) const;
    void N9Click();            // 保存小层数据: one window file per old small layer
    void ExportUnitWindows();  // one window file per old unit; reports on PaintBox5

    // ==== Subsystem 1: sedimentary-unit tables (src/tables) ====
    void N15Click(); void N21Click();  // 加载老井沉积单元(073), 加载新井沉积单元(073)
    void AutoLoadOldWellUnits(); void AutoLoadNewWellUnits();  // the same on the batch folder's table
    // One well's block into UnitTableRows; false when the dialog is cancelled.
    bool ReadOldWellUnitTable(); bool ReadOldWellUnitTableFixed();
    bool ReadNewWellUnitTable(); bool ReadNewWellUnitTableFixed();

    // ==== Subsystem 1: small-layer ("055") tables (src/tables) ====
    void N7Click(); void N8Click();  // 加载老井小层层位(055), 加载新井小层层位(055)
    void N16Click();                 // 保存分层数据
    void N111Click();                // the small-layer result table
    // The small-layer table read into SmallLayerTableRows; false when the dialog is cancelled.
    bool ReadOldSmallLayerTable(); bool ReadNewSmallLayerTable();
    void WriteSmallLayerTable();  // SmallLayerTableOut as a new table
    TSmallLayerRows SmallLayerTableRows;
    TSmallLayerRows SmallLayerTableOut;  // filled by N16Click

    // ==== Subsystem 1: saving correlated units (src/tables) ====
    void N22Click();  // 保存沉积单元
    // The new well's unit tops as a unit table: chosen in SaveDialog1, or at the fixed path.
    void SaveUnitTable(); void AutoSaveNewWellUnits(); void SaveUnitTableFixed();

    // ==== Subsystem 2: window-shape kernels, marker first pass and fine matching (src/unitcorr) ====
    // The unit correlation's state; forwarders to unitcorr/unit_kernels.h and unit_matching.h.
    unitcorr::TUnitMatchState UnitMatch;
    bool ExtractOldWellWindow();
    void ComputeReferenceAngles(); void MarkerKernel(); void RefineKernel();
    void DatabaseVoteKernel(); void DatabaseRematchKernel(); void MarkerDatabaseKernel();
    void MatchMarkerUnitsFirstPass(); void RefineUnitTop(); void RecheckUnitTop(); void RefineUnitTopWithKernel();

    // ==== Subsystem 2: the layer-database stages (src/unitcorr); forwarders to reference_stages.h ====
    void VoteUnitFromNeighbourReferences(); void RematchUnitFromNeighbourReferences();
    void MatchMarkerFromNeighbourReferences();
    // unitcorr::ReferenceFileSearch over the window's listings of the unit folders.
    std::vector<std::string> ReferenceFileSearch(const std::string& label, int kind, const std::string& fileName);

    // ==== Subsystem 2: the unit correlation command and the load-correlate-save chain (src/unitcorr) ====
    // Forwarders to unitcorr/unit_correlation.h and unitcorr/chain_commands.h.
    void N26Click(); void ProcessUnitRange(); void PaintBox5Click(); void PaintBox5Paint();
    void LA3Click(); void LA4Click();

    // ==== Subsystem 2: neighbour-well unit-top picking (src/unitcorr) ====
    // Its records, neighbour list, results and votes; the commands hand over to
    // unitcorr/neighbour_commands.h.
    unitcorr::TNeighbourPicking NeighbourPicking;
    void BitBtn2Click(); void BitBtn1Click(); void ReadDaa073Units(); void ReadDaa073UnitsAlt();
    void FindNeighbourWells(); void BitBtn9Click(); void BitBtn6Click(); void BitBtn8Click();

    // ==== Subsystem 4: window measures and the layer decision (src/layercorr) ====
    // The measures' bests, the decision's depths and bounds, the JC anchor; forwarders to
    // layercorr/layer_correlation.h.
    layercorr::TLayerCorrState LayerCorr;
    void syjsytd(); void dtsjglmdwqd(); void N14Click(); void N25Click();
    void MatchStandardLayerWindow(); void MatchUpwardWindow(); void MatchDownwardWindow();
    void ComputeGradientAndDensityMeasures(); void StandardGradientAndDensityMeasures();
    void UpwardGradientAndDensityMeasures(); void DownwardGradientAndDensityMeasures();
    void CombineLayerMeasures(); void CombineStandardLayerMeasures(); void CombineUpwardLayerMeasures();
    void CombineDownwardLayerMeasures(); void ChooseDepthByCurveValue(int entry, float first, float second);
    void SearchNeighbourWellReferences(); void RunUpwardPass(); void RunDownwardPass();

    // ==== Subsystem 5: single-layer matching methods (src/layermatch) ====
    // Its state; forwarders to layermatch/single_layer_routines.h.
    float ReferenceTopDepth = 0;  // first number of the window file last read
    layermatch::TSingleLayerState SingleLayer;
    void N3Click(); void N10Click(); void N11Click(); void N12Click(); void N13Click();
    void ClampColumnRange(int column, int count);
    void CentreReferenceBlock(); void IterateReferenceEigen(); void IterateWindowEigen(); void SearchEigenMatch();
    void ComputeCovarianceMatrix(const std::array<std::array<float, 6>, 6>& block);
    void BuildNewWellWindow(int startRow, int count); void AccumulateKernel(int count);
    void FindBestPointDepths(int count);
    float SortCandidatesByDifference(int count, std::vector<std::array<float, 2>>& list);
    void NormaliseColumnsByMaximum(int n, int k, layermatch::TDimensionBlock& table, layermatch::TColumnValues& minima,
                                   layermatch::TColumnValues& maxima);
    layermatch::TColumnValues BoxCountDimension(int n, int k, const layermatch::TDimensionBlock& table, int a);
    layermatch::TColumnValues ArbitraryStepDimension(int n, int k, const layermatch::TDimensionBlock& table, float h,
                                                     float c);
    void SegmentRange(int count, int column, const float* segment, layermatch::TColumnValues& minima,
                      layermatch::TColumnValues& maxima, float v);
    void ComputeS11Statistics(); void ComputeS11ReferenceFeatures();
    void SortCandidateColumn(int key, int count, layermatch::TCandidateRows& table);

    // ==== Subsystem 3: the multi-well windows' commands and the batch correlation (src/multiwell) ====
    void N18Click(); void N20Click(); void N24Click();
    void RunBatchUnitCorrelation();
    void AutoReadOldLaFile();  // the reference's LA file of the batch folder, as read
    void AutoReadNewLaFile();  // BatchLaPath's LA file, as LA2Click reads one

private:
    void PlaceHalfPanes(int width, int height, int newCurveLeft);
    void LinkNewToOld();  // ScrollBox4 follows ScrollBox2
    void LinkOldToNew();  // ScrollBox2 follows ScrollBox4
    bool linking_ = false;
};

// The main window, set by the window creation.
extern TForm1Data* Form1;

// ---- Module objects of Unit2 used by subsystem 1 ----
extern std::string NewWellName;              // new well's LA file name without extension, upper case
extern std::string SmallLayerTablePath;      // last small-layer table read
extern std::string SmallLayerTableName;      // its file name, prefix of the window-file names
extern std::string SmallLayerTableCopyPath;  // table copy written by the unit save
// Set when the neighbour vote emptied SmallLayerTablePath (the results then come from the vote
// and N111Click writes them into a result table of its own); cleared by a small-layer read.
extern bool SmallLayerTableClearedByVote;
inline bool SmallLayerResultsFromVote() { return SmallLayerTablePath.empty() && SmallLayerTableClearedByVote; }
extern int SaveKind;                         // last old-well layers loaded: 1 small layers, 2 units
// Puts the module objects above back as they stand at start-up.
void ResetMainWindowModuleObjects();
