#include "effects/OmbrixRegistration.h"

#include "effects/Ombrix.h"
#include "vcl/descriptions/ClassRegistry.h"
#include "vcl/descriptions/PropertyHelpers.h"

using ombrix::TEffect;
using ombrix::TOmbrix;

void RegisterOmbrix() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // Every effect of the engine's list, TOmbrix's twenty-one and the mixing effects after them.
    vcl::TEnumNames effects, reductions;
    for (int i = 0; i < ombrix::AllEffectCount; ++i)
        effects.push_back({ombrix::AllEffectNames[i].data(), i});
    for (size_t i = 0; i < TOmbrix::ReducedMotionNames.size(); ++i)
        reductions.push_back({TOmbrix::ReducedMotionNames[i].data(), static_cast<int64_t>(i)});
    // Read and written as the integers they are stored in: signed 8 and 16 bits.
    vcl::Classes()
        .Register<TOmbrix>("TOmbrix", "TPaintBox")
        .Add(vcl::EnumProperty<TOmbrix>("Effect", &TOmbrix::Effect, &TOmbrix::SetEffect, effects,
                                        TOmbrix::DefaultEffect))
        .Add(vcl::IntProperty<TOmbrix>("EffectRate", &TOmbrix::EffectRate, &TOmbrix::SetEffectRate,
                                       std::nullopt, -128, 127))
        .Add(vcl::IntProperty<TOmbrix>("EffectDelay", &TOmbrix::EffectDelay,
                                       &TOmbrix::SetEffectDelay, std::nullopt, -32768, 32767))
        .Add(vcl::EnumProperty<TOmbrix>("ReducedMotion", &TOmbrix::ReducedMotion,
                                        &TOmbrix::SetReducedMotion, reductions,
                                        TOmbrix::DefaultReducedMotion))
        // Its own event, not the paint box's.
        .Add(vcl::EventProperty<TOmbrix>("OnPaint", &TOmbrix::OnPaint));
}
