/*
 * Runs file dialogs, message boxes and error boxes through a replaceable service, and command
 * handlers with their exceptions turned into error boxes. A command registers a repaint function
 * for as long as it runs; each box shown through the functions here calls it on closing, whatever
 * the answer. File dialogs also share a remembered folder, held by the service, which a choice
 * updates and the next dialog without a folder of its own starts from. Filter strings are split
 * into entries whose masks are tested against bare file names.
 */
#include "platform/core/ui/dialogs.h"

#include <cstdio>
#include <exception>

#include "platform/core/rtl/dirscan.h"
#include "platform/core/rtl/filenames.h"
#include "platform/core/rtl/paths.h"

namespace ui {

namespace {

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Used when no service is installed: every dialog is cancelled.
class DefaultDialogs final : public TDialogService {
public:
    bool ExecuteOpen(TOpenDialog&, const std::string&) override { return false; }
    bool ExecuteSave(TSaveDialog&, const std::string&) override { return false; }
    int MessageBox(const std::string&, const std::string&, unsigned) override { return IDCANCEL; }
    void ShowError(const std::string& message) override {
        std::fprintf(stderr, "%s\n", message.c_str());
        std::fflush(stderr);
    }
};

// Built on first use, so dialogs can be called before a service is installed.
DefaultDialogs& DefaultService() {
    static DefaultDialogs service;
    return service;
}

TDialogService* g_service = nullptr;
// What the running command repaints when a dialog it showed closes; none outside a command.
const std::function<void()>* g_uncovered = nullptr;

// A dialog, message box or error box has closed: the command's panes are repainted at once.
void Uncovered() {
    const std::function<void()>* uncovered = g_uncovered;
    if (!uncovered || !*uncovered) return;
    g_uncovered = nullptr;  // an error shown by the repaint itself repaints nothing more
    (*uncovered)();
    g_uncovered = uncovered;
}

// Runs one dialog of a service from its start folder; a choice moves the session's folder.
template <class Dialog, class Run>
bool ExecuteFrom(Dialog& dialog, Run run) {
    TDialogService& service = Dialogs();
    const bool chosen = run(service, service.StartFolder(dialog.InitialDir));
    // A cancelled dialog leaves the remembered folder alone, but the repaint below is still needed
    // since the dialog covered the panes.
    if (chosen) service.FileChosen(dialog.FileName);
    Uncovered();
    return chosen;
}

}  // namespace

std::vector<TFilterEntry> ParseFilter(std::string_view filter) {
    std::vector<std::string_view> parts;
    // "Text|*.txt;*.log|All|*" gives four parts and so two entries. A bar at the very end adds no
    // empty part.
    while (!filter.empty()) {
        const std::size_t bar = filter.find('|');
        parts.push_back(filter.substr(0, bar));
        if (bar == std::string_view::npos) break;
        filter.remove_prefix(bar + 1);
    }
    std::vector<TFilterEntry> entries;
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        TFilterEntry entry;
        entry.Description = std::string(parts[i]);
        // A last description without masks still becomes an entry, one that matches no file.
        if (i + 1 < parts.size()) {
            std::string_view masks = parts[i + 1];
            while (true) {
                const std::size_t semi = masks.find(';');
                const std::string_view mask = TrimBlanks(masks.substr(0, semi));
                // Blank masks are dropped: "*.txt; ;*.log" yields two.
                if (!mask.empty()) entry.Masks.emplace_back(mask);
                if (semi == std::string_view::npos) break;
                masks.remove_prefix(semi + 1);
            }
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool FilterMatches(const TFilterEntry& entry, std::string_view fileName) {
    // Either slash ends the folder part, so "data\a.txt" is matched as "a.txt".
    const std::size_t sep = fileName.find_last_of("/\\");
    if (sep != std::string_view::npos) fileName.remove_prefix(sep + 1);
    for (const std::string& mask : entry.Masks)
        if (rtl::MatchesMask(fileName, mask)) return true;
    return false;
}

std::string TDialogService::StartFolder(const std::string& initialDir) const {
    // The dialog's own folder wins, then the last one chosen, then the drives root.
    if (!initialDir.empty()) return initialDir;
    return lastFolder_.empty() ? rtl::DrivesRoot() : lastFolder_;
}

void TDialogService::FileChosen(const std::string& file) {
    std::string folder = rtl::ExtractFilePath(file);
    // The length test keeps a lone "/" whole instead of emptying it.
    if (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    // A choice without a folder part keeps the earlier folder.
    if (!folder.empty()) lastFolder_ = std::move(folder);
}

TDialogService& Dialogs() { return g_service ? *g_service : DefaultService(); }

// Only the pointer is kept, so the service must outlive its use here; null brings back the default
// one.
void SetDialogs(TDialogService* service) { g_service = service; }

bool TOpenDialog::Execute() {
    return ExecuteFrom(*this, [this](TDialogService& s, const std::string& start) { return s.ExecuteOpen(*this, start); });
}

bool TSaveDialog::Execute() {
    return ExecuteFrom(*this, [this](TDialogService& s, const std::string& start) { return s.ExecuteSave(*this, start); });
}

int MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    const int answer = Dialogs().MessageBox(text, caption, flags);
    Uncovered();
    return answer;
}

void ShowError(const std::string& message) {
    Dialogs().ShowError(message);
    Uncovered();
}

bool RunHandler(const std::function<void()>& handler) {
    try {
        // An empty handler counts as success.
        if (handler) handler();
        return true;
    } catch (const std::exception& e) {
        ShowError(e.what());
    } catch (...) {
        // An exception of unknown type has no text to show, yet still brings up an error box and
        // gives false.
        ShowError(std::string());
    }
    return false;
}

bool RunCommand(const std::function<void()>& handler, const std::function<void()>& uncovered) {
    // Saved so that a command run inside another hands the outer repaint back when it ends.
    const std::function<void()>* outer = g_uncovered;
    g_uncovered = &uncovered;
    // The error box for a failed handler opens inside this call, while the command's repaint is
    // still registered, so closing it repaints too.
    const bool ok = RunHandler(handler);
    g_uncovered = outer;
    return ok;
}

}  // namespace ui
