/*
 * Builds the sample fields once and loads wells from them into a form for the tests. SetSamplePair
 * writes the old well, then the new one, and names the old well's units last.
 */
#include "unitcorr/sample_pair.h"

#include "field/logs.h"
#include "field/model.h"

namespace unitcorrtest {

namespace {

const field::Field& FieldOf(bool longPair) {
    // Both fields are built on the first call, whichever is asked for, and the returned references
    // stay valid between tests.
    static const field::Field sample = field::BuildField(2018);
    static const field::Field pair = field::BuildLongPair(2018);
    return longPair ? pair : sample;
}

}  // namespace

Curves SampleCurves(int well, bool longPair, double& start) {
    const field::WellLog log = field::SynthesizeLog(FieldOf(longPair), well);
    // kCurveNames: RMN, RML, RLLD, RLLS, AC, GR, MSFL, SP, DEN, HAC, R25.
    static constexpr std::array<int, 7> kCurve = {-1, 0, 2, 8, 9, 6, 5};
    Curves curves;
    // Columns count from 1, so slot 0 of kCurve is never read. Column 3, for example, takes log
    // curve 8, DEN.
    for (int c = 1; c <= 6; ++c) curves[c] = log.curves[kCurve[c]];
    start = log.start;
    return curves;
}

void SetSamplePair(TForm1Data& f, int oldWell, int newWell, bool longPair) {
    double start = 0;
    const Curves old = SampleCurves(oldWell, longPair, start);
    SetOldWell(f, start, old);
    const Curves fresh = SampleCurves(newWell, longPair, start);
    SetNewWell(f, start, fresh);
    const field::Field& fd = FieldOf(longPair);
    std::vector<std::string> names;
    std::vector<float> tops;
    for (std::size_t u = 0; u < fd.units.size(); ++u) {
        names.push_back(fd.units[u].Label());
        tops.push_back(static_cast<float>(fd.wells[static_cast<std::size_t>(oldWell)].tops[u]));
    }
    SetUnits(f, names, tops);
}

}  // namespace unitcorrtest
