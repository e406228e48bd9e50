/*
 * Builds a form's components from a parsed layout tree, checking it against what the form
 * publishes. LoadFormLayout first requires the root's class to match the form's layout class,
 * names the form and applies the root's own properties. Each child then becomes a control,
 * receives its properties and its handlers (looked up on the form by name), and is bound to the
 * published field of the same name. A final pass requires every published field to have been
 * filled. Every failure is an EFormError carrying the layout line it concerns.
 */
#include "FormLoader.h"

#include <memory>
#include <set>

#include "Button.h"
#include "CheckBox.h"
#include "Label.h"
#include "Memo.h"
#include "PropertyValue.h"

namespace vcl {

namespace {

// Only these four classes can be built, matched case-insensitively; any other class name throws at
// the object's line.
std::unique_ptr<TControl> MakeComponent(const FormObject& object) {
    const std::string& c = object.className;
    if (SameText(c, "TMemo")) return std::make_unique<TMemo>();
    if (SameText(c, "TButton")) return std::make_unique<TButton>();
    if (SameText(c, "TCheckBox")) return std::make_unique<TCheckBox>();
    if (SameText(c, "TLabel")) return std::make_unique<TLabel>();
    throw EFormError(object.line, "unknown class " + c + " of " + object.name);
}

// A property counts as an event when its name is longer than two characters and starts with "On"
// in any case: "OnClick" is one, "On" alone is not.
bool IsEvent(const std::string& name) {
    return name.size() > 2 && (name[0] == 'O' || name[0] == 'o') && (name[1] == 'n' || name[1] == 'N');
}

// The property's value must be an identifier; an empty function from MethodAddress means the form
// has no such handler.
TNotifyEvent FindHandler(TLayoutTarget& form, const FormProperty& p) {
    const std::string& name = AsIdentifier(p);
    if (TNotifyEvent handler = form.MethodAddress(name)) return handler;
    throw EFormError(p.line, std::string(form.LayoutClassName()) + " has no handler " + name);
}

}  // namespace

std::vector<std::unique_ptr<TControl>> LoadFormLayout(TLayoutTarget& form, const FormObject& root) {
    const char* className = form.LayoutClassName();
    if (!SameText(root.className, className))
        throw EFormError(root.line, "the layout is of " + root.className + ", not " + className);
    form.SetName(root.name);
    for (const FormProperty& p : root.properties) {
        // The root takes no events, so handlers are only ever bound to child components.
        if (IsEvent(p.name)) throw EFormError(p.line, "unknown event " + p.name + " of " + className);
        form.SetProperty(p);
    }

    std::vector<std::unique_ptr<TControl>> controls;
    std::set<std::string> bound;
    for (const FormObject& child : root.children) {
        // Nesting is refused; the error points at the first nested object's line.
        if (!child.children.empty())
            throw EFormError(child.children.front().line, child.className + " cannot hold other components");
        std::unique_ptr<TControl> control = MakeComponent(child);
        control->Name = child.name;
        for (const FormProperty& p : child.properties) {
            if (IsEvent(p.name)) control->SetEvent(p, FindHandler(form, p));
            else control->SetProperty(p);
        }

        // The last field whose name matches case-insensitively wins.
        const TPublishedField* field = nullptr;
        for (const TPublishedField& f : form.LayoutTable().fields)
            if (SameText(child.name, f.name.c_str())) field = &f;
        if (!field) throw EFormError(child.line, std::string(className) + " has no field " + child.name);
        // The set records each field already bound, so two children resolving to the same field
        // are an error.
        if (!bound.insert(field->name).second)
            throw EFormError(child.line, "a second component named " + child.name);
        if (!form.BindField(*field, control.get()))
            throw EFormError(child.line, "field " + child.name + " cannot hold a " + child.className);
        controls.push_back(std::move(control));
    }
    // Every published field must have received a component; a missing one is reported at the
    // root's line.
    for (const TPublishedField& f : form.LayoutTable().fields)
        if (!bound.count(f.name)) throw EFormError(root.line, "the layout has no " + f.name);
    return controls;
}

}  // namespace vcl
