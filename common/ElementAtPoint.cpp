#include "ElementAtPoint.h"

#include <utility>

#include "AccessibleLibrary.h"

Element ElementAtPoint(POINT point) {
    const auto fromPoint = Oleacc().fromPoint;
    if (!fromPoint) return {};
    IAccessible* object = nullptr;
    VARIANT child = EmptyVariant();
    if (FAILED(fromPoint(point, &object, &child)) || !object) return {};
    Element at(object, child.vt == VT_I4 ? child.lVal : CHILDID_SELF);
    ClearVariant(child);
    // A tree is finite, but a program's answers need not be.
    for (int depth = 0; depth < 64 && at.Child() == CHILDID_SELF; ++depth) {
        VARIANT hit = EmptyVariant();
        if (at.Object()->accHitTest(point.x, point.y, &hit) != S_OK) break;
        Element next;
        if (hit.vt == VT_DISPATCH && hit.pdispVal) {
            IAccessible* inner = nullptr;
            if (SUCCEEDED(hit.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&inner))) && inner)
                next = Element(inner, CHILDID_SELF);
        } else if (hit.vt == VT_I4 && hit.lVal != CHILDID_SELF) {
            at.Object()->AddRef();
            next = Element(at.Object(), hit.lVal);
        }
        ClearVariant(hit);
        if (!next || next.Same(at)) break;
        at = std::move(next);
    }
    return at;
}

int HitAmong(POINT point, const std::vector<Element>& kept, const std::vector<ElementFacts>& facts) {
    if (kept.empty()) return -1;
    const Element hit = ElementAtPoint(point);
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (hit && kept[i].Same(hit)) return static_cast<int>(i);
    std::size_t deepest = 0;
    for (std::size_t i = 1; i < facts.size(); ++i)
        if (facts[i].Depth() >= facts[deepest].Depth()) deepest = i;
    return static_cast<int>(deepest);
}
