// No DLL planted beside the exe or in the current folder gets loaded once
// the start-up code has run; system DLLs still load.
#include <gtest/gtest.h>

#include <string>

#include "ChildProcess.h"
#include "TestWindows.h"

namespace {

std::string TempFolder() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    return temp;
}

// A copy of the do-nothing DLL under a name no system has; removed again.
struct PlantedDll {
    std::string path;
    PlantedDll(const std::string& folder, const std::string& name) : path(folder + name) {
        if (!CopyFileA(drive::ExeBesideThis("planted\\quorvane_planted.dll").c_str(), path.c_str(), FALSE))
            throw std::runtime_error("cannot plant " + path + ", error " + std::to_string(GetLastError()));
    }
    ~PlantedDll() { DeleteFileA(path.c_str()); }
};

// The probe's exit code, started in the given current folder.
DWORD Probe(const std::string& folder, const std::string& arguments) {
    char previous[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, previous);
    struct Restore {
        const char* folder;
        ~Restore() { SetCurrentDirectoryA(folder); }
    } restore{previous};
    if (!SetCurrentDirectoryA(folder.c_str())) throw std::runtime_error("cannot enter " + folder);
    drive::ChildProcess probe("\"" + drive::ExeBesideThis("dll_search_probe.exe") + "\" " + arguments);
    return probe.Wait(60000);
}

struct Place {
    const char* name;
    bool besideExe;
};

class PlantedDllSearch : public ::testing::TestWithParam<Place> {};

TEST_P(PlantedDllSearch, IsNotLoadedOnceLimited) {
    const std::string name = test::UniqueName("qvplanted") + ".dll";
    const std::string exeFolder = drive::ExeBesideThis("");
    const std::string plantFolder = GetParam().besideExe ? exeFolder : TempFolder();
    PlantedDll planted(plantFolder, name);
    // Started elsewhere when the DLL sits beside the exe, so only that place
    // can find it.
    const std::string current = GetParam().besideExe ? TempFolder() : plantFolder;

    EXPECT_EQ(Probe(current, "--no-limit " + name), 3u) << "without the limit the planted DLL should load";
    EXPECT_EQ(Probe(current, name), 2u) << "the planted DLL loaded, or the system DLL did not";
}

INSTANTIATE_TEST_SUITE_P(Places, PlantedDllSearch,
                         ::testing::Values(Place{"BesideTheExe", true}, Place{"InTheCurrentFolder", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
