#include "platform/core/ui/dialogs.h"

#include <cstdio>
#include <exception>

#include "platform/core/rtl/dirscan.h"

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
    bool ExecuteOpen(TOpenDialog&) override { return false; }
    bool ExecuteSave(TSaveDialog&) override { return false; }
    int MessageBox(const std::string&, const std::string&, unsigned) override { return IDCANCEL; }
    void ShowError(const std::string& message) override {
        std::fprintf(stderr, "%s\n", message.c_str());
        std::fflush(stderr);
    }
};

DefaultDialogs& DefaultService() {
    static DefaultDialogs service;
    return service;
}

TDialogService* g_service = nullptr;

}  // namespace

std::vector<TFilterEntry> ParseFilter(std::string_view filter) {
    std::vector<std::string_view> parts;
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
        if (i + 1 < parts.size()) {
            std::string_view masks = parts[i + 1];
            while (true) {
                const std::size_t semi = masks.find(';');
                const std::string_view mask = TrimBlanks(masks.substr(0, semi));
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
    const std::size_t sep = fileName.find_last_of("/\\");
    if (sep != std::string_view::npos) fileName.remove_prefix(sep + 1);
    for (const std::string& mask : entry.Masks)
        if (rtl::MatchesMask(fileName, mask)) return true;
    return false;
}

TDialogService& Dialogs() { return g_service ? *g_service : DefaultService(); }

void SetDialogs(TDialogService* service) { g_service = service; }

bool TOpenDialog::Execute() { return Dialogs().ExecuteOpen(*this); }

bool TSaveDialog::Execute() { return Dialogs().ExecuteSave(*this); }

int MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    return Dialogs().MessageBox(text, caption, flags);
}

bool RunHandler(const std::function<void()>& handler) {
    try {
        if (handler) handler();
        return true;
    } catch (const std::exception& e) {
        Dialogs().ShowError(e.what());
    } catch (...) {
        Dialogs().ShowError(std::string());
    }
    return false;
}

}  // namespace ui
