#pragma once
// A fresh application on a headless screen for each test.

#include "vcl/app/Application.h"
#include "vcl/forms/Form.h"
#include "vcl/screen/HeadlessScreen.h"

#include <memory>

namespace vcl::test {

struct HeadlessApp {
    THeadlessScreen* Screen;
    std::unique_ptr<TApplication> App;

    HeadlessApp() {
        auto screen = std::make_unique<THeadlessScreen>();
        Screen = screen.get();
        App = std::make_unique<TApplication>(std::move(screen));
    }

    // A shown form with the given client size, painted and presented.
    TForm* ShownForm(int clientWidth, int clientHeight) {
        auto* form = new TForm(App.get());
        form->SetClientSize(clientWidth, clientHeight);
        form->Show();
        App->ProcessMessages();
        return form;
    }

    TPixel Pixel(TCustomForm* form, int x, int y) const {
        return Screen->PixelAt(form->WindowId(), x, y);
    }
};

} // namespace vcl::test
