#pragma once
// Reads a form description into a TFormObject tree.

#include "vcl/descriptions/FormObject.h"

#include <string_view>

namespace vcl {

// Exactly one top-level object; anything after its `end` is an error. Throws vcl::EReadError
// "Line N: <what is wrong>" for any text that is not a form description.
TFormObject ParseFormText(std::string_view text);

} // namespace vcl
