// The platform's accessibility calls (oleacc). oleacc.dll is no DLL Windows
// always takes from its own folder, so it is loaded from the system folder
// at run time, never imported; its interfaces are named by __uuidof, since
// the import library's IIDs do not name them in every build.
#pragma once

#include <windows.h>
#include <oleacc.h>

struct AccessibleLibrary {
    decltype(&::AccessibleChildren) children = nullptr;
    decltype(&::ObjectFromLresult) fromLresult = nullptr;
    decltype(&::AccessibleObjectFromPoint) fromPoint = nullptr;
    decltype(&::CreateStdAccessibleObject) standardObject = nullptr;
    decltype(&::WindowFromAccessibleObject) windowOf = nullptr;

    // Every call found: oleacc is there.
    bool Loaded() const { return children && fromLresult && fromPoint && standardObject && windowOf; }
};

// Loaded once per process, on first use; Loaded() false where it is not.
const AccessibleLibrary& Oleacc();
