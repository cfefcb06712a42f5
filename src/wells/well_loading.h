#pragma once
// A log read by wells::ReadLaFile into a side of the main window: its tables, depth frame,
// curve columns and track table, and the window's LaHeaderBuffers and CurveNameTable.

class TForm1Data;
struct TWellSide;
namespace wells {
struct TLaLog;
}

void StoreWellLog(TForm1Data& f, const TWellSide& side, const wells::TLaLog& log);
