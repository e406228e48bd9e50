#include "ElementSelectors.h"

#include "TextCodes.h"
#include "WindowSelectors.h"

namespace {

WideString Wide(const std::wstring& text) { return WideString(text.data(), text.size()); }

}  // namespace

std::wstring ElementSelector(const ElementFacts& element, bool unique) {
    WideString text;
    if (!element.role.empty()) text += SelectorArgument(L"role", Wide(element.role));
    if (!element.name.empty()) text += SelectorArgument(L"name", Wide(element.name), true);
    if (!unique || text.empty())
        text += SelectorArgument(L"elementpath", Wide(Widen(PathText(element.path), CP_ACP)));
    return std::wstring(text.data() + 1, text.size() - 1);  // without the first space
}
