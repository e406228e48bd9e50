// What a screen reader sees of a window, in this process or another.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <string>

namespace test {

// A screen reader's view, through the platform's accessibility interface.
struct Accessible {
    IAccessible* object = nullptr;
    explicit Accessible(HWND window) {
        AccessibleObjectFromWindow(window, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&object));
    }
    ~Accessible() {
        if (object) object->Release();
    }
    static VARIANT Self() {
        VARIANT self;
        VariantInit(&self);
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        return self;
    }
    std::string Name() const {
        BSTR name = nullptr;
        if (!object || FAILED(object->get_accName(Self(), &name)) || !name) return "(none)";
        char text[256] = {};
        WideCharToMultiByte(CP_ACP, 0, name, -1, text, sizeof text - 1, nullptr, nullptr);
        SysFreeString(name);
        return text;
    }
    LONG Role() const {
        VARIANT role;
        VariantInit(&role);
        if (!object || FAILED(object->get_accRole(Self(), &role))) return -1;
        return role.vt == VT_I4 ? role.lVal : -2;
    }
};

}  // namespace test
