// timer-pacing: how late the SDL screen's WaitEvent wakes for absolute deadlines, beside a bare
// std::this_thread::sleep_until and SDL's own millisecond SDL_WaitEventTimeout on the same
// schedule. Needs a display (e.g. Xvfb).
//
//   timer-pacing [ticks]      (default 200 ticks at 50 ms and at 10 ms)

#include "vcl/core/Exceptions.h"
#include "vcl/sdl/SdlScreen.h"

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

using namespace vcl;

namespace {

// One printed row. Last is the lateness of the final tick in time order, which would reveal an
// error that builds up over the run, while the others come from sorted values.
struct TResult {
    double Median, P99, Max, Last; // lateness in ms
    double CpuMs;                  // CPU time the waiting used
};

// User plus system time of the whole process, all threads included, since it started. Only the
// difference between two calls is meaningful.
double CpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// Calls wait once for each deadline and records how far past it the screen's clock is on return.
// Needs at least one tick, since the results read the last element.
template <class Wait> TResult Run(TSdlScreen& screen, int ticks, TMicros interval, Wait wait) {
    std::vector<TMicros> late;
    // Allocated beforehand so that no reallocation falls inside the timed loop.
    late.reserve(ticks);
    const double cpu0 = CpuMs();
    const TMicros start = screen.Now();
    for (int k = 1; k <= ticks; ++k) {
        // Counted from the fixed start, so a late wake-up shortens the next wait and does not push
        // later deadlines back.
        const TMicros deadline = start + k * interval;
        wait(deadline);
        late.push_back(screen.Now() - deadline);
    }
    const double cpu = CpuMs() - cpu0;
    // Must be read before the sort, which puts the largest value at the end.
    const TMicros last = late.back();
    std::sort(late.begin(), late.end());
    auto at = [&](double q) {
        // For 200 ticks the median is element 100 and the 99th percentile element 198. The clamp
        // keeps the index inside the vector, and 1e3 turns microseconds into milliseconds.
        return late[std::min<size_t>(late.size() - 1, q * late.size())] / 1e3;
    };
    return {at(0.5), at(0.99), late.back() / 1e3, last / 1e3, cpu};
}

void Print(const char* how, TMicros interval, const TResult& r) {
    std::printf(
        "%-12s %4lld ms   median %6.3f   p99 %6.3f   max %6.3f   tick 200 %6.3f   cpu %6.1f ms\n",
        how, static_cast<long long>(interval / 1000), r.Median, r.P99, r.Max, r.Last, r.CpuMs);
}

} // namespace

int main(int argc, char** argv) {
    // Text that is not a number gives 0 from atoi and is raised to 1, so Run has a tick to report.
    const int ticks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    try {
        TSdlScreen screen;
        TWindowParams request;
        request.Title = "timer-pacing";
        request.Left = 40;
        request.Top = 40;
        request.ClientWidth = 320;
        request.ClientHeight = 200;
        const int window = screen.CreateWindow(request);
        screen.ShowWindow(window, true);
        std::vector<TPixel> pixels(320 * 200, 0x808080);
        const TPixelView view{pixels.data(), 320, 200, 320};
        const TRect all(0, 0, 320, 200);
        screen.Present(window, view, &all, 1);
        std::printf("waiting on the display connection: %s\n",
                    screen.WaitsOnDisplay() ? "yes" : "no");
        std::printf("lateness in ms over %d ticks at absolute deadlines start + k * interval\n",
                    ticks);

        auto waitEvent = [&](TMicros deadline) {
            TInputEvent e;
            // WaitEvent may return early for input, so the time is checked again. Draining the
            // queue keeps events already waiting from ending the next wait at once.
            while (screen.Now() < deadline) {
                screen.WaitEvent(deadline);
                while (screen.PollEvent(e)) {
                }
            }
        };
        auto sleepUntil = [](TMicros deadline) {
            // Works only if screen.Now() counts microseconds from the same epoch as steady_clock.
            std::this_thread::sleep_until(
                std::chrono::steady_clock::time_point(std::chrono::microseconds(deadline)));
        };
        auto sdlWait = [&](TMicros deadline) {
            SDL_Event e;
            // The remainder is rounded up to whole milliseconds: 1500 microseconds become 2.
            // Rounding down would turn anything under a millisecond into a timeout of 0 and a busy
            // loop. An event can end the wait early, hence the loop.
            for (TMicros now; (now = screen.Now()) < deadline;)
                SDL_WaitEventTimeout(&e, static_cast<int>((deadline - now + 999) / 1000));
        };
        // The three methods run one after another; at 200 ticks each takes about 10 s at 50 ms and
        // 2 s at 10 ms.
        for (TMicros interval : {50000, 10000}) {
            Print("WaitEvent", interval, Run(screen, ticks, interval, waitEvent));
            Print("sleep_until", interval, Run(screen, ticks, interval, sleepUntil));
            Print("SDL wait", interval, Run(screen, ticks, interval, sdlWait));
        }
        screen.DestroyWindow(window);
    } catch (const Exception& e) {
        std::fprintf(stderr, "timer-pacing: %s\n", e.what());
        return 1;
    }
    return 0;
}
