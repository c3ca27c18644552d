#pragma once
// TNamedEffect: an effect model that is one of the engine's own effects, named after it.

#include "transitions/Effect.h"
#include "transitions/EffectModel.h"

namespace ombrix::transitions {

class TNamedEffect : public TEffectModel {
public:
    explicit constexpr TNamedEffect(TEffect effect) : FEffect(effect) {}

    std::string_view Name() const override { return EffectName(FEffect); }
    TEffect Effect() const { return FEffect; }

protected:
    TEffect FEffect;
};

} // namespace ombrix::transitions
