// What a form class publishes to its layout: the fields that receive its
// components and the handlers its events may name. An explicit table, since
// C++ has no run-time names.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Control.h"
#include "Object.h"

namespace vcl {

class TForm;

struct TPublishedField {
    std::string name;
    // False when the component is not of the field's type; null clears it.
    std::function<bool(TForm&, TControl*)> bind;
};

struct TPublishedMethod {
    std::string name;
    std::function<TNotifyEvent(TForm&)> bind;
};

struct TPublished {
    std::vector<TPublishedField> fields;
    std::vector<TPublishedMethod> methods;
};

template <class Form, class Component>
TPublishedField Field(const char* name, Component* Form::*member) {
    return {name, [member](TForm& form, TControl* control) {
                auto* typed = dynamic_cast<Component*>(control);
                if (control && !typed) return false;
                static_cast<Form&>(form).*member = typed;
                return true;
            }};
}

template <class Form>
TPublishedMethod Method(const char* name, void (Form::*method)(TObject*)) {
    return {name, [method](TForm& form) {
                Form* self = static_cast<Form*>(&form);
                return TNotifyEvent([self, method](TObject* sender) { (self->*method)(sender); });
            }};
}

}  // namespace vcl
