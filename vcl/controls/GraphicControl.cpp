/*
 * Gives a windowless control a canvas bound to itself, which it owns.
 */
#include "vcl/controls/GraphicControl.h"

namespace vcl {

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), FCanvas(std::make_unique<TControlCanvas>(*this)) {}

TGraphicControl::~TGraphicControl() = default;

} // namespace vcl
