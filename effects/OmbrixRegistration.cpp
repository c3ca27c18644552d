/*
 * Enters TOmbrix in the class registry under TPaintBox, tying its effect, rate and delay to the
 * component's accessors and OnPaint to its event member.
 */
#include "effects/OmbrixRegistration.h"

#include "effects/Ombrix.h"
#include "vcl/descriptions/ClassRegistry.h"
#include "vcl/descriptions/PropertyHelpers.h"

using ombrix::TEffect;
using ombrix::TOmbrix;

void RegisterOmbrix() {
    // The flag outlives the call, so TOmbrix is entered in the registry by the first call alone.
    static bool registered = false;
    if (registered) return;
    registered = true;
    vcl::TEnumNames effects;
    // The value paired with each name is its index, so EffectNames must keep the order of
    // TEffect's values.
    for (int i = 0; i < ombrix::EffectCount; ++i)
        effects.push_back({ombrix::EffectNames[i].data(), i});
    // Read and written as the integers they are stored in: signed 8 and 16 bits.
    vcl::Classes()
        .Register<TOmbrix>("TOmbrix", "TPaintBox")
        .Add(vcl::EnumProperty<TOmbrix>("Effect", &TOmbrix::Effect, &TOmbrix::SetEffect, effects,
                                        TOmbrix::DefaultEffect))
        .Add(vcl::IntProperty<TOmbrix>("EffectRate", &TOmbrix::EffectRate, &TOmbrix::SetEffectRate,
                                       std::nullopt, -128, 127))
        .Add(vcl::IntProperty<TOmbrix>("EffectDelay", &TOmbrix::EffectDelay,
                                       &TOmbrix::SetEffectDelay, std::nullopt, -32768, 32767))
        // Its own event, not the paint box's.
        .Add(vcl::EventProperty<TOmbrix>("OnPaint", &TOmbrix::OnPaint));
}
