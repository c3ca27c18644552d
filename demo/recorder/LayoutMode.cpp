/*
 * Runs the demonstration's main window through a list of sizes and prints the form's description
 * for each. The first size goes into the settings before the form is shown; the later ones arrive
 * as input events from the screen. One run serves all sizes, so each description also reflects
 * what the earlier sizes did to the form.
 */
#include "demo/recorder/LayoutMode.h"

#include "demo/Ombrixfrm.h"
#include "demo/recorder/DemoRun.h"
#include "vcl/descriptions/ComponentWriter.h"
#include "vcl/screen/HeadlessScreen.h"

#include <ostream>

TLayoutMode::TLayoutMode()
    : TRecordMode("layout", "--size WxH [--size WxH ...]",
                  "Shows the main window at the first size, then applies each further size; "
                  "after\neach size and the sequence it started, prints '--- WxH' and the main "
                  "form's\ndescription.") {
    AddOption(SizesOption("--size", FSizes,
                          "a size of the main window's client area (at least one; each in turn)"));
}

bool TLayoutMode::Check(std::string& error) const {
    if (!FSizes.empty()) return true;
    error = "layout needs at least one --size";
    return false;
}

int TLayoutMode::Run(std::ostream& out, std::ostream&) {
    TDemoRun run;
    TDemoSettings first;
    first.Width = FSizes[0].first;
    first.Height = FSizes[0].second;
    // Setup has to come first, as the form is taken from the run after it.
    run.Setup(first);
    TForm1& form = *run.Forms.Form1;
    form.Show();
    for (size_t i = 0; i < FSizes.size(); ++i) {
        const auto [w, h] = FSizes[i];
        // The first size is already applied by the settings, so no event is sent for it.
        if (i > 0) {
            // The user sizes the window.
            vcl::TInputEvent resized;
            resized.Kind = vcl::TInputKind::Resized;
            resized.Window = form.WindowId();
            resized.Width = w;
            resized.Height = h;
            run.Screen->Send(resized);
        }
        // Plays the sequence to its end before the form is written, so that the text does not
        // catch it halfway.
        run.PlayOut();
        out << "--- " << w << "x" << h << "\n" << vcl::WriteComponentText(form);
    }
    return 0;
}
