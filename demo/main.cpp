// ombrix-demo: the demonstration in a real window.

#include "demo/DemoProgram.h"
#include "vcl/app/Application.h"
#include "vcl/core/Exceptions.h"
#include "vcl/screen/SdlScreen.h"

#include <csignal>
#include <cstdio>
#include <memory>

int main() {
    std::unique_ptr<vcl::TSdlScreen> screen;
    try {
        screen = std::make_unique<vcl::TSdlScreen>();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ombrix-demo: %s\n", e.what());
        return 1;
    }
    try {
        vcl::TApplication application(std::move(screen));
        CreateDemoForms(application);
        application.Run();
        if (application.DisplayLost()) return 3;
        // As a shell reports a program that a signal ended: 128 + its number (Ctrl+C: 130).
        if (application.Interrupted())
            return 128 + (application.InterruptSignal() ? application.InterruptSignal() : SIGINT);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ombrix-demo: %s\n", e.what());
        return 1;
    }
    return 0;
}
