// Times qvlist's watch that acts, with 1,000 extra hidden windows open: from
// just before CreateWindow to the moment the new window's procedure receives
// the action (WM_CLOSE for /close; BN_CLICKED from its button for a control's
// /click), one window at a time, each made in this process once the watch has
// finished its first look. Target: within 500 ms at the default interval.
// Beside it, where the time goes: CreateWindow with no watch running, the
// creation hook alone (the comparison all but stopped), and the comparison
// alone, which finds what the hook missed. Then a wizard's page: a window
// already open, acted on, whose button comes to read "Next >", from
// SetWindowText to BN_CLICKED. Target: within 500 ms.
//   watch_latency [--runs N] [--windows N] [--pages]   (--pages: the wizard's alone)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "HelperProcesses.h"
#include "Median.h"
#include "Milliseconds.h"

namespace {

using namespace bench;

const wchar_t kCloseClass[] = L"QvBenchLatencyClose";
const wchar_t kClickClass[] = L"QvBenchLatencyClick";
constexpr int kButtonId = 101;

// What the probe window's procedure saw; one probe at a time.
double arrivedAt = 0;
bool childFailed = false;

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        if (std::wcscmp(create->lpszClass, kClickClass) == 0 &&
            !CreateWindowExW(0, L"Button", L"Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 80, 24, window,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(kButtonId)), create->hInstance, nullptr))
            childFailed = true;
        return 0;
    }
    case WM_CLOSE:
        if (!arrivedAt) arrivedAt = NowMs();
        break;  // DefWindowProc destroys it
    case WM_COMMAND:
        if (LOWORD(wParam) == kButtonId && HIWORD(wParam) == BN_CLICKED && !arrivedAt) arrivedAt = NowMs();
        return 0;
    default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void Register(const wchar_t* name) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = ProbeProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = name;
    if (!RegisterClassW(&wc)) throw std::runtime_error("cannot register the probe's class");
}

// Runs this thread's messages until the action arrives or the limit passes.
bool AwaitAction(double limitMs) {
    const double end = NowMs() + limitMs;
    while (!arrivedAt) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        if (arrivedAt) break;
        const double left = end - NowMs();
        if (left <= 0) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left) + 1, QS_ALLINPUT);
    }
    return true;
}

// Keeps the thread's queue running for a while, as a program's would.
void Pump(double ms) {
    const double end = NowMs() + ms;
    for (double left; (left = end - NowMs()) > 0;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left) + 1, QS_ALLINPUT);
    }
}

struct Latencies {
    std::vector<double> total;     // CreateWindow called to the action received
    std::vector<double> creation;  // CreateWindow called to its return
};

// One window made, and its action awaited, on the calling thread.
struct Probe {
    double total = 0, creation = 0;
    std::string failure;
};

Probe OpenAndAwait(const wchar_t* className) {
    Probe p;
    arrivedAt = 0;
    childFailed = false;
    const double start = NowMs();
    const HWND window = CreateWindowExW(0, className, L"QuorVane benchmark: latency probe",
                                        WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 200, nullptr, nullptr,
                                        GetModuleHandleW(nullptr), nullptr);
    p.creation = NowMs() - start;
    if (!window || childFailed) {
        p.failure = "cannot make the probe window";
        if (window) DestroyWindow(window);
        return p;
    }
    const bool arrived = AwaitAction(20000);
    if (IsWindow(window)) DestroyWindow(window);
    if (!arrived) p.failure = "no action within 20 s";
    p.total = arrivedAt - start;
    return p;
}

// The same windows made with no watch running: what CreateWindow costs alone.
std::vector<double> CreationAlone(const wchar_t* className, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        Pump(300 + (i * 37) % 100);
        const double start = NowMs();
        const HWND window = CreateWindowExW(0, className, L"QuorVane benchmark: latency probe",
                                            WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 200, nullptr, nullptr,
                                            GetModuleHandleW(nullptr), nullptr);
        times.push_back(NowMs() - start);
        if (!window) throw std::runtime_error("cannot make the probe window");
        Pump(100);
        DestroyWindow(window);
    }
    return times;
}

// qvlist watching with one rule until this ends it.
class Watcher {
public:
    Watcher(const std::string& rule, const std::string& switches)
        : child_("\"" + drive::ExeBesideThis("qvlist.exe") + "\" /watch " + rule + " /csv " + switches) {
        // The header comes once the first look is done.
        const std::string header = child_.ReadLine(120000);
        if (header.rfind("time,", 0) != 0) throw std::runtime_error("qvlist /watch began with: " + header);
    }
    // It watches until stopped; nothing of it is kept.
    ~Watcher() { TerminateProcess(child_.Process(), 0); }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    std::string Line() { return child_.ReadLine(20000); }

private:
    drive::ChildProcess child_;
};

