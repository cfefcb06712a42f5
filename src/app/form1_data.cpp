// Construction of the main window's data, its well sides and the module objects of Unit2.
#include "app/form1_data.h"

TForm1Data* Form1 = nullptr;

std::string NewWellName;
std::string SmallLayerTablePath;
std::string SmallLayerTableName;
std::string SmallLayerTableCopyPath;
bool SmallLayerTableClearedByVote = false;
int SaveKind = 0;

void ResetMainWindowModuleObjects() {
    NewWellName.clear();
    SmallLayerTablePath.clear();
    SmallLayerTableName.clear();
    SmallLayerTableCopyPath.clear();
    SmallLayerTableClearedByVote = false;
    SaveKind = 0;
}

// Numbers, counts, flags and tables start at zero and strings empty (the member initialisers
// and the zero-filled tables); only the correlation mode has a value of its own.
TForm1Data::TForm1Data() { CorrelationMode = 1; }

TForm1Data::~TForm1Data() = default;

TWellSide TForm1Data::OldSide() {
    return {OldLogTable, OldLogCopy, OldStartDepth, OldEndDepth, OldDepthStep, OldSampleCount, OldLogRowsInUse,
            OldCurveColumns, OldTrackTable, OldLaPath, OldLaFileName, PaintBox1, ScrollBox2, PaintBox2,
            OldPaintDisabled, OldScrollTop};
}

TWellSide TForm1Data::NewSide() {
    return {NewLogTable, NewLogCopy, NewStartDepth, NewEndDepth, NewDepthStep, NewSampleCount, NewLogRowsInUse,
            NewCurveColumns, NewTrackTable, NewLaPath, NewLaFileName, PaintBox3, ScrollBox4, PaintBox4,
            NewPaintDisabled, NewScrollTop};
}
