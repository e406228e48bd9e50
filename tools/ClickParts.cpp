#include "ClickParts.h"

#include <string>
#include <vector>

#include "Milliseconds.h"
#include "SortKeyCache.h"
#include "WindowReport.h"

namespace bench {

namespace {

// What the report reads of one window.
struct WindowNames {
    HWND window;
    NameBuffer<char> className;
    NameBuffer<char> title;
};

// GatherWindowLines' queries, all made before any line is formed.
std::vector<WindowNames> ReadEveryWindow() {
    const std::vector<HWND> windows = EnumerateWindowHandles();
    std::vector<WindowNames> readings(windows.size());
    for (std::size_t i = 0; i < windows.size(); ++i) {
        readings[i].window = windows[i];
        ReadWindowA(windows[i], readings[i].className, readings[i].title);
    }
    return readings;
}

}  // namespace

double TimeClick(TForm1& form) {
    const double t = NowMs();
    form.Button1Click(nullptr);
    return NowMs() - t;
}

Phases TimePhases(TForm1& form, vcl::TStringList& lines) {
    Phases p;
    double t = NowMs();
    const std::vector<WindowNames> readings = ReadEveryWindow();
    p.enumerateQuery = NowMs() - t;

    t = NowMs();
    const bool includeUntitled = form.CheckBox1->Checked();
    for (const WindowNames& r : readings) AddReportLine(includeUntitled, r.window, r.title, r.className, lines);
    p.formLines = NowMs() - t;

    t = NowMs();
    lines.Sort();
    p.sort = NowMs() - t;

    const std::vector<std::string> strings(lines.begin(), lines.end());
    vcl::TSortKeyCache fresh;
    t = NowMs();
    fresh.Order(strings, GetUserDefaultLCID());
    p.firstSort = NowMs() - t;

    // A first click finds no report in the memo: its update gives the whole text.
    form.Memo1->Clear();
    t = NowMs();
    vcl::TMemoUpdate update(*form.Memo1);
    form.Memo1->Lines.AddStrings(lines);
    update.End();
    p.fillMemo = NowMs() - t;
    return p;
}

}  // namespace bench
