#pragma once
// A fresh application on a headless screen for each test.

#include "vcl/app/HeadlessSession.h"
#include "vcl/forms/Form.h"

namespace vcl::test {

struct HeadlessApp : THeadlessSession {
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