// A message posted to this thread and taken: Wine tells a thread which hooks
// are set only with a message it takes, and a window made without that news
// gives no creation event.
void TakeMessage() {
    MSG msg;
    PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0);
    PeekMessageW(&msg, nullptr, WM_APP, WM_APP, PM_REMOVE);
}

// A thread that took its last message before any hook was set, and takes
// none until it makes its window: it makes it without the creation event.
class QuietThread {
public:
    explicit QuietThread(const wchar_t* className) : className_(className) {
        go_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        ready_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        if (go_ && ready_) thread_ = CreateThread(nullptr, 0, &QuietThread::Run, this, 0, nullptr);
        if (!thread_ || WaitForSingleObject(ready_, 60000) != WAIT_OBJECT_0) {
            Close();
            throw std::runtime_error("cannot start a quiet thread");
        }
    }
    ~QuietThread() { Close(); }
    QuietThread(const QuietThread&) = delete;
    QuietThread& operator=(const QuietThread&) = delete;

    Probe Open() {
        SetEvent(go_);
        if (WaitForSingleObject(thread_, 60000) != WAIT_OBJECT_0) throw std::runtime_error("a quiet thread hangs");
        return probe_;
    }

private:
    void Close() {
        if (thread_) {
            cancelled_ = true;  // a thread never asked to open its window ends without
            SetEvent(go_);
            WaitForSingleObject(thread_, 60000);
            CloseHandle(thread_);
        }
        if (go_) CloseHandle(go_);
        if (ready_) CloseHandle(ready_);
    }

    static DWORD WINAPI Run(void* self) {
        auto& t = *static_cast<QuietThread*>(self);
        TakeMessage();
        SetEvent(t.ready_);
        WaitForSingleObject(t.go_, INFINITE);
        if (!t.cancelled_) t.probe_ = OpenAndAwait(t.className_);
        return 0;
    }

    const wchar_t* className_;
    HANDLE go_ = nullptr, ready_ = nullptr, thread_ = nullptr;
    bool cancelled_ = false;
    Probe probe_;
};

enum class Opener {
    Answering,  // just after a message taken, as a program opens a window
    Quiet,      // by a thread that has taken no message since before the watch began
};

// `runs` windows of the class, one after another, each waited for, its line
// read, then gone before the next.
Latencies Measure(const wchar_t* className, const std::string& rule, const std::string& switches, int runs,
                  Opener opener) {
    // Before the watch: they must not hear of its hook.
    std::vector<std::unique_ptr<QuietThread>> quiet;
    if (opener == Opener::Quiet)
        for (int i = 0; i < runs; ++i) quiet.push_back(std::make_unique<QuietThread>(className));
    Watcher watch(rule, switches);
    Pump(1000);  // its first comparisons
    Latencies l;
    for (int i = 0; i < runs; ++i) {
        // A pause that falls differently against the watch's interval each time.
        Pump(300 + (i * 37) % 100);
        Probe p;
        if (opener == Opener::Quiet) {
            p = quiet[static_cast<std::size_t>(i)]->Open();
        } else {
            TakeMessage();
            p = OpenAndAwait(className);
        }
        if (!p.failure.empty()) throw std::runtime_error("qvlist /watch " + rule + ": " + p.failure);
        std::fprintf(stderr, "  %2d: %7.1f ms, CreateWindow %7.1f ms\n", i + 1, p.total, p.creation);
        l.total.push_back(p.total);
        l.creation.push_back(p.creation);
        const std::string line = watch.Line();
        if (line.find(",done,") == std::string::npos) throw std::runtime_error("qvlist wrote: " + line);
        Pump(100);
    }
    return l;
}

