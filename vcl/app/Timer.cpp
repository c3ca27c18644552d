/*
 * Keeps at most one application timer running to match the interval, enabled flag and handler. The
 * setters go through UpdateTimer, and the message loop calls back into Tick.
 */
#include "vcl/app/Timer.h"

#include "vcl/app/Application.h"

namespace vcl {

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {}

TTimer::~TTimer() {
    KillTimer();
    if (Application) Application->TimerDestroyed(this);
}

void TTimer::SetInterval(uint16_t interval) {
    if (interval == FInterval) return;
    FInterval = interval;
    UpdateTimer();
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == FEnabled) return;
    FEnabled = enabled;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
    FOnTimer = std::move(handler);
    UpdateTimer();
}

void TTimer::UpdateTimer() {
    // Stopping first leaves the id 0 if StartTimer raises, so Running then reports false. Without
    // an Application nothing starts.
    KillTimer();
    if (FEnabled && FInterval != 0 && FOnTimer && Application)
        FTimerId = Application->StartTimer(this, FInterval);
}

void TTimer::KillTimer() {
    if (FTimerId != 0 && Application) Application->StopTimer(FTimerId);
    FTimerId = 0;
}

void TTimer::Tick() {
    // A copy, so that a handler that replaces OnTimer does not destroy itself mid-call.
    if (TNotifyEvent handler = FOnTimer) handler(this);
}

} // namespace vcl
