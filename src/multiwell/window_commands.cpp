// The main window's commands that show the windows of the multi-well subsystem.
#include "multiwell/window_commands.h"

#include "multiwell/fault_view/form3_data.h"
#include "multiwell/lists_and_map/form5_data.h"
#include "multiwell/lists_and_map/form6_data.h"

void TForm1Data::N18Click() {
    if (Form3) Form3->Show();
}

// Clears both pick counts; the picked names and the multi-well form's map request stay.
void TForm1Data::N20Click() {
    if (!Form5) return;
    Form5->PickCount = 0;
    Form5->ExtraPickCount = 0;
    Form5->Show();
}

void TForm1Data::N24Click() {
    if (Form6) Form6->Show();
}

void BindMultiwellCommands(TForm1Data& form) {
    form.N24->OnClick = [&form] { form.N24Click(); };
}
