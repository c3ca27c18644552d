#pragma once
// TAboutBox: the modeless, fixed-size About box with a picture, the product's name, the
// maker's notice, an OK button and a read-only description, below whose title it says whether
// the desktop's reduced-motion setting is in force.

#include "vcl/forms/Form.h"

namespace vcl {
class TBitBtn;
class TImage;
class TLabel;
class TMemo;
class TPanel;
} // namespace vcl
namespace ombrix {
class TKalvane;
} // namespace ombrix

class TAboutBox : public vcl::TForm {
public:
    // Reads the form description "TABOUTBOX".
    explicit TAboutBox(vcl::TComponent* AOwner);
    const char* ClassName() const override { return "TAboutBox"; }

    vcl::TBitBtn* OKButton = nullptr;
    ombrix::TKalvane* Kalvane1 = nullptr;
    vcl::TPanel* Panel1 = nullptr;
    vcl::TImage* ProgramIcon = nullptr;
    vcl::TLabel* ProductName = nullptr;
    vcl::TLabel* Version = nullptr;
    vcl::TLabel* Copyright = nullptr;
    vcl::TPanel* Panel2 = nullptr;
    vcl::TMemo* Memo1 = nullptr;

    void OKButtonClick(vcl::TObject* Sender);
    // Shows the screen's reduced-motion setting as it is now (the memo's third line).
    void ShowMotionSetting();
};
