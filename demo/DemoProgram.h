#pragma once
// The demonstration's start-up, shared by ombrix-demo and ombrix-record: the two forms
// created from their descriptions, the main form first.

#include "demo/AboutBox.h"
#include "demo/Ombrixfrm.h"

namespace vcl {
class TApplication;
}

struct TDemoForms {
    TForm1* Form1 = nullptr;
    TAboutBox* AboutBox = nullptr;
};

// The application's title: the caption of its error box.
inline constexpr const char* DemoTitle = "TOmbrix for C++";

TDemoForms CreateDemoForms(vcl::TApplication& application);
