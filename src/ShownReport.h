// The report the memo shows since the last click, and the window behind each
// of its lines: what a line's context menu acts on.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "StringList.h"
#include "WindowReport.h"

struct ReportedLine {
    std::string text;
    LineSource source;

    std::string Title() const { return text.substr(0, source.titleLength); }
    std::string ClassName() const { return text.substr(source.titleLength + 3); }
};

class TShownReport {
public:
    void Remember(vcl::TStringList lines, std::vector<LineSource> sources);
    void Forget();

    // The line holding byte `place` of the memo's text (a line's CR LF is
    // its own; so is all of a title the text box shows over several lines),
    // when that text is still exactly the remembered report and the user has
    // not changed it; none otherwise (the banner, an edited or retyped text,
    // past the last line).
    std::optional<ReportedLine> Find(const std::string& memoText, bool modified, std::size_t place) const;

    // Where the line of that window lies in the memo's text, in bytes from
    // its start, when that text is still exactly the remembered report
    // (as Find); false otherwise and for a window with no line.
    bool PlaceOf(const std::string& memoText, bool modified, HWND window, std::size_t& start, std::size_t& end) const;

private:
    vcl::TStringList lines_;
    std::vector<LineSource> sources_;
};
