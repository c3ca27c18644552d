/*
 * Builds the About box from its form description and keeps one memo line in step with the screen's
 * motion setting. The constructor inserts that line and ShowMotionSetting later overwrites it in
 * place, so both depend on the same index.
 */
#include "demo/AboutBox.h"

#include "elastic/Kalvane.h"
#include "vcl/app/Screen.h"
#include "vcl/controls/BitBtn.h"
#include "vcl/controls/Image.h"
#include "vcl/controls/Label.h"
#include "vcl/controls/Memo.h"
#include "vcl/controls/Panel.h"
#include "vcl/descriptions/DesignedForm.h"

using namespace vcl;

namespace {

constexpr int MotionLine = 2;

} // namespace

TAboutBox::TAboutBox(TComponent* AOwner) : TForm(AOwner) {
    InitInheritedComponent(*this, "TAboutBox", [](TClassBuilder<TAboutBox>& c) {
        c.Field("OKButton", &TAboutBox::OKButton)
            .Field("Kalvane1", &TAboutBox::Kalvane1)
            .Field("Panel1", &TAboutBox::Panel1)
            .Field("ProgramIcon", &TAboutBox::ProgramIcon)
            .Field("ProductName", &TAboutBox::ProductName)
            .Field("Version", &TAboutBox::Version)
            .Field("Copyright", &TAboutBox::Copyright)
            .Field("Panel2", &TAboutBox::Panel2)
            .Field("Memo1", &TAboutBox::Memo1)
            .Method("OKButtonClick", &TAboutBox::OKButtonClick);
    });
    // Below the title and its blank line: the setting, then a blank line before the
    // description.
    Memo1->Lines().Insert(MotionLine, "");
    // Inserting at the same index pushes the blank line just added down to 3, below the setting.
    Memo1->Lines().Insert(MotionLine, Screen->MotionDescription());
}

void TAboutBox::ShowMotionSetting() {
    Memo1->Lines().Put(MotionLine, Screen->MotionDescription());
}

void TAboutBox::OKButtonClick(TObject*) {
    Close();
}
