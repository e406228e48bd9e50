// Benchmark helper: "window_flood <count> <seed>" creates that many hidden
// top-level windows, says "ready <count>", and keeps them until its standard
// input is closed. Titles vary like real ones so the sort has work to do.
// Each line "change" on its input retitles two titled windows, closes one and
// opens two titled ones, then it says "changed".
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "StandardInput.h"

namespace {

// Words the locale orders unlike their bytes: case, accents, hyphens, digits.
const char* const kWords[] = {
    "Untitled", "report", "Settings", "\xC4" "pfel", "Azur", "co-op", "coop", "can't", "cant",
    "Zebra",    "_tmp",   "\xE9" "lan", "ezra", "Window10", "Window2", "MAIN", "main", "Stra\xDF" "e",
    "Strasse",  "Notes",  "inbox",    "Build", "Output", "Properties", "Debug", "Mail", "music",
};
const char* const kSeparators[] = {" ", " - ", " : ", " | ", ""};

struct Random {
    unsigned long long state;
    unsigned Next(unsigned bound) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<unsigned>((state >> 33) % bound);
    }
};

std::string MakeTitle(Random& random) {
    if (random.Next(40) == 0) return std::string();  // some windows have no title
    std::string title;
    const unsigned words = 1 + random.Next(4);
    for (unsigned i = 0; i < words; ++i) {
        if (i) title += kSeparators[random.Next(sizeof kSeparators / sizeof *kSeparators)];
        title += kWords[random.Next(sizeof kWords / sizeof *kWords)];
    }
    if (random.Next(3) == 0) title += " " + std::to_string(random.Next(100000));
    if (random.Next(200) == 0) title += std::string(90, 'x');  // longer than the report keeps
    return title;
}

std::string MakeTitled(Random& random) {
    std::string title;
    while (title.empty()) title = MakeTitle(random);
    return title;
}

// A titled window's line leaves the report or moves in it.
HWND TitledWindow(std::vector<HWND>& windows, Random& random) {
    for (;;) {
        const std::size_t at = random.Next(static_cast<unsigned>(windows.size()));
        if (GetWindowTextLengthA(windows[at]) > 0) return windows[at];
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    if (__argc < 3) return 2;
    const int count = std::atoi(__argv[1]);
    Random random{std::strtoull(__argv[2], nullptr, 10) * 2654435761ULL + 1};

    const int kClasses = 6;
    std::string classNames[kClasses];
    for (int i = 0; i < kClasses; ++i) {
        classNames[i] = "QvFlood" + std::string(1, static_cast<char>('A' + i));
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = instance;
        wc.lpszClassName = classNames[i].c_str();
        if (!RegisterClassA(&wc)) return 3;
    }
    std::vector<HWND> windows;
    const auto open = [&](const std::string& title) {
        HWND window = CreateWindowExA(0, classNames[random.Next(kClasses)].c_str(), title.c_str(),
                                      WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, instance, nullptr);
        if (window) windows.push_back(window);
        return window != nullptr;
    };
    int made = 0;
    for (; made < count; ++made)
        if (!open(MakeTitle(random))) break;
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue, before anyone posts to it
    const std::string ready = "ready " + std::to_string(made) + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), ready.data(), static_cast<DWORD>(ready.size()), &written, nullptr);
    drive::PostInputLines(GetCurrentThreadId(), WM_APP);
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (msg.hwnd || msg.message != WM_APP) {
            DispatchMessageA(&msg);
            continue;
        }
        for (int i = 0; i < 2; ++i) SetWindowTextA(TitledWindow(windows, random), MakeTitled(random).c_str());
        HWND closed = TitledWindow(windows, random);
        DestroyWindow(closed);
        windows.erase(std::find(windows.begin(), windows.end(), closed));
        for (int i = 0; i < 2; ++i) open(MakeTitled(random));
        const char changed[] = "changed\n";
        WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), changed, sizeof changed - 1, &written, nullptr);
    }
    return made == count ? 0 : 4;
}
