/*
 * Routes two menu clicks to the form, which must outlive them.
 */
#include "layercorr/layer_commands.h"

void BindLayerCorrelationCommands(TForm1Data& form) {
    form.N14->OnClick = [&form] { form.N14Click(); };
    form.N25->OnClick = [&form] { form.N25Click(); };
}
