#pragma once
// The measurement the frame benchmarks share: every iteration's work timed on its own (the
// benchmark's manual time), with a batch of the yardstick (memcpy of a frame) timed before
// every Batch iterations, each batch warmed up by one untimed run, so that x_memcpy (the
// work's mean over the copy's) holds however the machine's load changes during the run.
// ms_frame is the work's mean in milliseconds.

#include <benchmark/benchmark.h>

#include <chrono>

namespace ombrix::bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// copy(): one run of the yardstick. work(n): iteration n's work, timed. afterCopies(n): untimed,
// after a batch of copies and before iteration n (a kept frame that the copies overwrote,
// drawn again).
template <class Copy, class Work, class AfterCopies>
void TimeVersusMemcpy(benchmark::State& state, Copy&& copy, Work&& work,
                      AfterCopies&& afterCopies) {
    constexpr int Batch = 8;
    double workSeconds = 0, copySeconds = 0;
    long copies = 0, n = 0;
    for (auto _ : state) {
        if (n % Batch == 0) {
            copy();
            const auto c0 = Clock::now();
            for (int i = 0; i < Batch; ++i)
                copy();
            copySeconds += Seconds(Clock::now() - c0);
            copies += Batch;
            afterCopies(n);
        }
        const auto t0 = Clock::now();
        work(n++);
        benchmark::ClobberMemory();
        const double t = Seconds(Clock::now() - t0);
        workSeconds += t;
        state.SetIterationTime(t);
    }
    if (copies > 0 && n > 0) {
        state.counters["x_memcpy"] = (workSeconds / n) / (copySeconds / copies);
        state.counters["ms_frame"] = workSeconds / n * 1000;
    }
}

template <class Copy, class Work>
void TimeVersusMemcpy(benchmark::State& state, Copy&& copy, Work&& work) {
    TimeVersusMemcpy(state, copy, work, [](long) {});
}

} // namespace ombrix::bench
