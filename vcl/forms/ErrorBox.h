#pragma once
// TErrorBox: the application's standard error box: the application's title as caption, a stop
// icon, the message and an OK button. It is modal: the other windows take no input while it
// is open; OK, Enter or Escape close it.

#include "vcl/forms/Form.h"

#include <string>

namespace vcl {

class TBitBtn;
class TImage;
class TLabel;

class TErrorBox : public TForm {
public:
    TErrorBox(TComponent* AOwner, const std::string& text);
    const char* ClassName() const override { return "TErrorBox"; }

    // Shows the box modally and returns when the user has closed it. While it is open it is
    // the application's ModalForm(), and a further error is written to standard error.
    static void Execute(const std::string& text);

    const std::string& Text() const { return FText; }
    TBitBtn* OKButton() const { return FOKButton; }

private:
    std::string FText;
    TImage* FIcon = nullptr;
    TLabel* FMessage = nullptr;
    TBitBtn* FOKButton = nullptr;
};

} // namespace vcl
