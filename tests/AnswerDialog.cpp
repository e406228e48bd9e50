// Helper process for tests: a dialog the dialog manager makes from a
// template (AnswerDialog.rc): a group box framing two radio buttons, a check
// box, a name and a password box, OK and Cancel. Arguments: the title and
// the check box's text as hex digits of their UTF-8 bytes, then X Y W H.
// Prints "ready HANDLE" (decimal); each OK prints "answers check=C radio=R
// name=HEX password=HEX" and leaves it open; it ends when its input closes.
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "StandardInput.h"

namespace {

int place[4] = {};
std::wstring title, checkText;

std::wstring FromHex(const std::wstring& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(std::wstring(hex, i, 2), nullptr, 16));
    std::wstring text(bytes.size(), L'\0');
    text.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), &text[0], static_cast<int>(text.size()))));
    return text;
}

std::string Hex(const std::wstring& text) {
    std::string bytes(text.size() * 4 + 1, '\0');
    bytes.resize(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &bytes[0], static_cast<int>(bytes.size()), nullptr, nullptr)));
    std::string hex;
    for (const char c : bytes) {
        static const char digits[] = "0123456789ABCDEF";
        hex += digits[static_cast<unsigned char>(c) >> 4];
        hex += digits[c & 0xF];
    }
    return hex;
}

void Say(const std::string& line) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

std::wstring ItemText(HWND dialog, int id) {
    wchar_t text[256] = {};
    GetDlgItemTextW(dialog, id, text, 256);
    return text;
}

INT_PTR CALLBACK Answers(HWND dialog, UINT message, WPARAM wp, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        SetWindowTextW(dialog, title.c_str());
        SetDlgItemTextW(dialog, 204, checkText.c_str());  // the check box: the first with 204
        SetWindowPos(dialog, nullptr, place[0], place[1], place[2], place[3], SWP_NOZORDER);
        Say("ready " + std::to_string(reinterpret_cast<UINT_PTR>(dialog)) + "\n");
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK) {
            const int radio = IsDlgButtonChecked(dialog, 202) ? 202 : IsDlgButtonChecked(dialog, 203) ? 203 : 0;
            Say("answers check=" + std::to_string(IsDlgButtonChecked(dialog, 204)) + " radio=" + std::to_string(radio) +
                " name=" + Hex(ItemText(dialog, 205)) + " password=" + Hex(ItemText(dialog, 206)) + "\n");
            return TRUE;
        }
        if (LOWORD(wp) == IDCANCEL) EndDialog(dialog, 0);
        return TRUE;
    case WM_APP: EndDialog(dialog, 0); return TRUE;
    }
    return FALSE;
}

HWND shown = nullptr;

DWORD WINAPI CloseWhenInputEnds(void*) {
    std::string line;
    while (drive::ReadInputLine(line)) {
    }
    PostMessageW(shown, WM_APP, 0, 0);
    return 0;
}

INT_PTR CALLBACK Started(HWND dialog, UINT message, WPARAM wp, LPARAM lp) {
    if (message == WM_INITDIALOG) {
        shown = dialog;
        if (HANDLE thread = CreateThread(nullptr, 0, CloseWhenInputEnds, nullptr, 0, nullptr)) CloseHandle(thread);
    }
    return Answers(dialog, message, wp, lp);
}

}  // namespace

int WINAPI WinMain(HINSTANCE self, HINSTANCE, LPSTR, int) {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 7) return 2;
    title = FromHex(argv[1]);
    checkText = FromHex(argv[2]);
    for (int i = 0; i < 4; ++i) place[i] = std::stoi(argv[3 + i]);
    LocalFree(argv);
    return DialogBoxParamW(self, MAKEINTRESOURCEW(1), nullptr, Started, 0) == -1 ? 3 : 0;
}
