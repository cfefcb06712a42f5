#pragma once
// File dialogs, message boxes and the standard error box, all through one service: the Qt
// dialogs for a person, a scripted queue of answers in tests. The service lives as long as the
// session: a dialog without an initial folder starts where the last file was chosen.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Filters keep the original's "description|pattern|description|pattern" form; a pattern may
// list several masks separated by ';'. Masks match without regard to case.
struct TFilterEntry {
    std::string Description;
    std::vector<std::string> Masks;
};
std::vector<TFilterEntry> ParseFilter(std::string_view filter);
bool FilterMatches(const TFilterEntry& entry, std::string_view fileName);

enum TOpenOption : unsigned { ofAllowMultiSelect = 1, ofOverwritePrompt = 2, ofFileMustExist = 4 };

struct TOpenDialog {
    std::string Filter;
    int FilterIndex = 1;  // 1-based, as the original
    std::string InitialDir;
    std::string Title;
    unsigned Options = ofFileMustExist;
    // Results of the last Execute: the first chosen file and all of them (host paths).
    std::string FileName;
    std::vector<std::string> Files;

    bool Execute();  // false when cancelled
};

struct TSaveDialog {
    std::string Filter;
    int FilterIndex = 1;
    std::string InitialDir;
    std::string Title;
    unsigned Options = ofOverwritePrompt;  // the dialog asks before it replaces a file
    std::string FileName;

    bool Execute();
};

// Message-box flags and answers (the original's values).
enum : unsigned { MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNO = 0x4, MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20,
                  MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40 };
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

class TDialogService {
public:
    virtual ~TDialogService() = default;
    // startFolder: where the dialog opens (see StartFolder).
    virtual bool ExecuteOpen(TOpenDialog& dialog, const std::string& startFolder) = 0;
    virtual bool ExecuteSave(TSaveDialog& dialog, const std::string& startFolder) = 0;
    virtual int MessageBox(const std::string& text, const std::string& caption, unsigned flags) = 0;
    // The application's standard error box: the message and an OK button.
    virtual void ShowError(const std::string& message) = 0;

    // The dialog's initial folder when it has one; otherwise the folder of the file last chosen
    // through this service, and before any choice the drives root.
    std::string StartFolder(const std::string& initialDir) const;
    void FileChosen(const std::string& file);

private:
    std::string lastFolder_;
};

// The service in use; there is always one (the default refuses every dialog and records
// nothing, so a test that forgot its script fails visibly).
TDialogService& Dialogs();
void SetDialogs(TDialogService* service);  // nullptr restores the default

int MessageBox(const std::string& text, const std::string& caption, unsigned flags);
void ShowError(const std::string& message);

// Runs an event handler as the message loop does: an exception that ends it is shown in the
// standard error box and the program goes on. Returns false when the handler failed.
bool RunHandler(const std::function<void()>& handler);

// Runs a command (an event handler) as RunHandler does; each time a dialog, a message box or an
// error box it showed closes, `uncovered` runs (the panes the dialog covered are repainted), so
// what the command drew before is gone and what it draws after the dialog stays in view.
bool RunCommand(const std::function<void()>& handler, const std::function<void()>& uncovered);

}  // namespace ui
