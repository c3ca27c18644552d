/*
 * Formats and rewrites a progress line on a stream. Update limits how often it is drawn and sets
 * FShown, so that Clear, also run by the destructor, writes nothing when no line stands.
 */
#include "demo/recorder/JobProgress.h"

#include <cstdio>
#include <ostream>

TJobProgress::TJobProgress(std::ostream& out, int64_t total, bool enabled)
    : FOut(out), FTotal(total), FEnabled(enabled), FStart(TClock::now()), FLastShown(FStart) {}

TJobProgress::~TJobProgress() {
    Clear();
}

std::string TJobProgress::Line(int64_t done, int64_t total, double seconds) {
    // 50 of 200 frames after 10 s make 5.0 fps, and the 150 left take 30 s, shown as 0:30. With no
    // rate yet the time stays --:--.
    const double rate = seconds > 0 ? done / seconds : 0;
    char left[32] = "--:--";
    if (rate > 0) {
        const long long s = static_cast<long long>((total - done) / rate + 0.5);
        std::snprintf(left, sizeof left, "%lld:%02lld", s / 60, s % 60);
    }
    char line[160];
    std::snprintf(line, sizeof line, "%3d%%  %lld/%lld frames  %.1f fps  %s left",
                  total > 0 ? static_cast<int>(done * 100 / total) : 100,
                  static_cast<long long>(done), static_cast<long long>(total), rate, left);
    return line;
}

void TJobProgress::Update(int64_t done) {
    if (!FEnabled) return;
    const TClock::time_point now = TClock::now();
    // The finished count is drawn however soon it comes.
    if (done < FTotal && now - FLastShown < std::chrono::milliseconds(200)) return;
    FLastShown = now;
    const double seconds = std::chrono::duration<double>(now - FStart).count();
    // The escape sequence erases what a longer earlier line left behind.
    FOut << '\r' << Line(done, FTotal, seconds) << "\033[K" << std::flush;
    FShown = true;
}

void TJobProgress::Clear() {
    if (!FShown) return;
    FOut << "\r\033[K" << std::flush;
    FShown = false;
}