// A wizard's pages: one frame open all along, its button retitled to
// "Next >" as a new page's would be, and the click awaited each time.
std::vector<double> MeasurePages(int runs) {
    const HWND frame = CreateWindowExW(0, kClickClass, L"QuorVane benchmark: wizard", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                       40, 40, 300, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    const HWND button = frame ? GetDlgItem(frame, kButtonId) : nullptr;
    if (!button) throw std::runtime_error("cannot make the wizard's window");
    std::vector<double> times;
    {
        Watcher watch("/class QvBenchLatencyClick /controltext \"Next >\" /click", "");
        Pump(1000);
        for (int i = 0; i < runs; ++i) {
            // Long enough for a look to see the page without its Next: a
            // button that reads Next again before any look saw it otherwise
            // goes on matching.
            Pump(800 + (i * 37) % 100);
            arrivedAt = 0;
            const double start = NowMs();
            SetWindowTextW(button, L"Next >");
            const bool arrived = AwaitAction(20000);
            if (!arrived) throw std::runtime_error("a page's Next was not clicked within 20 s");
            times.push_back(arrivedAt - start);
            std::fprintf(stderr, "  %2d: %7.1f ms\n", i + 1, times.back());
            const std::string line = watch.Line();
            if (line.find(",done,") == std::string::npos) throw std::runtime_error("qvlist wrote: " + line);
            SetWindowTextW(button, L"Go");  // the next page's button, not yet Next
        }
    }
    DestroyWindow(frame);
    return times;
}

double Worst(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

void PrintRow(const char* label, const Latencies& l, bool target) {
    std::printf("  %-40s median %6.1f ms, worst %6.1f ms", label, Median(l.total), Worst(l.total));
    if (target) std::printf(" (target 500 ms: %s)", Worst(l.total) <= 500 ? "met" : "MISSED");
    std::printf("\n  %-40s median %6.1f ms, worst %6.1f ms\n", "  CreateWindow's own time",
                Median(l.creation), Worst(l.creation));
    std::fflush(stdout);
}

int Run(int runs, int windows, bool pagesOnly) {
    Register(kCloseClass);
    Register(kClickClass);
    Flood flood;
    std::fprintf(stderr, "watch latency: %d windows...\n", windows);
    flood.GrowTo(windows);
    if (pagesOnly) {
        const std::vector<double> pages = MeasurePages(runs);
        std::printf("qvlist /watch, %d-bit build, %d extra hidden windows: a wizard's page, its button coming to read \"Next >\"\n"
                    "  /controltext \"Next >\" /click: median %6.1f ms, worst %6.1f ms of %d (target 500 ms: %s)\n",
                    static_cast<int>(sizeof(void*) * 8), windows, Median(pages), Worst(pages), runs,
                    Worst(pages) <= 500 ? "met" : "MISSED");
        return 0;
    }

    std::fprintf(stderr, "watch latency: no watch...\n");
    Latencies alone;
    alone.creation = CreationAlone(kCloseClass, runs);
    const std::string close = "/class QvBenchLatencyClose /close";
    std::fprintf(stderr, "watch latency: /close, no creation event...\n");
    // First: once a watch has run, Wine counts its hook as set for a while after it ended.
    const Latencies compared = Measure(kCloseClass, close, "", runs, Opener::Quiet);
    std::fprintf(stderr, "watch latency: /close...\n");
    const Latencies closed = Measure(kCloseClass, close, "", runs, Opener::Answering);
    std::fprintf(stderr, "watch latency: /control Button1 /click...\n");
    const Latencies clicked =
        Measure(kClickClass, "/class QvBenchLatencyClick /control Button1 /click", "", runs, Opener::Answering);
    std::fprintf(stderr, "watch latency: /close, hook alone...\n");
    const Latencies hook = Measure(kCloseClass, close, "/interval 86400000", runs, Opener::Answering);
    std::fprintf(stderr, "watch latency: a wizard's pages...\n");
    const std::vector<double> pages = MeasurePages(runs);

    std::printf("\nqvlist /watch that acts, %d-bit build, %d extra hidden windows, default interval (100 ms):\n"
                "  from CreateWindow (a shown window) to the action's message in its window procedure,\n"
                "  %d windows one at a time, each opened just after its thread took a message\n",
                static_cast<int>(sizeof(void*) * 8), windows, runs);
    PrintRow("/class C /close", closed, true);
    PrintRow("/class C /control Button1 /click", clicked, true);
    std::printf("  where the time goes:\n");
    std::printf("  %-40s median %6.1f ms, worst %6.1f ms\n", "CreateWindow, no watch running", Median(alone.creation),
                Worst(alone.creation));
    PrintRow("/close, the hook alone (/interval 1 day)", hook, false);
    PrintRow("/close, the comparison alone (*)", compared, true);
    std::printf("  (*) each window made by a thread that took its last message before the watch\n"
                "      began: Wine tells a thread of new hooks only with a message it takes, so no\n"
                "      creation event comes, and the comparison finds the window\n");
    std::printf("  a wizard's page: its button, in a window open all along, comes to read \"Next >\"\n");
    std::printf("  %-40s median %6.1f ms, worst %6.1f ms (target 500 ms: %s)\n", "/controltext \"Next >\" /click",
                Median(pages), Worst(pages), Worst(pages) <= 500 ? "met" : "MISSED");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 20, windows = 1000;
    bool pagesOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--pages") == 0) {
            pagesOnly = true;
            continue;
        }
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--windows") == 0 && i + 1 < argc) {
            windows = std::max(0, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: %s [--runs N] [--windows N] [--pages]\n", argv[0]);
            return 2;
        }
    }
    try {
        return Run(runs, windows, pagesOnly);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "watch_latency: %s\n", e.what());
        return 1;
    }
}
