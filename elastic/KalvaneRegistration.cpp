/*
 * Enters TKalvane in the class registry under TPanel, with its anchors as a set of named bits, its
 * aspect rule as an enum, and the rest as an integer and two booleans.
 */
#include "elastic/KalvaneRegistration.h"

#include "elastic/Kalvane.h"
#include "vcl/descriptions/ClassRegistry.h"
#include "vcl/descriptions/PropertyHelpers.h"

using namespace ombrix;

void RegisterKalvane() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    vcl::TEnumNames anchors, aspects;
    // Each name gets a mask instead of its ordinal, because the property exchanges the whole set
    // as Bits(): AnchorRight at index 2 gives 4, and left with bottom is 1 + 8 = 9.
    for (size_t i = 0; i < AnchorNames.size(); ++i)
        anchors.push_back({AnchorNames[i], int64_t{1} << i});
    // Only one aspect rule holds at a time, so the index itself is the value, as with HeightBased
    // at 2.
    for (size_t i = 0; i < KeepAspectNames.size(); ++i)
        aspects.push_back({KeepAspectNames[i], static_cast<int64_t>(i)});
    // All but MinDimension are always written.
    vcl::Classes()
        .Register<TKalvane>("TKalvane", "TPanel")
        .Add(vcl::SetProperty<TKalvane>(
            "Anchors", [](TKalvane& k) { return k.Anchors().Bits(); },
            [](TKalvane& k, int64_t bits) { k.SetAnchors(TAnchors::FromBits(uint8_t(bits))); },
            anchors))
        .Add(vcl::EnumProperty<TKalvane>("KeepAspect", &TKalvane::KeepAspect,
                                         &TKalvane::SetKeepAspect, aspects))
        .Add(vcl::IntProperty<TKalvane>("MinDimension", &TKalvane::MinDimension,
                                        &TKalvane::SetMinDimension, 1))
        .Add(vcl::BoolProperty<TKalvane>("StretchControls", &TKalvane::StretchControls,
                                         &TKalvane::SetStretchControls))
        .Add(vcl::BoolProperty<TKalvane>("StretchFonts", &TKalvane::StretchFonts,
                                         &TKalvane::SetStretchFonts));
}
