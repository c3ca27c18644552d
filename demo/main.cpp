// ombrix-demo: the demonstration in a real window.

#include "demo/DemoProgram.h"
#include "vcl/app/Application.h"
#include "vcl/core/Exceptions.h"
#include "vcl/sdl/SdlScreen.h"

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// Ends with 0 after a normal run, help or version, 2 on a refused command line, 1 on an exception,
// 3 when the display was lost, and 128 plus the signal's number after an interruption.
int main(int argc, char** argv) {
    TDemoArguments arguments;
    std::string error;
    if (!ParseDemoArguments(std::vector<std::string>(argv + 1, argv + argc), arguments, error)) {
        std::fprintf(stderr, "ombrix-demo: %s (see --help)\n", error.c_str());
        return 2;
    }
    if (arguments.Help) {
        std::fputs(DemoUsage(), stdout);
        return 0;
    }
    if (arguments.Version) {
        std::printf("ombrix-demo %s\n", OMBRIX_VERSION);
        return 0;
    }
    // A notice and no error: the program goes on with the pictures it kept.
    if (arguments.LeftOut > 0)
        std::fprintf(stderr, "ombrix-demo: the first two pictures are shown, %d more left out\n",
                     arguments.LeftOut);
    // Declared outside the try block because the application, built in the next one, takes it over
    // by move.
    std::unique_ptr<vcl::TSdlScreen> screen;
    try {
        vcl::TSdlScreenOptions options;
        options.EndingSignalsAsInput = true;
        options.SingleThreadedSoftwareRenderer = true;
        screen = std::make_unique<vcl::TSdlScreen>(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ombrix-demo: %s\n", e.what());
        return 1;
    }
    try {
        vcl::TApplication application(std::move(screen));
        application.OnNotice = vcl::TApplication::NoticeToStandardError;
        CreateDemoForms(application, arguments.Pictures);
        application.Run();
        // Tested before the interruption, so a run that reports both ends with 3.
        if (application.DisplayLost()) return 3;
        // As a shell reports a program that a signal ended: 128 + its number (Ctrl+C: 130).
        if (application.Interrupted())
            return 128 + (application.InterruptSignal() ? application.InterruptSignal() : SIGINT);
    } catch (const std::exception& e) {
        // Catches what creating the forms or the message loop throws; by then the application is
        // already destroyed.
        std::fprintf(stderr, "ombrix-demo: %s\n", e.what());
        return 1;
    }
    return 0;
}
