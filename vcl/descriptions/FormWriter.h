#pragma once
// Writes a TFormObject tree in the canonical layout of a form description.

#include "vcl/descriptions/FormObject.h"

#include <string>

namespace vcl {

// Two spaces of indent per level, properties before children, strings quoted with ''
// doubling and #nn for control characters and bytes that are not UTF-8, strings over 64
// bytes split into ' +' continuation lines, binary data as 64 upper-case hex digits a line.
// ParseFormText(WriteFormText(x)) == x. Throws vcl::Exception for a tree that has no text
// form: a name or class name that is not an identifier, a property named like a keyword
// (object, end, ...) or objects nested deeper than MaxFormDepth.
std::string WriteFormText(const TFormObject& root);

} // namespace vcl
