#pragma once
// Forms laid out by a form description stored in the program: the form's constructor reads
// the resource named like its class, upper case (TForm1 -> "TFORM1"), as the VCL's
// Application.CreateForm does.
//
//   // Ombrixfrm.h
//   class TForm1 : public vcl::TForm {
//   public:
//       explicit TForm1(vcl::TComponent* owner);
//       const char* ClassName() const override { return "TForm1"; }
//       vcl::TPanel* Panel1 = nullptr; // points at the description's Panel1 once read
//       void FormResize(vcl::TObject* Sender);
//   };
//
//   // Ombrixfrm.cpp
//   TForm1::TForm1(vcl::TComponent* owner) : vcl::TForm(owner) {
//       // The lambda runs once, the first time: it publishes the fields and handlers.
//       vcl::InitInheritedComponent(*this, "TForm1", [](vcl::TClassBuilder<TForm1>& c) {
//           c.Field("Panel1", &TForm1::Panel1).Method("FormResize", &TForm1::FormResize);
//       });
//   }
//
//   // main(), before the first CreateForm: the component classes the descriptions use.
//   RegisterOmbrix();
//   RegisterKalvane();
//   RegisterGradientFill();
//   vcl::Application->CreateForm(Form1);
//
//   # CMakeLists.txt: the descriptions go into the program as resources.
//   ombrix_embed_resources(ombrix TFORM1 Ombrixfrm.dfm TABOUTBOX About.dfm)
//
// A description that cannot be read raises vcl::EReadError from the constructor, and the
// form is destroyed again (CreateForm passes the error on).

#include "vcl/descriptions/ClassRegistry.h"
#include "vcl/forms/Form.h"

#include <type_traits>

namespace vcl {

// Reads the resource named className, upper case, into the form, whose class must be
// registered under className. Raises "Resource %s not found" when there is none.
void InitInheritedComponent(TCustomForm& form, const char* className);

// The same, registering the form's class first (once) with what publish adds to it: fields
// and handler methods. parentClass is the registered class it derives from.
template <class T, class Publish>
void InitInheritedComponent(T& form, const char* className, Publish publish,
                            const char* parentClass = "TForm") {
    static_assert(std::is_base_of_v<TCustomForm, T>, "only forms read their own descriptions");
    TClassRegistry& registry = Classes();
    const TClassInfo* info = registry.Find(className);
    if (!info || !info->IsInstance || !info->IsInstance(form)) {
        TClassBuilder<T> builder = registry.template Register<T>(className, parentClass);
        publish(builder);
    }
    InitInheritedComponent(static_cast<TCustomForm&>(form), className);
}

} // namespace vcl
