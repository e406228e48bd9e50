// The click's parts in a hidden form inside the benchmark, each timed apart,
// made of the report's and the memo's own functions.
#pragma once

#include "Figures.h"
#include "StringList.h"
#include "Unit1.h"

namespace bench {

// The whole click, as the button calls it.
double TimeClick(TForm1& form);

// The report's steps one by one, into lines: the queries of every window,
// the lines formed from them, the sort (and again with nothing known, as on
// a first click); then the memo given the whole report, as a first click
// gives it. The windows must not change meanwhile.
Phases TimePhases(TForm1& form, vcl::TStringList& lines);

}  // namespace bench
