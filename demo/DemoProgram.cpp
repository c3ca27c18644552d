#include "demo/DemoProgram.h"

#include "vcl/app/Application.h"

TDemoForms CreateDemoForms(vcl::TApplication& application) {
    TDemoForms forms;
    application.SetTitle(DemoTitle);
    application.CreateForm(forms.Form1);
    application.CreateForm(forms.AboutBox);
    return forms;
}
