#include "output/Warning.h"

#include <windows.h>

#include "output/ControlCharacters.h"

namespace qvlist {

void Warn(OutputSink* warnings, const std::string& text) {
    try {
        const std::string line = "qvlist: " + BlankControlCharacters(text) + "\r\n";
        if (warnings) warnings->Write(line);
        else StandardOutput(STD_ERROR_HANDLE, CP_ACP)->Write(line);
    } catch (...) {
    }
}

}  // namespace qvlist
