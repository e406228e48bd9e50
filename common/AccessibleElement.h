// One element of a program's accessibility tree: the object and child id
// that name it, holding a reference until it goes, and its facts, each a
// call into the program, read only when asked. Used on the thread that
// took it (ElementWalk), where the run can give the thread up.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <string>
#include <vector>

// The facts a reading covers, one bit each, so a caller asks the cheap and
// the selecting ones first.
enum ElementFact : unsigned {
    kElementRole = 1u << 0,
    kElementName = 1u << 1,
    kElementState = 1u << 2,  // states, and enabled, focused, checked...
    kElementValue = 1u << 3,
    kElementDescription = 1u << 4,
    kElementDefaultAction = 1u << 5,
    kElementShortcut = 1u << 6,
    kElementPlace = 1u << 7,  // x, y, width, height
    kAllElementFacts = (1u << 8) - 1,
};

struct ElementFacts {
    HWND window = nullptr;  // the top-level window it was read from
    HWND handle = nullptr;  // the window that holds it (a control's, for a control's elements)
    std::vector<int> path;  // 1-based steps down from the client object; empty: the client object
    unsigned read = 0;      // the ElementFact bits read so far
    long roleNumber = 0;    // 0 where the program gives its role as text, or none
    std::wstring role;      // RoleName, or the program's own text
    std::wstring name, value, description, defaultAction, shortcut;
    unsigned long states = 0;
    int x = 0, y = 0, width = 0, height = 0;  // on the screen
    // Not read: hung, its program was asked and did not answer in time;
    // unasked, the run's time was up before it came to it.
    bool hung = false, unasked = false;

    std::size_t Depth() const { return path.size(); }
};

// "0" for the client object, else the steps joined by dots: "2.3.1".
std::string PathText(const std::vector<int>& path);
// The same text back; false for anything else.
bool ParsePath(const std::wstring& text, std::vector<int>& path);

class Element {
public:
    Element() = default;
    // Takes over the reference.
    Element(IAccessible* object, long child) : object_(object), child_(child) {}
    ~Element();
    Element(Element&& other) noexcept;
    Element& operator=(Element&& other) noexcept;
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    explicit operator bool() const { return object_ != nullptr; }
    IAccessible* Object() const { return object_; }
    // CHILDID_SELF for the object itself, else the simple child's id.
    long Child() const { return child_; }
    VARIANT Self() const;

    // Adds the facts in `wanted` that facts.read lacks; a fact the program
    // does not give reads empty.
    void Read(ElementFacts& facts, unsigned wanted) const;
    // Its children in the program's order, objects and simple ids alike; a
    // simple child has none.
    std::vector<Element> Children() const;
    // The same object and child (proxies compared by their identity).
    bool Same(const Element& other) const;

private:
    IAccessible* object_ = nullptr;
    long child_ = CHILDID_SELF;
};

// The client object (OBJID_CLIENT) of a window: the program asked with
// WM_GETOBJECT within limitMs, its answer taken with ObjectFromLresult, or
// the platform's standard object where it gives none. Empty when it cannot
// be had; hung then tells whether the time ran out. own, where given: the
// program answered with its own object (it draws what the tree holds).
Element ClientObject(HWND window, DWORD limitMs, bool& hung, bool* own = nullptr);
