#include "AccessibleName.h"

#include <oleacc.h>

#include <cstring>
#include <new>
#include <string>

namespace vcl {

namespace {

// Interface IDs by __uuidof: the import library's IID_IAccessible is no GUID.

// Everything but the name goes to the platform's object.
class NamedAccessible final : public IAccessible {
public:
    NamedAccessible(IAccessible* platform, BSTR name) : platform_(platform), name_(name) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // Other interfaces (the window behind the object, say) name nothing.
        return platform_->QueryInterface(iid, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return platform_->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT i, LCID lcid, ITypeInfo** info) override {
        return platform_->GetTypeInfo(i, lcid, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override {
        return platform_->GetIDsOfNames(iid, names, count, lcid, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* error, UINT* argError) override {
        return platform_->Invoke(id, iid, lcid, flags, params, result, error, argError);
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (child.vt != VT_I4 || child.lVal != CHILDID_SELF) return platform_->get_accName(child, name);
        if (!name) return E_POINTER;
        *name = SysAllocStringLen(name_, SysStringLen(name_));
        return *name ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return platform_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override { return platform_->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        return platform_->get_accChild(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return platform_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        return platform_->get_accDescription(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return platform_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return platform_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return platform_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return platform_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
        return platform_->get_accKeyboardShortcut(child, keys);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return platform_->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return platform_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return platform_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override { return platform_->accSelect(flags, child); }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
        return platform_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return platform_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
        return platform_->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return platform_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return platform_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return platform_->put_accValue(child, value);
    }

private:
    ~NamedAccessible() {
        SysFreeString(name_);
        platform_->Release();
    }

    LONG references_ = 1;
    IAccessible* platform_;
    BSTR name_;
};

// Not imported: OLEACC is not among the DLLs Windows always takes from its own
// folder, so the loader would take a copy lying beside the exe before any
// code of ours runs. Loaded from the system folder when a reader first asks;
// only the UI thread answers WM_GETOBJECT.
struct Oleacc {
    decltype(&CreateStdAccessibleObject) createStdAccessibleObject = nullptr;
    decltype(&LresultFromObject) lresultFromObject = nullptr;
};

template <class Function>
Function Lookup(HMODULE module, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

const Oleacc& SystemOleacc() {
    static Oleacc functions;
    static bool tried = false;
    if (tried) return functions;
    tried = true;
    char path[MAX_PATH];
    const char name[] = "\\oleacc.dll";
    const UINT length = GetSystemDirectoryA(path, MAX_PATH);
    if (length == 0 || length + sizeof name > MAX_PATH) return functions;
    std::memcpy(path + length, name, sizeof name);
    if (HMODULE module = LoadLibraryA(path)) {
        functions.createStdAccessibleObject =
            Lookup<decltype(functions.createStdAccessibleObject)>(module, "CreateStdAccessibleObject");
        functions.lresultFromObject = Lookup<decltype(functions.lresultFromObject)>(module, "LresultFromObject");
    }
    return functions;
}

// The name as the platform's wide text; null when out of memory.
BSTR WideName(const std::string& name) {
    const int length = static_cast<int>(name.size());
    const int wide = length ? MultiByteToWideChar(CP_ACP, 0, name.data(), length, nullptr, 0) : 0;
    BSTR text = SysAllocStringLen(nullptr, static_cast<UINT>(wide));
    if (text && wide) MultiByteToWideChar(CP_ACP, 0, name.data(), length, text, wide);
    return text;
}

}  // namespace

LRESULT AccessibleObjectNamed(HWND window, const std::string& name, WPARAM wp) noexcept {
    const Oleacc& oleacc = SystemOleacc();
    if (!oleacc.createStdAccessibleObject || !oleacc.lresultFromObject) return 0;
    IAccessible* platform = nullptr;
    if (FAILED(oleacc.createStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                                reinterpret_cast<void**>(&platform))) ||
        !platform)
        return 0;
    BSTR text = WideName(name);
    if (!text) {
        platform->Release();
        return 0;
    }
    auto* named = new (std::nothrow) NamedAccessible(platform, text);
    if (!named) {
        SysFreeString(text);
        platform->Release();
        return 0;
    }
    const LRESULT result = oleacc.lresultFromObject(__uuidof(IAccessible), wp, named);
    named->Release();
    return result < 0 ? 0 : result;
}

}  // namespace vcl
