#include "HelperProcesses.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace bench {

namespace {

std::string Helper(const char* exe) { return "\"" + drive::ExeBesideThis(exe) + "\""; }

}  // namespace

Flood::~Flood() {
    for (auto& helper : helpers_) helper->CloseInput();  // all end together
    helpers_.clear();
}

void Flood::GrowTo(int total) {
    const int kPerHelper = 2500;
    while (windows_ < total) {
        const int n = std::min(kPerHelper, total - windows_);
        auto helper = std::make_unique<drive::ChildProcess>(Helper("window_flood.exe") + " " + std::to_string(n) +
                                                            " " + std::to_string(helpers_.size() + 1));
        const std::string ready = helper->ReadLine(300000);
        if (ready != "ready " + std::to_string(n))
            throw std::runtime_error("window_flood made fewer windows than asked: " + ready);
        helpers_.push_back(std::move(helper));
        windows_ += n;
    }
}

void Flood::Change() {
    helpers_.back()->Write("change\n");
    const std::string answer = helpers_.back()->ReadLine(60000);
    if (answer != "changed") throw std::runtime_error("window_flood did not change its windows: " + answer);
}

BareQueries::BareQueries() : child_(Helper("bare_queries.exe")) {}

std::pair<double, unsigned> BareQueries::Run() {
    child_.Write("run\n");
    const std::string answer = child_.ReadLine(300000);
    double us = 0;
    unsigned windows = 0;
    if (std::sscanf(answer.c_str(), "%lf %u", &us, &windows) != 2)
        throw std::runtime_error("bare_queries answered: " + answer);
    return {us / 1000.0, windows};
}

Floor MeasureFloor() {
    drive::ChildProcess helper(Helper("platform_floor.exe"));
    const std::string answer = helper.ReadLine(300000);
    double queries = 0, setText = 0;
    unsigned lines = 0;
    if (std::sscanf(answer.c_str(), "%lf %lf %u", &queries, &setText, &lines) != 3)
        throw std::runtime_error("platform_floor answered: " + answer);
    return {queries / 1000.0, setText / 1000.0};
}

}  // namespace bench
