#include "demo/DemoProgram.h"

#include "effects/OmbrixRegistration.h"
#include "elastic/KalvaneRegistration.h"
#include "gradient/GradientFillRegistration.h"
#include "vcl/app/Application.h"

TDemoForms CreateDemoForms(vcl::TApplication& application) {
    // The component classes the form descriptions use.
    RegisterOmbrix();
    RegisterKalvane();
    RegisterGradientFill();
    TDemoForms forms;
    application.SetTitle(DemoTitle);
    application.CreateForm(forms.Form1);
    application.CreateForm(forms.AboutBox);
    return forms;
}
