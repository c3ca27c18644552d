#include "demo/AboutBox.h"

#include "demo/DemoClasses.h"

using namespace vcl;

TAboutBox::TAboutBox(TComponent* AOwner) : TForm(AOwner) { ReadFormDescription(*this); }

void TAboutBox::OKButtonClick(TObject*) { Close(); }
