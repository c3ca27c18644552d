#pragma once
// SIGINT and SIGTERM while SDL's video runs: SDL turns them into its quit event on its next
// pump; a handler put in front of SDL's remembers which signal it was and wakes any wait.

namespace vcl {

class TSdlSignals {
public:
    // Puts the handler in front of the ones SDL installed; call after SDL's video has started.
    static void TakeOver();
    // Gives SDL its handlers back, so that its shutdown restores the defaults as it expects.
    static void GiveBack();
    // The signal that came last, or 0; taking it clears it.
    static int TakeSignal();
    // Readable once a signal has come: waits poll it beside the display connection.
    static int WakeFd();
    // True when a signal came since the last call: SDL must pump to send its quit event.
    static bool Drain();
};

} // namespace vcl
