// The main window's methods of the layer correlation, each handing over to its routine over the
// window (layercorr/layer_correlation.h), and the menu items bound to the commands. The four
// window scans and their SYTD-and-DTGm twins differ only in the positions they search.
#include "layercorr/layer_commands.h"

#include "app/form1_data.h"
#include "layercorr/layer_correlation.h"

using layercorr::TLayerScan;

void BindLayerCorrelationCommands(TForm1Data& form) {
    form.N14->OnClick = [&form] { form.N14Click(); };
    form.N25->OnClick = [&form] { form.N25Click(); };
}

void TForm1Data::syjsytd() {}
void TForm1Data::dtsjglmdwqd() { MatchLayerWindow(*this, TLayerScan::SmallLayer); }
void TForm1Data::MatchStandardLayerWindow() { MatchLayerWindow(*this, TLayerScan::MainPass); }
void TForm1Data::MatchUpwardWindow() { MatchLayerWindow(*this, TLayerScan::AboveJc); }
void TForm1Data::MatchDownwardWindow() { MatchLayerWindow(*this, TLayerScan::BelowJc); }
void TForm1Data::ComputeGradientAndDensityMeasures() { MeasureGradientAndDensity(*this, TLayerScan::SmallLayer); }
void TForm1Data::StandardGradientAndDensityMeasures() { MeasureGradientAndDensity(*this, TLayerScan::MainPass); }
void TForm1Data::UpwardGradientAndDensityMeasures() { MeasureGradientAndDensity(*this, TLayerScan::AboveJc); }
void TForm1Data::DownwardGradientAndDensityMeasures() { MeasureGradientAndDensity(*this, TLayerScan::BelowJc); }
void TForm1Data::CombineLayerMeasures() { ::CombineLayerMeasures(*this); }
void TForm1Data::CombineDownwardLayerMeasures() { ::CombineLayerMeasures(*this); }
void TForm1Data::ChooseDepthByCurveValue(int entry, float first, float second) {
    ::ChooseDepthByCurveValue(*this, entry, first, second);
}

void TForm1Data::N14Click() { RunSmallLayerCorrelation(*this); }
void TForm1Data::SearchNeighbourWellReferences() { ::SearchNeighbourWellReferences(*this); }

void TForm1Data::N25Click() { RunStandardLayerCorrelation(*this); }
void TForm1Data::CombineStandardLayerMeasures() { ::CombineStandardLayerMeasures(*this); }
void TForm1Data::RunUpwardPass() { ::RunUpwardPass(*this); }
void TForm1Data::CombineUpwardLayerMeasures() { ::CombineUpwardLayerMeasures(*this); }
void TForm1Data::RunDownwardPass() { ::RunDownwardPass(*this); }
