#include "AccessibleLibrary.h"

#include "DllSearch.h"

namespace {

template <class Function>
void Find(HMODULE module, const char* name, Function& function) {
    function = module ? reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name))) : nullptr;
}

AccessibleLibrary Load() {
    AccessibleLibrary library;
    const HMODULE oleacc = LoadSystemLibrary("oleacc.dll");
    Find(oleacc, "AccessibleChildren", library.children);
    Find(oleacc, "ObjectFromLresult", library.fromLresult);
    Find(oleacc, "AccessibleObjectFromPoint", library.fromPoint);
    Find(oleacc, "CreateStdAccessibleObject", library.standardObject);
    Find(oleacc, "WindowFromAccessibleObject", library.windowOf);
    const HMODULE ole32 = LoadSystemLibrary("ole32.dll");
    Find(ole32, "CoInitializeEx", library.initialize);
    Find(ole32, "CoUninitialize", library.uninitialize);
    const HMODULE oleaut32 = LoadSystemLibrary("oleaut32.dll");
    Find(oleaut32, "SysAllocStringLen", library.newText);
    Find(oleaut32, "SysFreeString", library.freeText);
    Find(oleaut32, "SysStringLen", library.textLength);
    Find(oleaut32, "VariantClear", library.clear);
    return library;
}

}  // namespace

const AccessibleLibrary& Oleacc() {
    static const AccessibleLibrary library = Load();
    return library;
}

void ClearVariant(VARIANT& value) {
    if (const auto clear = Oleacc().clear) clear(&value);
}

VARIANT EmptyVariant() {
    VARIANT value;
    value.vt = VT_EMPTY;
    return value;
}

std::wstring TakeText(BSTR text) {
    std::wstring taken;
    if (!text) return taken;
    const AccessibleLibrary& library = Oleacc();
    if (library.textLength) taken.assign(text, library.textLength(text));
    if (library.freeText) library.freeText(text);
    return taken;
}
