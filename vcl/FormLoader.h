// Builds a form from a parsed layout: creates its components, applies their
// properties, binds fields and handlers by name, then makes the windows.
#pragma once

#include "FormFile.h"

namespace vcl {

class TForm;

// Throws EFormError naming the line of the first thing it cannot build.
void LoadFormLayout(TForm& form, const FormObject& root);

}  // namespace vcl
