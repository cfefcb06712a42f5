// 储层对比 (N3): the Gaussian-kernel density search for the window file exported last.
#include "layermatch/match_members.h"
#include "layermatch/kernel_density.h"
#include "platform/core/rtl/exceptions.h"

void TForm1Data::N3Click() {
    if (LastWindowFilePath.empty()) throw rtl::EFOpenError("No window file has been exported yet");
    const auto reference = layermatch::ReadRequiredWindowFile(LastWindowFilePath, layermatch::TWindowValues::Rounded,
                                                              layermatch::kKernelWindowRows + 1, 1);
    const layermatch::TWellCurves well = layermatch::WellCurves(NewLogTable, NewSampleCount, NewCurveColumns);
    StoreReferenceWindow(*this, reference);
    CurveCount = layermatch::kCurves;
    const layermatch::TKernelResult result = layermatch::KernelDensityMatch(reference, well);
    DrawMatchTexts(*this, result.Texts);
    KernelListDepths = result.ListDepths;
    KernelAgreedDepth = result.AgreedDepth;
}
