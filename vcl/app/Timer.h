#pragma once
// TTimer: a component that fires OnTimer every Interval milliseconds through the message loop.

#include "vcl/core/Component.h"

namespace vcl {

class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;
    const char* ClassName() const override { return "TTimer"; }

    uint16_t Interval() const { return FInterval; }
    bool Enabled() const { return FEnabled; }
    const TNotifyEvent& OnTimer() const { return FOnTimer; }

    // Each setter restarts the platform timer with a full period when the timer is then
    // enabled, has a non-zero interval and a handler; writing the current Interval or Enabled
    // does nothing. Raises "Not enough timers available" when the screen has no timer left.
    void SetInterval(uint16_t interval);
    void SetEnabled(bool enabled);
    void SetOnTimer(TNotifyEvent handler);

    // True while a platform timer is running for this component.
    bool Running() const { return FTimerId != 0; }

    // Called by the message loop for each tick.
    void Tick();

private:
    void UpdateTimer();
    void KillTimer();

    uint16_t FInterval = 1000;
    bool FEnabled = true;
    TNotifyEvent FOnTimer;
    int FTimerId = 0;
};

} // namespace vcl
