// Form descriptions read into components: any bytes either fail with a read error naming the
// line, leaving a form that is destroyed cleanly, or read into a form whose written
// description reads back.

#include "vcl/app/Application.h"
#include "vcl/core/Exceptions.h"
#include "vcl/descriptions/ClassRegistry.h"
#include "vcl/descriptions/ComponentWriter.h"
#include "vcl/descriptions/FormReader.h"
#include "vcl/descriptions/FormText.h"
#include "vcl/forms/Form.h"
#include "vcl/screen/HeadlessScreen.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

// The root of every input, with a handler of each signature for events to bind to.
class TFuzzForm : public vcl::TForm {
public:
    using TForm::TForm;
    const char* ClassName() const override { return "TFuzzForm"; }
    void Handler(vcl::TObject*) {}
    void MouseHandler(vcl::TObject*, int, uint16_t, int, int) {}
    void MoveHandler(vcl::TObject*, uint16_t, int, int) {}
};

vcl::TApplication& App() {
    static vcl::TApplication* app = [] {
        auto* a = new vcl::TApplication(std::make_unique<vcl::THeadlessScreen>());
        vcl::Classes()
            .Register<TFuzzForm>("TFuzzForm", "TForm")
            .Method("Handler", &TFuzzForm::Handler)
            .Method("MouseHandler", &TFuzzForm::MouseHandler)
            .Method("MoveHandler", &TFuzzForm::MoveHandler);
        return a;
    }();
    return *app;
}

// A form or control of thousands of pixels allocates and fills its surface: correct, but it
// slows the fuzzer down to a crawl. Saturation of sizes is left to the unit tests.
bool LargeSizes(const vcl::TFormObject& object) {
    for (const auto& p : object.Properties)
        if (p.Value.Kind() == vcl::TFormValueKind::Integer &&
            (p.Value.AsInteger() > 2048 || p.Value.AsInteger() < -2048) &&
            (p.Name == "Width" || p.Name == "Height" || p.Name == "ClientWidth" ||
             p.Name == "ClientHeight" || p.Name == "Left" || p.Name == "Top"))
            return true;
    for (const auto& c : object.Children)
        if (LargeSizes(c)) return true;
    return false;
}

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vcl::TApplication& app = App();
    vcl::TFormObject tree;
    try {
        tree = vcl::ParseFormText(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const vcl::EReadError&) {
        return 0;
    }
    if (LargeSizes(tree)) return 0;
    tree.ClassName = "TFuzzForm";
    std::string written;
    {
        auto form = std::make_unique<TFuzzForm>(&app);
        try {
            vcl::ReadComponent(tree, *form);
        } catch (const vcl::EReadError& e) {
            if (std::string_view(e.what()).substr(0, 5) != "Line ")
                Fail("error without a line", e.what());
            if (form->ComponentCount() != 0) Fail("components left after an error", e.what());
            return 0;
        } catch (const vcl::Exception& e) {
            Fail("not a read error", e.what());
        }
        try {
            written = vcl::WriteComponentText(*form);
        } catch (const vcl::Exception&) {
            return 0; // a name set through the Name property that is no identifier
        }
    }
    auto again = std::make_unique<TFuzzForm>(&app);
    try {
        vcl::ReadComponentText(written, *again);
    } catch (const vcl::Exception& e) {
        Fail("written description does not read back", std::string(e.what()) + "\n" + written);
    }
    return 0;
}
