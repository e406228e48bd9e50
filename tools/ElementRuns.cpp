#include "ElementRuns.h"

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "Median.h"
#include "QvlistRuns.h"

namespace bench {

ElementFigures MeasureElements(int runs) {
    drive::ChildProcess helper("\"" + drive::ExeBesideThis("many_elements.exe") + "\" QvBenchElements many");
    std::istringstream answer(helper.ReadLine(120000));
    std::string word, window;
    if (!(answer >> word >> window) || word != "ready") throw std::runtime_error("many_elements did not start");
    const std::string json = "/handle " + window + " /elements /json /timeout 600";
    const std::string plain = "/handle " + window + " /elements /timeout 600";
    struct Run {
        double bare, json, plain;
    };
    std::vector<Run> samples;
    for (int run = 0; run <= runs; ++run) {  // run 0 warms up
        Run r{};
        // Alternating order, so neither always follows the other.
        if (run % 2 == 0) {
            r.bare = TimedRun("bare_elements.exe", window);
            r.json = TimedRun("qvlist.exe", json);
            r.plain = TimedRun("qvlist.exe", plain);
        } else {
            r.plain = TimedRun("qvlist.exe", plain);
            r.json = TimedRun("qvlist.exe", json);
            r.bare = TimedRun("bare_elements.exe", window);
        }
        if (run > 0) samples.push_back(r);
    }
    ElementFigures f;
    f.elements = 1014;
    f.bare = MedianOf(samples, [](const Run& r) { return r.bare; });
    f.json = MedianOf(samples, [](const Run& r) { return r.json; });
    f.plain = MedianOf(samples, [](const Run& r) { return r.plain; });
    f.ratio = MedianOf(samples, [](const Run& r) { return r.json / r.bare; });
    f.plainRatio = MedianOf(samples, [](const Run& r) { return r.plain / r.json; });
    return f;
}

}  // namespace bench
