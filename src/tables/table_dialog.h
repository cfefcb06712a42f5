#pragma once
// The dialog step shared by the main window's table readers (unit and small-layer tables).

#include <string>
#include <utility>

#include "platform/core/ui/dialogs.h"

namespace tables {

// Shows `dialog` with `filter`. A cancel returns false and nothing else happens. Otherwise
// read(path) reads the chosen table into a fresh result (an unreadable table raises there, with
// nothing changed), then store(result, path) puts it into the window's members.
template <class Read, class Store>
bool ReadChosenTable(ui::TOpenDialog& dialog, const char* filter, Read&& read, Store&& store) {
    dialog.Filter = filter;
    if (!dialog.Execute()) return false;
    const std::string path = dialog.FileName;
    auto result = std::forward<Read>(read)(path);
    std::forward<Store>(store)(*result, path);
    return true;
}

}  // namespace tables
