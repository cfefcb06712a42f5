/*
 * Shows Qt file dialogs and message boxes for the core dialog structures and writes the user's
 * choice back into them. Both file dialogs go through Prepare, which rebuilds the drive links for
 * the side bar and sets folder, filters and preselected name, and through Chosen, which turns
 * paths picked under a link back into drive folder paths. The links live in a temporary folder
 * shared by all dialogs of one service, so Update must run before Resolve can recognise a link.
 * Message boxes map flag bits to Qt buttons and the clicked button back to an ID.
 */
#include "platform/vcl/dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include "platform/core/rtl/paths.h"

namespace vcl {

namespace {

// A modal dialog already open comes first, so that the new one stacks above it. With no active
// window the result is null and the dialog has no parent.
QWidget* DialogParent() {
    QWidget* w = QApplication::activeModalWidget();
    return w ? w : QApplication::activeWindow();
}

QString DriveName(QChar letter) { return QString(letter.toUpper()) + u':'; }

bool IsDriveName(const QString& name) {
    return name.size() == 2 && name[0].isLetter() && name[0].unicode() <= 0x7F && name[1] == u':';
}

// Qt's file dialog selects a folder while its path is being typed and keeps it selected, so a
// file's full path typed in and accepted opened the folder and cleared the box instead. A typed
// path of an existing file is taken as that file alone.
class TFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    // The lookup relies on the object name inside Qt's own dialog, hence the non-native option in
    // Prepare. If the box isn't found, the plain accept still runs.
    void accept() override {
        if (const auto* box = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            const QFileInfo typed(box->text());
            if (typed.isAbsolute() && typed.isFile()) selectFile(typed.filePath());
        }
        QFileDialog::accept();
    }
};

}  // namespace

