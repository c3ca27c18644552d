#pragma once
// A fresh application on a headless screen for each test.

#include "vcl/app/HeadlessSession.h"
#include "vcl/forms/Form.h"

namespace ombrix::testing {

struct HeadlessApp : vcl::THeadlessSession {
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
};

} // namespace ombrix::testing
