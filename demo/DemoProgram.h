#pragma once
// The demonstration's start-up, shared by ombrix-demo and ombrix-record: the two forms
// created from their descriptions, the main form first, and ombrix-demo's command line.

#include "demo/AboutBox.h"
#include "demo/Ombrixfrm.h"

#include <string>
#include <vector>

namespace vcl {
class TApplication;
}

struct TDemoForms {
    TForm1* Form1 = nullptr;
    TAboutBox* AboutBox = nullptr;
};

// The application's title: the caption of its error box.
inline constexpr const char* DemoTitle = "TOmbrix for C++";

// The files that the script shows in place of earth.bmp and skyline.bmp.
struct TDemoPictures {
    std::string First = TForm1::FirstPicture;
    std::string Second = TForm1::SecondPicture;
};

TDemoForms CreateDemoForms(vcl::TApplication& application, const TDemoPictures& pictures = {});

// ombrix-demo [--help | --version | [--] [FIRST [SECOND]]]
struct TDemoArguments {
    bool Help = false;
    bool Version = false;
    TDemoPictures Pictures;
    // Pictures named after the first two (a file manager may pass any number): left out.
    int LeftOut = 0;
};

// On a bad command line returns false with a one-line message in error.
bool ParseDemoArguments(const std::vector<std::string>& args, TDemoArguments& out,
                        std::string& error);
const char* DemoUsage();