QList<QUrl> TDriveLinks::Update() {
    QList<QUrl> urls;
    if (!dir_.isValid()) return urls;
    QDir links(dir_.path());
    // QDir::System makes the listing include dead links, which would otherwise stay and block a
    // new link of the same name. Removing a link leaves the folder it points to alone.
    for (const QFileInfo& old : links.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        QFile::remove(old.filePath());
    const QDir root(QString::fromStdString(rtl::DrivesRoot()));
    for (const QFileInfo& drive : root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        const QString name = drive.fileName();
        if (name.size() != 1 || !name[0].isLetter() || name[0].unicode() > 0x7F) continue;
        const QString link = links.filePath(DriveName(name[0]));
        // A link that can't be made is left out of the list. With both "c" and "C" under the root,
        // the second fails because "C:" already exists.
        if (QFile::link(drive.absoluteFilePath(), link)) urls << QUrl::fromLocalFile(link);
    }
    return urls;
}

// With dir_ at /tmp/x, "/tmp/x/D:/a/b.la" gives rest "D:/a/b.la" and slash 2; the target of
// "/tmp/x/D:" followed by "/a/b.la" is returned. Without a slash, left(-1) keeps the whole rest,
// so the link itself resolves to its drive folder.
QString TDriveLinks::Resolve(const QString& path) const {
    if (!dir_.isValid()) return path;
    const QString prefix = dir_.path() + u'/';
    if (!path.startsWith(prefix)) return path;
    const QString rest = path.mid(prefix.size());
    const qsizetype slash = rest.indexOf(u'/');
    const QFileInfo link(prefix + rest.left(slash));
    if (!link.isSymLink()) return path;
    return link.symLinkTarget() + (slash < 0 ? QString() : rest.mid(slash));
}

bool TDriveLinks::Stale(const QUrl& place) const {
    if (!place.isLocalFile() || place.toLocalFile().isEmpty()) return false;  // "Computer" and the like
    const QFileInfo info(place.toLocalFile());
    // exists() follows links, so this also drops our own link to a drive that Update no longer
    // found.
    if (!info.exists()) return true;  // a dead link too
    const bool ours = dir_.isValid() && info.absolutePath() == QDir(dir_.path()).absolutePath();
    return info.isSymLink() && IsDriveName(info.fileName()) && !ours;
}

// Update has to run before the old places are filtered, since Stale looks at the links now on
// disk. The contains test keeps a current drive from being listed twice.
template <class Dialog>
void TQtDialogService::Prepare(QFileDialog& qt, const Dialog& d, const std::string& startFolder) {
    qt.setOption(QFileDialog::DontUseNativeDialog);  // our name filters, the same everywhere
    if (!d.Title.empty()) qt.setWindowTitle(QString::fromStdString(d.Title));
    qt.setDirectory(QString::fromStdString(startFolder));
    QList<QUrl> places = drives_.Update();
    // Qt keeps the side bar in its settings: each start's drive links would pile up there.
    for (const QUrl& place : qt.sidebarUrls())
        if (!places.contains(place) && !drives_.Stale(place)) places << place;
    qt.setSidebarUrls(places);
    const QStringList filters = NameFilters(d.Filter);
    if (!filters.isEmpty()) {
        qt.setNameFilters(filters);
        // FilterIndex counts from 1; a value out of range leaves Qt's own selection.
        if (d.FilterIndex >= 1 && d.FilterIndex <= filters.size()) qt.selectNameFilter(filters[d.FilterIndex - 1]);
    }
    if (!d.FileName.empty()) qt.selectFile(QString::fromStdString(d.FileName));
}

QStringList TQtDialogService::Chosen(const QFileDialog& qt) const {
    QStringList files;
    for (const QString& f : qt.selectedFiles()) files << drives_.Resolve(f);
    return files;
}

QString CaseFreeMask(std::string_view mask) {
    if (mask == "*.*") return QStringLiteral("*");
    const QString m = QString::fromUtf8(mask.data(), static_cast<qsizetype>(mask.size()));
    QString out;
    for (const QChar c : m) {
        // Characters without two cases, such as digits, "*" and "?", pass through unchanged.
        if (c.isLetter() && c.toLower() != c.toUpper()) {
            out += u'[';
            out += c.toLower();
            out += c.toUpper();
            out += u']';
        } else if (c == u'[') {
            // A bare "[" would open a character class, so it becomes a class holding only itself:
            // "a[1" gives "[aA][[]1".
            out += QStringLiteral("[[]");
        } else {
            out += c;
        }
    }
    return out;
}

QStringList NameFilters(std::string_view filter) {
    QStringList out;
    for (const ui::TFilterEntry& e : ui::ParseFilter(filter)) {
        QStringList masks;
        for (const std::string& m : e.Masks)
            if (!m.empty()) masks << CaseFreeMask(m);
        // An entry without masks still yields a filter, so positions stay in step with
        // FilterIndex.
        if (masks.isEmpty()) masks << QStringLiteral("*");
        // Qt reads the masks from the last parentheses, so a description may keep its own.
        out << QString::fromStdString(e.Description) + QStringLiteral(" (") + masks.join(u' ') + u')';
    }
    return out;
}

// The low four bits choose the buttons and the next four the icon, independently. Unlisted values
// keep a lone OK button or no icon.
TMessageBoxLook MessageBoxLook(unsigned flags) {
    TMessageBoxLook look{QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::NoIcon};
    switch (flags & 0x0Fu) {
        case ui::MB_OKCANCEL:
            look.Buttons = QMessageBox::Ok | QMessageBox::Cancel;
            look.Escape = QMessageBox::Cancel;
            break;
        case ui::MB_YESNO:
            look.Buttons = QMessageBox::Yes | QMessageBox::No;
            look.Default = QMessageBox::Yes;
            look.Escape = QMessageBox::No;
            break;
        default: break;
    }
    switch (flags & 0xF0u) {
        case ui::MB_ICONERROR: look.Icon = QMessageBox::Critical; break;
        case ui::MB_ICONQUESTION: look.Icon = QMessageBox::Question; break;
        case ui::MB_ICONWARNING: look.Icon = QMessageBox::Warning; break;
        case ui::MB_ICONINFORMATION: look.Icon = QMessageBox::Information; break;
        default: break;
    }
    return look;
}

int MessageBoxAnswer(QMessageBox::StandardButton button) {
    switch (button) {
        case QMessageBox::Cancel: return ui::IDCANCEL;
        case QMessageBox::Yes: return ui::IDYES;
        case QMessageBox::No: return ui::IDNO;
        default: return ui::IDOK;
    }
}

// On cancel or an empty selection d is left untouched. Multi-select takes precedence over
// ofFileMustExist, and its mode accepts existing files only.
bool TQtDialogService::ExecuteOpen(ui::TOpenDialog& d, const std::string& startFolder) {
    TFileDialog qt(DialogParent());
    qt.setAcceptMode(QFileDialog::AcceptOpen);
    const bool multi = d.Options & ui::ofAllowMultiSelect;
    qt.setFileMode(multi ? QFileDialog::ExistingFiles
                         : (d.Options & ui::ofFileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
    Prepare(qt, d, startFolder);
    if (qt.exec() != QDialog::Accepted) return false;
    const QStringList files = Chosen(qt);
    if (files.isEmpty()) return false;
    d.Files.clear();
    for (const QString& f : files) d.Files.push_back(f.toStdString());
    d.FileName = d.Files.front();
    // Position back to the 1-based index: the second filter, at 1, is stored as 2.
    const int index = qt.nameFilters().indexOf(qt.selectedNameFilter());
    if (index >= 0) d.FilterIndex = index + 1;
    return true;
}

bool TQtDialogService::ExecuteSave(ui::TSaveDialog& d, const std::string& startFolder) {
    TFileDialog qt(DialogParent());
    qt.setAcceptMode(QFileDialog::AcceptSave);
    qt.setFileMode(QFileDialog::AnyFile);
    Prepare(qt, d, startFolder);
    // The Qt option is the negative of the flag: without ofOverwritePrompt an existing file is
    // accepted without a question.
    qt.setOption(QFileDialog::DontConfirmOverwrite, !(d.Options & ui::ofOverwritePrompt));
    if (qt.exec() != QDialog::Accepted) return false;
    const QStringList files = Chosen(qt);
    if (files.isEmpty()) return false;
    d.FileName = files.front().toStdString();
    const int index = qt.nameFilters().indexOf(qt.selectedNameFilter());
    if (index >= 0) d.FilterIndex = index + 1;
    return true;
}

int TQtDialogService::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    const TMessageBoxLook look = MessageBoxLook(flags);
    QMessageBox box(look.Icon, QString::fromStdString(caption), QString::fromStdString(text), look.Buttons,
                    DialogParent());
    box.setDefaultButton(look.Default);
    box.setEscapeButton(look.Escape);
    box.exec();
    auto* clicked = box.clickedButton();
    // A box closed without a clicked button counts as its escape button: No for yes/no, Cancel for
    // OK/Cancel, otherwise OK.
    const QMessageBox::StandardButton button = clicked ? box.standardButton(clicked) : look.Escape;
    return MessageBoxAnswer(button == QMessageBox::NoButton ? look.Escape : button);
}

void TQtDialogService::ShowError(const std::string& message) {
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), QString::fromStdString(message),
                    QMessageBox::Ok, DialogParent());
    box.exec();
}

}  // namespace vcl
