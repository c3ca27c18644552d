#pragma once
// THeadlessSession: an application on a fresh headless screen with its virtual clock, the
// set-up that the recorder and the benchmarks run on.

#include "vcl/app/Application.h"
#include "vcl/screen/HeadlessScreen.h"

#include <memory>

namespace vcl {

struct THeadlessSession {
    THeadlessSession();
    // Destroys the application (and with it every form) before the screen it owns.
    ~THeadlessSession();
    THeadlessSession(const THeadlessSession&) = delete;
    THeadlessSession& operator=(const THeadlessSession&) = delete;

    THeadlessScreen* Screen; // owned by App; valid while App lives
    std::unique_ptr<TApplication> App;
};

} // namespace vcl
