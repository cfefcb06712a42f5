// The multi-well form's hand-off to the main window's batch unit correlation, and the
// correlation mode it sets there.
#include "app/form1_data.h"
#include "multiwell/lists_and_map/form6_data.h"

void TForm6Data::Button2Click() {
    BatchTargetCount = TargetCount;
    BatchRefWell = ComboBox1->Text();
    BatchTargets = TargetList;
    if (!Form1) return;
    Form1->Show();
    Form1->RunBatchUnitCorrelation();
}

void TForm6Data::N4Click() { Button2Click(); }

void TForm6Data::RadioButton4Click() {
    if (Form1) Form1->CorrelationMode = 1;
}

void TForm6Data::RadioButton5Click() {
    if (Form1) Form1->CorrelationMode = 2;
}
