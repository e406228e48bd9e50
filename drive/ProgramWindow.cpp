#include "ProgramWindow.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace drive {

namespace {

struct Search {
    DWORD processId;
    const char* className;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char cls[256] = {};
    if (owner == search->processId && IsWindowVisible(window) && GetClassNameA(window, cls, sizeof cls) > 0 &&
        lstrcmpA(cls, search->className) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

std::string ClassOf(HWND window) {
    char cls[256] = {};
    return GetClassNameA(window, cls, sizeof cls) > 0 ? cls : "";
}

}  // namespace

HWND WaitForWindow(DWORD processId, const char* className, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        Search search = {processId, className, nullptr};
        EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found) return search.found;
        if (GetTickCount() - start > timeoutMs)
            throw std::runtime_error(std::string("no window of class ") + className + " appeared in " +
                                     std::to_string(timeoutMs) + " ms");
        Sleep(50);
    }
}

MainWindow FindControls(HWND form) {
    MainWindow w;
    w.form = form;
    for (HWND child = GetWindow(form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::string cls = ClassOf(child);
        const LONG style = GetWindowLongA(child, GWL_STYLE);
        if (lstrcmpiA(cls.c_str(), "Edit") == 0) w.memo = child;
        else if (lstrcmpiA(cls.c_str(), "Static") == 0) w.label = child;
        else if (lstrcmpiA(cls.c_str(), "Button") == 0) {
            if ((style & BS_TYPEMASK) == BS_AUTOCHECKBOX) w.checkBox = child;
            else w.button = child;
        }
    }
    if (!w.memo || !w.button || !w.checkBox || !w.label)
        throw std::runtime_error("the main window lacks one of its four controls");
    return w;
}

std::string WindowText(HWND window, DWORD timeoutMs) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, timeoutMs, &length))
        throw std::runtime_error("WM_GETTEXTLENGTH timed out");
    std::vector<char> text(length + 1);
    DWORD_PTR got = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, timeoutMs, &got))
        throw std::runtime_error("WM_GETTEXT timed out");
    return std::string(text.data(), got < text.size() ? got : text.size() - 1);
}

void Click(HWND button, DWORD timeoutMs) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_NORMAL, timeoutMs, &result))
        throw std::runtime_error("the click was not handled within " + std::to_string(timeoutMs) + " ms");
}

bool IsChecked(HWND checkBox) {
    DWORD_PTR state = 0;
    SendMessageTimeoutA(checkBox, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 10000, &state);
    return state == BST_CHECKED;
}

void SaveScreenshot(HWND window, const std::string& path) {
    RECT r;
    GetWindowRect(window, &r);
    const int width = r.right - r.left, height = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    SelectObject(memory, old);

    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    const DWORD stride = ((width * 3) + 3) & ~3u;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(stride) * height);
    GetDIBits(memory, bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);

    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!out || std::fwrite(&file, sizeof file, 1, out.get()) != 1 ||
        std::fwrite(&info, sizeof info, 1, out.get()) != 1 ||
        std::fwrite(pixels.data(), 1, pixels.size(), out.get()) != pixels.size())
        throw std::runtime_error("cannot write " + path);
}

}  // namespace drive
