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
    return library;
}

}  // namespace

const AccessibleLibrary& Oleacc() {
    static const AccessibleLibrary library = Load();
    return library;
}
