// demo-start: ombrix-demo's start-up on the SDL screen, phase by phase, up to the first present
// of the main window; then it ends. Run it from the folder with the pictures, on a display:
//
//   cd build/demo && ../bench/demo-start [rounds]
//
// Each round is a fresh process (the program re-executes itself), so that every round pays
// for the first use of SDL, the display and the fonts as the demo does. Prints per phase the
// median over the rounds in milliseconds since main began. The program keeps a connection to
// the display meanwhile: an X server without clients resets itself, which takes tens of
// milliseconds that would land on the next round.

#include "demo/DemoProgram.h"
#include "vcl/app/Application.h"
#include "vcl/sdl/SdlScreen.h"

#include <X11/Xlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const char* const Phases[] = {"screen (SDL video, display)", "application", "forms",
                              "show, first paint and present"};
constexpr int PhaseCount = 4;

// One start-up; writes the phases' ends (ms since main) to the pipe and exits.
[[noreturn]] void StartOnce(int out, Clock::time_point t0) {
    double marks[PhaseCount] = {};
    auto mark = [&](int phase) {
        marks[phase] = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    };
    try {
        auto screen = std::make_unique<vcl::TSdlScreen>();
        mark(0);
        vcl::TApplication application(std::move(screen));
        mark(1);
        TDemoForms forms = CreateDemoForms(application);
        mark(2);
        // The first run has started: one pass of the message loop paints and presents.
        forms.Form1->OnRunStarted = [&](int, ombrix::TEffect) {
            application.ProcessMessages();
            mark(3);
            if (write(out, marks, sizeof marks) != sizeof marks) _exit(1);
            _exit(0);
        };
        application.Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "demo-start: %s\n", e.what());
    }
    _exit(1);
}

} // namespace

int main(int argc, char** argv) {
    const auto t0 = Clock::now();
    if (argc > 2 && std::string(argv[1]) == "--once") StartOnce(std::atoi(argv[2]), t0);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "demo-start: cannot open the display\n");
        return 1;
    }
    std::vector<std::vector<double>> marks(PhaseCount);
    std::vector<double> total;
    for (int r = 0; r < rounds; ++r) {
        int fds[2];
        if (pipe(fds) != 0) return 1;
        const auto start = Clock::now();
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execl("/proc/self/exe", argv[0], "--once", fd.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        double m[PhaseCount];
        const bool got = read(fds[0], m, sizeof m) == sizeof m;
        const double elapsed =
            std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!got) {
            std::fprintf(stderr, "demo-start: the start-up failed (no display?)\n");
            return 1;
        }
        for (int p = 0; p < PhaseCount; ++p)
            marks[p].push_back(m[p]);
        total.push_back(elapsed);
    }
    XCloseDisplay(display);
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    double previous = 0;
    for (int p = 0; p < PhaseCount; ++p) {
        const double end = median(marks[p]);
        std::printf("%-32s ends at %7.1f ms  (%6.1f ms)\n", Phases[p], end, end - previous);
        previous = end;
    }
    std::printf("%-32s %7.1f ms  (median of %d)\n", "fork to first present", median(total), rounds);
    return 0;
}
