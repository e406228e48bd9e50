#include "output/OutputSink.h"

namespace qvlist {

namespace {

class Discarded : public OutputSink {
public:
    void Write(const std::string&) override {}
};

}  // namespace

std::unique_ptr<OutputSink> NoOutput() { return std::unique_ptr<OutputSink>(new Discarded); }

}  // namespace qvlist
