#include "AccessibleElement.h"

#include <algorithm>
#include <utility>

#include "AccessibleLibrary.h"
#include "AccessibleNames.h"
#include "TimedMessage.h"

namespace {

// The text of a BSTR the call gave, freed; empty where it gave none.
std::wstring Taken(HRESULT hr, BSTR text) {
    std::wstring taken = TakeText(text);
    if (hr != S_OK) taken.clear();
    return taken;
}

using Getter = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, BSTR*);

std::wstring TextOf(IAccessible* object, Getter getter, VARIANT self) {
    BSTR text = nullptr;
    const HRESULT hr = (object->*getter)(self, &text);
    return Taken(hr, text);
}

}  // namespace

std::string PathText(const std::vector<int>& path) {
    if (path.empty()) return "0";
    std::string text;
    for (const int step : path) text.append(text.empty() ? "" : ".").append(std::to_string(step));
    return text;
}

bool ParsePath(const std::wstring& text, std::vector<int>& path) {
    path.clear();
    if (text == L"0") return true;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = std::min(text.find(L'.', start), text.size());
        const std::wstring step = text.substr(start, dot - start);
        if (step.empty() || step.size() > 9 || step.find_first_not_of(L"0123456789") != std::wstring::npos ||
            step[0] == L'0')
            return false;
        path.push_back(std::stoi(step));
        if (dot == text.size()) return true;
        start = dot + 1;
    }
}

Element::~Element() {
    if (object_) object_->Release();
}

Element::Element(Element&& other) noexcept : object_(std::exchange(other.object_, nullptr)), child_(other.child_) {}

Element& Element::operator=(Element&& other) noexcept {
    if (this != &other) {
        if (object_) object_->Release();
        object_ = std::exchange(other.object_, nullptr);
        child_ = other.child_;
    }
    return *this;
}

VARIANT Element::Self() const {
    VARIANT self = EmptyVariant();
    self.vt = VT_I4;
    self.lVal = child_;
    return self;
}

void Element::Read(ElementFacts& f, unsigned wanted) const {
    const unsigned missing = wanted & ~f.read;
    if (!object_ || !missing) return;
    const VARIANT self = Self();
    if (missing & kElementRole) {
        VARIANT role = EmptyVariant();
        if (object_->get_accRole(self, &role) == S_OK) {
            if (role.vt == VT_I4) {
                f.roleNumber = role.lVal;
                f.role = RoleName(role.lVal);
            } else if (role.vt == VT_BSTR && role.bstrVal) {
                f.role = TakeText(role.bstrVal);
                role.vt = VT_EMPTY;
            }
        }
        ClearVariant(role);
    }
    if (missing & kElementName) f.name = TextOf(object_, &IAccessible::get_accName, self);
    if (missing & kElementState) {
        VARIANT state = EmptyVariant();
        if (object_->get_accState(self, &state) == S_OK && state.vt == VT_I4) f.states = static_cast<unsigned long>(state.lVal);
        ClearVariant(state);
    }
    if (missing & kElementValue) f.value = TextOf(object_, &IAccessible::get_accValue, self);
    if (missing & kElementDescription) f.description = TextOf(object_, &IAccessible::get_accDescription, self);
    if (missing & kElementDefaultAction) f.defaultAction = TextOf(object_, &IAccessible::get_accDefaultAction, self);
    if (missing & kElementShortcut) f.shortcut = TextOf(object_, &IAccessible::get_accKeyboardShortcut, self);
    if (missing & kElementPlace) {
        long x = 0, y = 0, width = 0, height = 0;
        if (object_->accLocation(&x, &y, &width, &height, self) == S_OK) {
            f.x = x;
            f.y = y;
            f.width = width;
            f.height = height;
        }
    }
    f.read |= missing;
}

std::vector<Element> Element::Children() const {
    std::vector<Element> children;
    if (!object_ || child_ != CHILDID_SELF) return children;
    long count = 0;
    if (object_->get_accChildCount(&count) != S_OK || count <= 0) return children;
    const auto children_ = Oleacc().children;
    if (!children_) return children;
    std::vector<VARIANT> given(static_cast<std::size_t>(count));
    for (VARIANT& v : given) v = EmptyVariant();
    long obtained = 0;
    if (FAILED(children_(object_, 0, count, given.data(), &obtained))) obtained = 0;
    for (long i = 0; i < obtained && i < count; ++i) {
        VARIANT& v = given[static_cast<std::size_t>(i)];
        if (v.vt == VT_DISPATCH && v.pdispVal) {
            IAccessible* child = nullptr;
            if (SUCCEEDED(v.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&child))) && child)
                children.emplace_back(child, CHILDID_SELF);
        } else if (v.vt == VT_I4) {
            object_->AddRef();
            children.emplace_back(object_, v.lVal);
        }
    }
    for (VARIANT& v : given) ClearVariant(v);
    return children;
}

bool Element::Same(const Element& other) const {
    if (!object_ || !other.object_ || child_ != other.child_) return false;
    IUnknown* a = nullptr;
    IUnknown* b = nullptr;
    object_->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&a));
    other.object_->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&b));
    const bool same = a && a == b;
    if (a) a->Release();
    if (b) b->Release();
    return same;
}

Element ClientObject(HWND window, DWORD limitMs, bool& hung, bool* own) {
    hung = false;
    if (own) *own = false;
    const AccessibleLibrary& oleacc = Oleacc();
    if (!oleacc.Loaded()) return {};
    DWORD_PTR answer = 0;
    const LPARAM client = static_cast<LPARAM>(static_cast<LONG>(OBJID_CLIENT));
    if (!SendWithin(window, WM_GETOBJECT, 0, client, limitMs, answer)) {
        hung = RanOutOfTime(GetLastError());
        return {};
    }
    IAccessible* object = nullptr;
    const HRESULT hr = answer != 0
                           ? oleacc.fromLresult(static_cast<LRESULT>(answer), __uuidof(IAccessible), 0,
                                                reinterpret_cast<void**>(&object))
                           : oleacc.standardObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                                   reinterpret_cast<void**>(&object));
    if (FAILED(hr) || !object) return {};
    if (own) *own = answer != 0;
    return Element(object, CHILDID_SELF);
}
