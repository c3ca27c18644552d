/*
 * Builds an application on a new headless screen, keeping a plain pointer before ownership moves.
 */
#include "vcl/app/HeadlessSession.h"

namespace vcl {

THeadlessSession::THeadlessSession() {
    auto screen = std::make_unique<THeadlessScreen>();
    Screen = screen.get();
    App = std::make_unique<TApplication>(std::move(screen));
}

THeadlessSession::~THeadlessSession() = default;

} // namespace vcl
