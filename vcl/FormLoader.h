// Builds a form from a parsed layout: applies the form's own properties,
// creates its components, applies theirs, and binds fields and handlers by
// name. The form makes the windows afterwards.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Control.h"
#include "FormFile.h"
#include "Object.h"
#include "Published.h"

namespace vcl {

// A form as its loader sees it; the form implements this privately.
class TLayoutTarget {
public:
    // The class the layout must be of, and what it publishes to the layout.
    virtual const char* LayoutClassName() const = 0;
    virtual const TPublished& LayoutTable() const = 0;
    virtual void SetName(const std::string& name) = 0;
    // One of the root object's own properties; throws EFormError.
    virtual void SetProperty(const FormProperty& p) = 0;
    // False when the component is not of the field's type.
    virtual bool BindField(const TPublishedField& field, TControl* component) = 0;
    // The published handler of that name bound to the form; empty if none.
    virtual TNotifyEvent MethodAddress(const std::string& name) = 0;

protected:
    ~TLayoutTarget() = default;
};

// The form's components, each bound to its field, in the layout's order.
// Throws EFormError naming the line of the first thing it cannot build.
std::vector<std::unique_ptr<TControl>> LoadFormLayout(TLayoutTarget& form, const FormObject& root);

}  // namespace vcl
