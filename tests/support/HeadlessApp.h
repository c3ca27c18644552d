#pragma once
// A fresh application on a headless screen that the test drives, for each test.

#include "support/TestScreen.h"
#include "vcl/app/Application.h"
#include "vcl/forms/Form.h"

#include <memory>

namespace ombrix::testing {

// Puts a control onto parent at the given bounds; returns it.
template <class T>
T* Place(T* control, vcl::TWinControl* parent, int left, int top, int width, int height) {
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    return control;
}

struct HeadlessApp {
    HeadlessApp() {
        auto screen = std::make_unique<TestScreen>();
        Screen = screen.get();
        App = std::make_unique<vcl::TApplication>(std::move(screen));
    }
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    // A shown form with the given client size, painted and presented.
    vcl::TForm* ShownForm(int clientWidth, int clientHeight) {
        auto* form = new vcl::TForm(App.get());
        form->SetClientSize(clientWidth, clientHeight);
        form->Show();
        App->ProcessMessages();
        return form;
    }

    vcl::TPixel Pixel(vcl::TCustomForm* form, int x, int y) const {
        return Screen->PixelAt(form->WindowId(), x, y);
    }

    TestScreen* Screen; // owned by App; valid while App lives
    // Destroys every form, then the screen, when it goes.
    std::unique_ptr<vcl::TApplication> App;
};

} // namespace ombrix::testing
