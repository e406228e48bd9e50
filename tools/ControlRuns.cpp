#include "ControlRuns.h"

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "Median.h"
#include "QvlistRuns.h"

namespace bench {

ControlFigures MeasureControls(int controls, int runs) {
    drive::ChildProcess helper("\"" + drive::ExeBesideThis("many_controls.exe") + "\" " + std::to_string(controls));
    std::istringstream answer(helper.ReadLine(120000));
    std::string word, window;
    if (!(answer >> word >> window) || word != "ready") throw std::runtime_error("many_controls did not start");
    const std::string json = "/handle " + window + " /controls /json";
    struct Run {
        double bare, json;
    };
    std::vector<Run> samples;
    for (int run = 0; run <= runs; ++run) {  // run 0 warms up
        Run r{};
        // Alternating order, so neither always follows the other.
        if (run % 2 == 0) {
            r.bare = TimedRun("bare_controls.exe", window);
            r.json = TimedRun("qvlist.exe", json);
        } else {
            r.json = TimedRun("qvlist.exe", json);
            r.bare = TimedRun("bare_controls.exe", window);
        }
        if (run > 0) samples.push_back(r);
    }
    ControlFigures f;
    f.controls = controls;
    f.bare = MedianOf(samples, [](const Run& r) { return r.bare; });
    f.json = MedianOf(samples, [](const Run& r) { return r.json; });
    f.ratio = MedianOf(samples, [](const Run& r) { return r.json / r.bare; });
    return f;
}

}  // namespace bench
