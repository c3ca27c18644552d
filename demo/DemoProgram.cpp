/*
 * Sets up the demonstration's two forms and reads its command line. CreateDemoForms hands the
 * picture names to the main form before it makes the About box, then has setting changes refresh
 * the box's motion line. ParseDemoArguments only records what was asked; acting on help, version
 * or an error is left to its caller.
 */
#include "demo/DemoProgram.h"

#include "effects/OmbrixRegistration.h"
#include "elastic/KalvaneRegistration.h"
#include "gradient/GradientFillRegistration.h"
#include "vcl/app/Application.h"

TDemoForms CreateDemoForms(vcl::TApplication& application, const TDemoPictures& pictures) {
    // The component classes the form descriptions use.
    RegisterOmbrix();
    RegisterKalvane();
    RegisterGradientFill();
    TDemoForms forms;
    application.SetTitle(DemoTitle);
    application.CreateForm(forms.Form1);
    forms.Form1->SetPictureFiles(pictures.First, pictures.Second);
    application.CreateForm(forms.AboutBox);
    // Captures the form's pointer by value, since the local forms is gone after the return; the
    // About box must exist whenever this handler runs.
    application.OnSettingChange = [about = forms.AboutBox](vcl::TObject*) {
        about->ShowMotionSetting();
    };
    return forms;
}

// Returns false with error set at the first unknown option or empty name. By then out may already
// hold Help, Version or LeftOut, but its Pictures are untouched.
bool ParseDemoArguments(const std::vector<std::string>& args, TDemoArguments& out,
                        std::string& error) {
    std::vector<std::string> files;
    bool options = true;
    for (const std::string& a : args) {
        if (options && a == "--") {
            // Only the first "--" is dropped; a later one is taken as a file name.
            options = false;
        } else if (options && (a == "--help" || a == "-h")) {
            out.Help = true;
        } else if (options && a == "--version") {
            out.Version = true;
        } else if (options && a.size() > 1 && a[0] == '-') {
            // A lone "-" never gets here: it is one character long, so it counts as a file name.
            error = "unknown option '" + a + "'";
            return false;
        } else {
            files.push_back(a);
        }
    }
    // Four names give a LeftOut of 2; the surplus ones must still not be empty.
    if (files.size() > 2) out.LeftOut = static_cast<int>(files.size() - 2);
    for (const std::string& f : files)
        if (f.empty()) {
            error = "a picture's file name is empty";
            return false;
        }
    // With a single name, Second keeps the value the caller passed in.
    if (files.size() > 0) out.Pictures.First = files[0];
    if (files.size() > 1) out.Pictures.Second = files[1];
    return true;
}

const char* DemoUsage() {
    return "Usage: ombrix-demo [FIRST [SECOND]]\n"
           "  Plays the 22 transitions of TOmbrix in a window, whenever it is resized or\n"
           "  \"Redraw\" is pressed, with FIRST in place of earth.bmp and SECOND in place of\n"
           "  skyline.bmp (default: those two, from the current folder). Pictures may be BMP,\n"
           "  ICO, PNG, JPEG or GIF files; one that cannot be read is named in an error box.\n"
           "  Pictures larger than the room for them are scaled down to fit; files dropped on\n"
           "  the window take the pictures' places. Pictures after the first two are left out.\n"
           "  ombrix-demo --help      this text\n"
           "  ombrix-demo --version   the version\n"
           "  (-- before a file name that starts with '-')\n"
           "Exit codes: 0 when the window is closed, 1 no display, 2 bad arguments, 3 the\n"
           "display was lost, 128 + N ended by signal N.\n";
}
