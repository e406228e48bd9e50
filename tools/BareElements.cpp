// Benchmark helper: the platform work a list of a window's accessible
// elements cannot avoid, from a process of its own: "bare_elements <handle
// in decimal>" asks the window for its client object (WM_GETOBJECT with a
// time limit, ObjectFromLresult), walks the tree depth first and asks each
// element what qvlist /elements /json asks: role, name, state, value,
// description, default action, shortcut and place, and each object for its
// children. Exits 0 when the tree was read.
#include <windows.h>
#include <oleacc.h>

#include <cstdlib>
#include <vector>

namespace {

long g_elements = 0;

void Ask(IAccessible* object, long child) {
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = child;
    VARIANT v;
    VariantInit(&v);
    object->get_accRole(self, &v);
    VariantClear(&v);
    object->get_accState(self, &v);
    VariantClear(&v);
    using Getter = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, BSTR*);
    for (const Getter getter : {&IAccessible::get_accName, &IAccessible::get_accValue, &IAccessible::get_accDescription,
                                &IAccessible::get_accDefaultAction, &IAccessible::get_accKeyboardShortcut}) {
        BSTR text = nullptr;
        (object->*getter)(self, &text);
        if (text) SysFreeString(text);
    }
    long x, y, w, h;
    object->accLocation(&x, &y, &w, &h, self);
    ++g_elements;
}

void Walk(IAccessible* object) {
    Ask(object, CHILDID_SELF);
    long count = 0;
    if (object->get_accChildCount(&count) != S_OK || count <= 0) return;
    std::vector<VARIANT> children(static_cast<std::size_t>(count));
    for (VARIANT& v : children) VariantInit(&v);
    long obtained = 0;
    AccessibleChildren(object, 0, count, children.data(), &obtained);
    for (long i = 0; i < obtained; ++i) {
        VARIANT& v = children[static_cast<std::size_t>(i)];
        if (v.vt == VT_DISPATCH && v.pdispVal) {
            IAccessible* child = nullptr;
            if (SUCCEEDED(v.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&child))) && child) {
                Walk(child);
                child->Release();
            }
        } else if (v.vt == VT_I4) {
            Ask(object, v.lVal);
        }
        VariantClear(&v);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const HWND window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoull(argv[1], nullptr, 10)));
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
    int code = 1;
    DWORD_PTR answer = 0;
    IAccessible* root = nullptr;
    if (SendMessageTimeoutW(window, WM_GETOBJECT, 0, static_cast<LPARAM>(static_cast<LONG>(OBJID_CLIENT)),
                            SMTO_ABORTIFHUNG | SMTO_BLOCK, 5000, &answer) &&
        answer &&
        SUCCEEDED(ObjectFromLresult(static_cast<LRESULT>(answer), __uuidof(IAccessible), 0, reinterpret_cast<void**>(&root))) &&
        root) {
        Walk(root);
        root->Release();
        code = g_elements > 1 ? 0 : 1;
    }
    CoUninitialize();
    return code;
}
