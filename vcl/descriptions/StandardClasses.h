#pragma once
// The platform's component classes with their property tables, as form descriptions name
// them: TComponent, TControl, TWinControl, TGraphicControl, TForm, TPanel, TImage, TPaintBox,
// TTimer, TLabel, TScrollBar, TBitBtn, TMemo.

#include "vcl/descriptions/PropertyHelpers.h"

namespace vcl {

class TClassRegistry;

// Makes sure the platform's classes are registered; calling it again does nothing.
void RegisterStandardClasses();
// Registers them in that registry (Classes() does this on first use).
void RegisterStandardClasses(TClassRegistry& registry);

// Identifier tables that other registrations share.
const TEnumNames& AlignmentNames(); // taLeftJustify, taRightJustify, taCenter
const TEnumNames& CursorNames();    // crDefault, crArrow, ...

} // namespace vcl
