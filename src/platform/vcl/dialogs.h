#pragma once
// The dialog service for a person: Qt file dialogs and message boxes.

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <string>
#include <string_view>

#include "platform/core/ui/dialogs.h"

namespace vcl {

// A mask that matches without regard to case on a case-sensitive file system: each letter
// becomes a class of both cases ("*.la" → "*.[lL][aA]"); "*.*" is every file.
QString CaseFreeMask(std::string_view mask);
// "desc|mask;mask|..." as Qt name filters, "desc (mask mask)", the masks case-free.
QStringList NameFilters(std::string_view filter);

// The buttons and icon of a message box for the original's flags, and the answer for a button.
struct TMessageBoxLook {
    QMessageBox::StandardButtons Buttons;
    QMessageBox::StandardButton Default;
    QMessageBox::StandardButton Escape;
    QMessageBox::Icon Icon;
};
TMessageBoxLook MessageBoxLook(unsigned flags);
int MessageBoxAnswer(QMessageBox::StandardButton button);

class TQtDialogService : public ui::TDialogService {
public:
    bool ExecuteOpen(ui::TOpenDialog& dialog) override;
    bool ExecuteSave(ui::TSaveDialog& dialog) override;
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    void ShowError(const std::string& message) override;
};

}  // namespace vcl
