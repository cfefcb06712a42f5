/*
 * Sets up a session on the generated field and runs matching commands in it, turning what they
 * draw into lines with a depth. The constructor writes the field's files first, because the load
 * commands then read them through queued dialog answers. Run depends on that loaded state and can
 * be called repeatedly, as it clears the recordings each time.
 */
#include "session/field_session.h"

#include <cstdlib>

#include "field/output.h"
#include "field/small_layer_tables.h"
#include "layermatch/match_commands.h"
#include "platform/core/rtl/paths.h"

namespace layermatchfield {

FieldSession::FieldSession() : field_(field::BuildField(2018)) {
    field::WriteField(field_);
    BindMatchingCommands(Form());
    // Each path is queued just before the click whose dialog takes it, so the order of queueing
    // and clicking must stay paired. lastLayer_ is overwritten on each pass and ends with the last
    // old well's base; the index needs at least one boundary.
    for (const char* name : kOldWells) {
        const field::Well& w = field_.wells[field_.FindWell(name)];
        dialogs_.QueueOpen(rtl::HostPath(std::string(field::kBatchCurveFolder) + w.name + ".la"));
        Form().LA1Click();
        dialogs_.QueueOpen(rtl::HostPath(field::SmallLayerTablePath(w)));
        Form().N7Click();
        lastLayer_ = Form().OldLayerNames[Form().OldBoundaryCount - 1];
    }
    dialogs_.QueueOpen(rtl::HostPath(std::string(field::kNeighbourCurveFolder) +
                                     field_.wells[field_.FindWell(kNewWell)].FileStem() + ".la"));
    Form().LA2Click();
}

double FieldSession::NewWellTop(const std::string& unit) const {
    const field::Well& w = field_.wells[field_.FindWell(kNewWell)];
    // The base label is tested first because it stands for the last top and is not looked up as a
    // unit.
    return unit == field::SmallLayerBaseLabel(field_) ? w.tops.back() : w.tops[field_.FindUnit(unit)];
}

std::vector<TDepthLine> FieldSession::Run(void (TForm1Data::*command)(), const std::vector<std::string>& prefixes) {
    const char* boxes[] = {"PaintBox1", "PaintBox2", "PaintBox4"};
    for (const char* box : boxes) window_.PaintBox(box).Recording().Clear();
    (Form().*command)();
    std::vector<TDepthLine> lines;
    for (const char* box : {"PaintBox2", "PaintBox4"})
        for (const auto& call : window_.PaintBox(box).Recording().Calls()) {
            bool wanted = false;
            for (const std::string& p : prefixes) wanted = wanted || call.Text.starts_with(p);
            if (!wanted) continue;
            // The depth is the number that ends the text: "WSDeep1-2= 1505.6" is cut after the
            // space and gives 1505.6. Text ending in another character gives 0, and "符合总层数 12"
            // gives 12, a count.
            const std::size_t digits = call.Text.find_last_not_of("0123456789.-");
            lines.push_back({call.Text, std::atof(call.Text.c_str() + (digits == std::string::npos ? 0 : digits + 1))});
        }
    return lines;
}

// Prefixes are compared case-sensitively from the start of a text, so "d1=" does not pick up a
// "BD1=" line.
std::vector<TCommand> MatchingCommands() {
    return {
        {"N3Click", &TForm1Data::N3Click, {"bestdeep", "best point("}},
        {"N10Click", &TForm1Data::N10Click, {"最佳匹配深度", "未能找到"}},
        {"N11Click", &TForm1Data::N11Click, {"最佳匹配深度"}},
        {"N12Click", &TForm1Data::N12Click, {"WSDeep", "符合总层数"}},
        {"N13Click", &TForm1Data::N13Click, {"d1=", "d2=", "d3=", "d4=", "d5=", "d6="}},
    };
}

}  // namespace layermatchfield
