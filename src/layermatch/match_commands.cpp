/*
 * Gives five menu items click handlers that hold the form by reference, so it must outlive them.
 */
#include "layermatch/match_commands.h"

void BindMatchingCommands(TForm1Data& form) {
    form.N3->OnClick = [&form] { form.N3Click(); };
    form.N10->OnClick = [&form] { form.N10Click(); };
    form.N11->OnClick = [&form] { form.N11Click(); };
    form.N12->OnClick = [&form] { form.N12Click(); };
    form.N13->OnClick = [&form] { form.N13Click(); };
}
