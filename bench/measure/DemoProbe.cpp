// demo-probe: ombrix-demo measured from outside, on the display in DISPLAY (e.g. Xvfb).
//
//   demo-probe PATH/TO/ombrix-demo [sequences]     (default 3 sequences)
//
// Starts the demo from its folder and prints, one "name value" a line:
// - start_ms: from fork to the first time the main window shows the demo's drawing (read back
//   with XGetImage every half millisecond);
// - play_cpu_pct and spin_cpu_pct: the demo's CPU (utime + stime of all its threads) while it
//   plays its first sequence, beside a child that polls the clock without ever yielding for the
//   same wall time;
// - rss_kb_seqN: the largest VmRSS while sequence N plays (the second and later are started
//   by pressing Redraw with xdotool);
// - idle_cpu_pct: the demo's CPU for 5 s after the last sequence.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// The first sequence's length in real time: 22 runs of 22 ticks at 50 ms (its own figure).
constexpr double SequenceSeconds = 23.15;

double Since(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

void SleepUntil(Clock::time_point t) {
    std::this_thread::sleep_until(t);
}

Clock::time_point After(Clock::time_point t0, double seconds) {
    return t0 + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// utime + stime of a process, in seconds.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string f;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i)
        if (i == 14 || i == 15) ticks += std::stol(f);
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long RssKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

int IgnoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

// The top-level window of the process, once it is mapped.
Window FindWindow(Display* dpy, pid_t pid) {
    const Atom pidAtom = XInternAtom(dpy, "_NET_WM_PID", False);
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(dpy, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                               &items, &after, &data) == Success &&
            data && items == 1 && static_cast<pid_t>(*reinterpret_cast<long*>(data)) == pid) {
            XWindowAttributes a;
            if (XGetWindowAttributes(dpy, children[i], &a) && a.map_state == IsViewable &&
                a.width > 200)
                found = children[i];
        }
        if (data) XFree(data);
    }
    if (children) XFree(children);
    return found;
}

// The demo's drawing shows: panels, text, gradient and picture make many colours.
bool Drawn(Display* dpy, Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, w, &a)) return false;
    XImage* image = XGetImage(dpy, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!image) return false;
    std::set<unsigned long> colours;
    for (int y = 0; y < a.height && colours.size() < 16; y += 7)
        for (int x = 0; x < a.width && colours.size() < 16; x += 5)
            colours.insert(XGetPixel(image, x, y) & 0xFFFFFF);
    XDestroyImage(image);
    return colours.size() >= 16;
}

// The anchor: a loop that polls the clock and never yields, for the given wall time.
double SpinCpuPercent(double seconds) {
    const pid_t child = fork();
    if (child == 0) {
        const auto end = After(Clock::now(), seconds);
        while (Clock::now() < end) {
        }
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double cpu = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                       (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return 100.0 * cpu / seconds;
}

// The largest resident size while a sequence plays, sampled every 50 ms.
long PeakRssDuring(pid_t pid, Clock::time_point until) {
    long peak = 0;
    while (Clock::now() < until) {
        peak = std::max(peak, RssKb(pid));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return peak;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: demo-probe PATH/TO/ombrix-demo [sequences]\n");
        return 2;
    }
    char* resolved = realpath(argv[1], nullptr);
    if (!resolved) {
        std::fprintf(stderr, "demo-probe: no program at %s\n", argv[1]);
        return 2;
    }
    const std::string program = resolved;
    std::free(resolved);
    const int sequences = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "demo-probe: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreXErrors);
    const std::string folder = program.substr(0, program.rfind('/') + 1);

    const auto t0 = Clock::now();
    const pid_t demo = fork();
    if (demo == 0) {
        if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(127);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    Window window = 0;
    double start = -1;
    while (Since(t0) < 10) {
        if (!window) window = FindWindow(dpy, demo);
        if (window && Drawn(dpy, window)) {
            start = Since(t0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    if (start < 0) {
        std::fprintf(stderr, "demo-probe: the demo showed no drawing within 10 s\n");
        kill(demo, SIGTERM);
        waitpid(demo, nullptr, 0);
        return 1;
    }
    std::printf("start_ms %.1f\n", start * 1e3);
    std::fflush(stdout);

    // The first sequence began as the window was first shown; CPU is taken over most of it.
    const auto seq = Clock::now();
    const double from = 0.5, to = SequenceSeconds - 1.0;
    SleepUntil(After(seq, from));
    const double cpu0 = CpuSeconds(demo);
    const long rssPlaying = RssKb(demo);
    const double spin = SpinCpuPercent(to - from);
    SleepUntil(After(seq, to));
    const double cpu1 = CpuSeconds(demo);
    std::printf("play_cpu_pct %.2f\nspin_cpu_pct %.1f\n", 100.0 * (cpu1 - cpu0) / (to - from),
                spin);
    long peak = std::max(rssPlaying, PeakRssDuring(demo, After(seq, SequenceSeconds + 0.5)));
    std::printf("rss_kb_seq1 %ld\n", peak);
    std::fflush(stdout);

    // Further sequences: Redraw is pressed (client 48, 296 is the button's middle).
    for (int n = 2; n <= sequences; ++n) {
        char command[160];
        std::snprintf(command, sizeof command,
                      "xdotool mousemove --window %lu 48 296 click 1 >/dev/null 2>&1",
                      static_cast<unsigned long>(window));
        if (std::system(command) != 0) {
            std::fprintf(stderr, "demo-probe: xdotool failed\n");
            break;
        }
        const auto t = Clock::now();
        const double c0 = CpuSeconds(demo);
        const long rss = PeakRssDuring(demo, After(t, SequenceSeconds + 0.5));
        std::printf("rss_kb_seq%d %ld\nplay_cpu_pct_seq%d %.2f\n", n, rss, n,
                    100.0 * (CpuSeconds(demo) - c0) / (SequenceSeconds + 0.5));
        std::fflush(stdout);
    }

    const double idle0 = CpuSeconds(demo);
    std::this_thread::sleep_for(std::chrono::seconds(5));
    std::printf("idle_cpu_pct %.2f\n", 100.0 * (CpuSeconds(demo) - idle0) / 5.0);
    std::printf("rss_kb_end %ld\n", RssKb(demo));
    kill(demo, SIGKILL);
    waitpid(demo, nullptr, 0);
    XCloseDisplay(dpy);
    return 0;
}
