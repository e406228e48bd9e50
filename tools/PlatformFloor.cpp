// Benchmark helper: the least a first click can cost on this platform. It
// does the bare queries, forms the same report (untimed), and gives it by one
// WM_SETTEXT to a fresh, shown memo of the main form's layout: the memo's
// style, size and font. Prints "<queries µs> <WM_SETTEXT µs> <lines>" and ends.
#include <windows.h>

#include <cstdio>
#include <string>

#include "Application.h"
#include "QueryPass.h"
#include "Unit1.h"

int main() {
    vcl::Application.Initialize();
    const drive::QueryPass queries = drive::TimedQueryPass();
    vcl::TStringList lines;
    GatherWindowLines(false, lines);
    const std::string text = lines.Text();

    TForm1 form;
    form.LoadLayout();
    form.Memo1->SetScrollBars(vcl::ssBoth);
    form.Show();
    // Idle and drawn, as the program is when a click arrives.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);

    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    SendMessageA(form.Memo1->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    QueryPerformanceCounter(&end);
    const double us = 1e6 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
    std::printf("%.0f %.0f %u\n", queries.microseconds, us, static_cast<unsigned>(lines.Count()));
    std::fflush(stdout);
    // Without a window manager Wine takes seconds to tear a shown window down.
    ExitProcess(0);
}
