// The platform's accessibility calls (oleacc), and the COM and automation
// calls (ole32, oleaut32) its objects need. oleacc.dll is no DLL Windows
// always takes from its own folder, so it is loaded from the system folder
// at run time, never imported; its interfaces are named by __uuidof, since
// the import library's IIDs do not name them in every build. ole32 and
// oleaut32 are loaded with it, at first use: imported, every run of qvlist
// would pay for loading them.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <string>

struct AccessibleLibrary {
    decltype(&::AccessibleChildren) children = nullptr;
    decltype(&::ObjectFromLresult) fromLresult = nullptr;
    decltype(&::AccessibleObjectFromPoint) fromPoint = nullptr;
    decltype(&::CreateStdAccessibleObject) standardObject = nullptr;
    decltype(&::WindowFromAccessibleObject) windowOf = nullptr;
    decltype(&::CoInitializeEx) initialize = nullptr;
    decltype(&::CoUninitialize) uninitialize = nullptr;
    decltype(&::SysAllocStringLen) newText = nullptr;
    decltype(&::SysFreeString) freeText = nullptr;
    decltype(&::SysStringLen) textLength = nullptr;
    decltype(&::VariantClear) clear = nullptr;

    // Every call found: the libraries are there.
    bool Loaded() const {
        return children && fromLresult && fromPoint && standardObject && windowOf && initialize && uninitialize &&
               newText && freeText && textLength && clear;
    }
};

// Loaded once per process, on first use; Loaded() false where it is not.
const AccessibleLibrary& Oleacc();

// A VARIANT's text or reference freed, through the library loaded.
void ClearVariant(VARIANT& value);
// A VARIANT holding nothing, as VariantInit leaves it.
VARIANT EmptyVariant();
// The text of a BSTR, which is then freed; empty for none.
std::wstring TakeText(BSTR text);
