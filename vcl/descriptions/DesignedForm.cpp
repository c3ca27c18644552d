/*
 * Looks up the resource under the upper-cased class name, raises EResNotFound if nothing comes
 * back, and reads it into the form.
 */
#include "vcl/descriptions/DesignedForm.h"

#include "vcl/core/SysUtils.h"
#include "vcl/descriptions/FormReader.h"
#include "vcl/descriptions/Resources.h"

namespace vcl {

void InitInheritedComponent(TCustomForm& form, const char* className) {
    const std::string name = UpperCase(className);
    std::string_view text = FindResource(name);
    if (text.empty()) throw EResNotFound(name);
    ReadComponentText(text, form);
}

} // namespace vcl
