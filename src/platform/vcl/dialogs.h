#pragma once
// The dialog service for a person: Qt file dialogs and message boxes.

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <string>
#include <string_view>

#include "platform/core/ui/dialogs.h"

class QFileDialog;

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

// The drive folders of the drives root under their drive names: a private folder of links
// "D:" → <root>/d, one per one-letter folder of the root, for a file dialog's side bar.
class TDriveLinks {
public:
    // Makes the links anew (drives come and go) and returns them in drive order.
    QList<QUrl> Update();
    // A path picked through a link, as the same path in the drive folder; others unchanged.
    QString Resolve(const QString& path) const;
    // A side-bar place that Qt restored from its settings and that is no use now: a drive link
    // of another link folder (an earlier run's, dead or left behind), or a folder that is gone.
    bool Stale(const QUrl& place) const;

private:
    QTemporaryDir dir_;
};

class TQtDialogService : public ui::TDialogService {
public:
    bool ExecuteOpen(ui::TOpenDialog& dialog, const std::string& startFolder) override;
    bool ExecuteSave(ui::TSaveDialog& dialog, const std::string& startFolder) override;
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    void ShowError(const std::string& message) override;

private:
    template <class Dialog>
    void Prepare(QFileDialog& qt, const Dialog& d, const std::string& startFolder);
    QStringList Chosen(const QFileDialog& qt) const;

    TDriveLinks drives_;
};

}  // namespace vcl
