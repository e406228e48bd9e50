#include "FormLoader.h"

#include <memory>
#include <set>

#include "Button.h"
#include "CheckBox.h"
#include "Form.h"
#include "Label.h"
#include "Memo.h"
#include "PropertyValue.h"

namespace vcl {

namespace {

std::unique_ptr<TControl> MakeComponent(const FormObject& object) {
    const std::string& c = object.className;
    if (SameText(c, "TMemo")) return std::make_unique<TMemo>();
    if (SameText(c, "TButton")) return std::make_unique<TButton>();
    if (SameText(c, "TCheckBox")) return std::make_unique<TCheckBox>();
    if (SameText(c, "TLabel")) return std::make_unique<TLabel>();
    throw EFormError(object.line, "unknown class " + c + " of " + object.name);
}

bool IsEvent(const std::string& name) {
    return name.size() > 2 && (name[0] == 'O' || name[0] == 'o') && (name[1] == 'n' || name[1] == 'N');
}

TNotifyEvent FindHandler(TForm& form, const FormProperty& p) {
    const std::string& name = AsIdentifier(p);
    if (TNotifyEvent handler = form.MethodAddress(name)) return handler;
    throw EFormError(p.line, std::string(form.ClassName()) + " has no handler " + name);
}

TScale ScreenScale(int designDpi) {
    TScale scale;
    scale.design = designDpi;
    if (HDC screen = GetDC(nullptr)) {
        scale.screen = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
    }
    return scale;
}

}  // namespace

void LoadFormLayout(TForm& form, const FormObject& root) {
    if (!SameText(root.className, form.ClassName()))
        throw EFormError(root.line, "the layout is of " + root.className + ", not " + form.ClassName());
    form.Name = root.name;
    for (const FormProperty& p : root.properties) {
        if (IsEvent(p.name)) throw EFormError(p.line, "unknown event " + p.name + " of " + form.ClassName());
        form.SetProperty(p);
    }

    std::set<std::string> bound;
    for (const FormObject& child : root.children) {
        if (!child.children.empty())
            throw EFormError(child.children.front().line, child.className + " cannot hold other components");
        std::unique_ptr<TControl> control = MakeComponent(child);
        control->Name = child.name;
        for (const FormProperty& p : child.properties) {
            if (IsEvent(p.name)) control->SetEvent(p, FindHandler(form, p));
            else control->SetProperty(p);
        }

        const TPublishedField* field = nullptr;
        for (const TPublishedField& f : form.Published().fields)
            if (SameText(child.name, f.name.c_str())) field = &f;
        if (!field) throw EFormError(child.line, std::string(form.ClassName()) + " has no field " + child.name);
        if (!bound.insert(field->name).second)
            throw EFormError(child.line, "a second component named " + child.name);
        if (!field->bind(form, control.get()))
            throw EFormError(child.line, "field " + child.name + " cannot hold a " + child.className);
        form.AddControl(std::move(control));
    }
    for (const TPublishedField& f : form.Published().fields)
        if (!bound.count(f.name)) throw EFormError(root.line, "the layout has no " + f.name);

    form.Loaded();
    form.CreateWindows(ScreenScale(form.PixelsPerInch));
}

}  // namespace vcl
