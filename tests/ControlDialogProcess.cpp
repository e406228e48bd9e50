#include "ControlDialogProcess.h"

#include <sstream>
#include <stdexcept>
#include <vector>

#include "TestWindows.h"

namespace test {

ControlDialogProcess::ControlDialogProcess(Windows windows)
    : stem_(UniqueName("QvCtl")),
      child_("\"" + drive::ExeBesideThis("control_dialog.exe") + "\" " + stem_ +
             (windows == Windows::AndFromTemplate ? " template" : "")) {
    std::istringstream answer(child_.ReadLine(30000));
    std::string word;
    unsigned long long dialog = 0, hung = 0, fromTemplate = 0;
    if (!(answer >> word >> dialog >> hung) || word != "ready") throw std::runtime_error("control_dialog did not start");
    if (windows == Windows::AndFromTemplate && !(answer >> fromTemplate))
        throw std::runtime_error("control_dialog made no dialog from its template");
    dialog_ = reinterpret_cast<HWND>(static_cast<UINT_PTR>(dialog));
    hung_ = reinterpret_cast<HWND>(static_cast<UINT_PTR>(hung));
    fromTemplate_ = reinterpret_cast<HWND>(static_cast<UINT_PTR>(fromTemplate));
}

namespace {

struct Search {
    int id;
    HWND found;
};

BOOL CALLBACK HasId(HWND w, LPARAM p) {
    auto* s = reinterpret_cast<Search*>(p);
    if (GetDlgCtrlID(w) != s->id) return TRUE;
    s->found = w;
    return FALSE;
}

}  // namespace

HWND ControlDialogProcess::Control(int id) const {
    Search search{id, nullptr};
    for (const HWND top : {dialog_, hung_, fromTemplate_})
        if (top && !search.found) EnumChildWindows(top, HasId, reinterpret_cast<LPARAM>(&search));
    if (!search.found) throw std::runtime_error("no control " + std::to_string(id));
    return search.found;
}

std::wstring PlatformText(HWND control) {
    std::vector<wchar_t> buffer(40000);
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(control, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()),
                             SMTO_ABORTIFHUNG, 5000, &copied))
        throw std::runtime_error("WM_GETTEXT unanswered");
    return std::wstring(buffer.data());
}

std::string Title(HWND window) {
    char title[256] = {};
    GetWindowTextA(window, title, sizeof title);
    return title;
}

bool Eventually(const std::function<bool()>& shows) {
    for (const DWORD start = GetTickCount(); GetTickCount() - start < 15000; Sleep(25))
        if (shows()) return true;
    return shows();
}

}  // namespace test
