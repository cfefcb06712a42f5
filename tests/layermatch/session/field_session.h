#pragma once
// The matching methods end to end on the sample field: the field written into the drives root,
// two wells loaded as old wells with their small-layer tables (the load exports their layer
// windows, so the S11 folder fills), a neighbour loaded as the new well.

#include <string>
#include <vector>

#include "app/main_window.h"
#include "field/model.h"

namespace layermatchfield {

inline constexpr const char* kOldWells[2] = {"N8-1-21", "N8-1-22"};
inline constexpr const char* kNewWell = "N8-2-22";

// A best-depth line a command drew and the depth it ends with.
struct TDepthLine {
    std::string Text;
    double Depth = 0;
};

class FieldSession {
public:
    // Writes the field into $STRATCORR_DRIVES and loads the wells (LA1Click, N7Click for each old
    // well, then LA2Click) through scripted dialogs.
    FieldSession();

    TForm1Data& Form() { return *window_.form; }
    const field::Field& Field() const { return field_; }
    // The new well's model top of a unit, or its deepest base for the tables' base label.
    double NewWellTop(const std::string& unit) const;
    // The name of the last record of the last old well's table, the base: its window was
    // exported last.
    const std::string& LastExportedLayer() const { return lastLayer_; }

    // Runs a command with the panes' recordings cleared; returns the lines it drew on PaintBox2
    // and PaintBox4 that begin with one of the prefixes.
    std::vector<TDepthLine> Run(void (TForm1Data::*command)(), const std::vector<std::string>& prefixes);

private:
    ui::headless::ScriptedDialogs dialogs_;
    testapp::MainWindow window_;
    field::Field field_;
    std::string lastLayer_;
};

// The prefixes of the best-depth lines of each command.
struct TCommand {
    const char* Name;
    void (TForm1Data::*Run)();
    std::vector<std::string> Prefixes;
};
std::vector<TCommand> MatchingCommands();

}  // namespace layermatchfield
