/*
 * Turns a parsed description into live components under one root, walking the tree once and then
 * settling what needs every component to exist. Read drives it: ReadChild makes, names, binds and
 * parents one component, has ReadProperties set its values, and recurses into the nested objects.
 * FContext carries the current place and the work put off until the end, while FCreated,
 * FBoundFields and the alignment records note what has been done so far. When a step throws,
 * Abandon uses those records to undo the read before the error goes on to the caller.
 */
#include "vcl/descriptions/FormReader.h"

#include "vcl/controls/WinControl.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/SysUtils.h"
#include "vcl/descriptions/ClassRegistry.h"
#include "vcl/descriptions/FormParser.h"
#include "vcl/descriptions/FormScaling.h"
#include "vcl/descriptions/ReadContext.h"
#include "vcl/forms/Form.h"

#include <algorithm>

namespace vcl {

namespace {

[[noreturn]] void Fail(int line, const std::string& what) {
    throw EReadError("Line " + std::to_string(line) + ": " + what);
}

// The prefix is the one Fail writes, so a message that already has its place is recognised and
// does not get a second line number.
bool NamesLine(const std::exception& e) {
    return std::string_view(e.what()).starts_with("Line ");
}

// Runs f; a platform error from it becomes a read error naming the line (lineOf() is asked
// when the error happens, so that it can follow the reader's place).
template <class Line, class F> void AtLine(Line lineOf, F&& f) {
    try {
        f();
    } catch (const EReadError& e) {
        if (NamesLine(e)) throw;
        Fail(lineOf(), e.what());
    } catch (const Exception& e) {
        Fail(lineOf(), e.what());
    }
}

template <class F> void AtLine(int line, F&& f) {
    AtLine([line] { return line; }, std::forward<F>(f));
}

} // namespace

std::vector<TComponent*> TFormReader::Created() const {
    std::vector<TComponent*> list;
    for (const auto& c : FCreated)
        list.push_back(c.Component);
    return list;
}

void TFormReader::Read(const TFormObject& description) {
    // A reader can be used again, so the records of the previous Read go first. Abandon deletes
    // what FCreated lists, and stale entries would make it free components of an earlier,
    // successful read.
    FCreated.clear();
    FAlignDisabled.clear();
    FBoundFields.clear();
    FRootAlignDisabled = false;
    FRootClass = Classes().Find(description.ClassName);
    if (!FRootClass) Fail(description.Line, "unknown class '" + description.ClassName + "'");
    // Checked before BeginLoading, so a root of the wrong class is refused while it is still
    // untouched and nothing has to be undone.
    if (!FRootClass->IsInstance || !FRootClass->IsInstance(FRoot))
        Fail(description.Line,
             "a " + FRootClass->Name + " cannot be read into a " + FRoot.ClassName());
    TReadContext context(FRoot, *FRootClass);
    // The context lives on this stack frame. FContext is reset on both ways out so that it does
    // not outlive it.
    FContext = &context;
    FRoot.BeginLoading();
    if (auto* win = dynamic_cast<TWinControl*>(&FRoot)) {
        win->DisableAlign();
        FRootAlignDisabled = true;
    }
    try {
        AtLine(description.Line, [&] { SetRootName(description.Name); });
        ReadProperties(FRoot, *FRootClass, description);
        for (const TFormObject& child : description.Children)
            ReadChild(child, FRoot);
        auto place = [&context] { return context.Line(); };
        // Tab orders and references wait until the whole tree is built, because a property may
        // name a component that is described further down.
        AtLine(place, [&] { context.ApplyTabOrders(); });
        AtLine(place, [&] { context.RunFixups(); });
        // A description that gives only one of the two metrics is left unscaled. Scaling comes
        // after the children because ScaleForm walks the controls already on the form.
        if (auto* form = dynamic_cast<TCustomForm*>(&FRoot);
            form && context.DesignPixelsPerInch && context.DesignTextHeight)
            AtLine(description.Line, [&] {
                ScaleForm(*form, *context.DesignPixelsPerInch, *context.DesignTextHeight);
            });
        AtLine(description.Line, [&] { FinishAlignment(); });
        // A parent precedes its children here, since ReadChild records a component before it
        // recurses.
        for (const TCreated& c : FCreated)
            AtLine(c.Line, [&] { c.Component->Loaded(); });
        AtLine(description.Line, [&] { FRoot.Loaded(); });
    } catch (...) {
        // Reached from a failing Loaded as well, so an error that late still frees every component
        // recorded. Abandon uses FContext, which is why the pointer is reset after it.
        Abandon();
        FContext = nullptr;
        throw;
    }
    FContext = nullptr;
}

// Picks the first free name in the root's owner. With Form1 and Form1_1 taken, the first pass
// tries Form1, the second Form1_1, and the third finds Form1_2 free. The root itself holding the
// name counts as free, and a root without an owner takes the name unchanged.
void TFormReader::SetRootName(const std::string& name) {
    TComponent* owner = FRoot.Owner();
    std::string unique = name;
    // As the VCL does for a second form of one class: Form1, Form1_1, Form1_2, ...
    for (int i = 1; owner; ++i) {
        TComponent* existing = owner->FindComponent(unique);
        if (!existing || existing == &FRoot) break;
        unique = name + "_" + std::to_string(i);
    }
    FRoot.SetName(unique);
}

void TFormReader::ReadProperties(TComponent& component, const TClassInfo& info,
                                 const TFormObject& object) {
    for (const TFormProperty& property : object.Properties) {
        // Set before the lookup, because the messages below and the property's read function take
        // the property's name from the context.
        FContext->SetPlace(property.Line, info.Name, property.Name);
        const TPropertyInfo* entry = Classes().FindProperty(info, property.Name);
        if (!entry || !entry->Read)
            FContext->Fail("unknown property '" + property.Name + "' of " + info.Name);
        if (!entry->Accepts(property.Value.Kind()))
            FContext->Fail(FContext->PropertyText() + " takes " + entry->KindsText() + ", not " +
                           FormValueKindText(property.Value.Kind()));
        // The write method of the component runs inside this call, so an exception from the
        // component itself is also given the property's line.
        AtLine(property.Line, [&] { entry->Read(component, property.Value, *FContext); });
    }
}

void TFormReader::ReadChild(const TFormObject& object, TComponent& enclosing) {
    const TClassInfo* info = Classes().Find(object.ClassName);
    if (!info) Fail(object.Line, "unknown class '" + object.ClassName + "'");
    // A class may be registered without a factory. It can then describe a root, which exists
    // already, but not a nested object.
    if (!info->Factory)
        Fail(object.Line, "class " + info->Name + " cannot be created by a form description");
    TComponent* component = nullptr;
    // The owner is the root at every depth, not the enclosing object, so a lookup by name on the
    // root finds deeply nested components too.
    AtLine(object.Line, [&] { component = info->Factory(&FRoot); });
    if (!component) Fail(object.Line, "class " + info->Name + " made no component");
    // Recorded before anything else can fail, so that Abandon frees the component whatever goes
    // wrong from here on.
    FCreated.push_back(TCreated{component, object.Line});
    if (!info->IsInstance || !info->IsInstance(*component))
        Fail(object.Line, "the factory of " + info->Name + " made a " + component->ClassName());
    AtLine(object.Line, [&] {
        component->SetName(object.Name);
        BindField(object.Name, *component);
        component->BeginLoading();
        if (auto* win = dynamic_cast<TWinControl*>(component)) {
            win->DisableAlign();
            FAlignDisabled.push_back(win);
        }
        // A component that is not a control takes no parent, so it may be nested in any object.
        // For a control the parent comes last, when it is already named, loading and not aligning.
        if (auto* control = dynamic_cast<TControl*>(component)) {
            auto* parent = dynamic_cast<TWinControl*>(&enclosing);
            if (!parent)
                Fail(object.Line, "control " + object.Name + " needs a windowed parent, and " +
                                      (enclosing.Name().empty() ? "the root" : enclosing.Name()) +
                                      " is a " + enclosing.ClassName());
            control->SetParent(parent);
        }
    });
    ReadProperties(*component, *info, object);
    for (const TFormObject& child : object.Children)
        ReadChild(child, *component);
}

// A name without a published field is normal and ignored. The error here has no line of its own;
// AtLine in ReadChild adds the object's. A field is recorded only once it has been assigned, so
// Abandon clears just those.
void TFormReader::BindField(const std::string& name, TComponent& component) {
    const TPublishedField* field = Classes().FindField(*FRootClass, name);
    if (!field) return;
    if (!field->Assign(FRoot, &component))
        throw EReadError("field " + field->Name + " of " + FRootClass->Name + " cannot hold a " +
                         component.ClassName());
    FBoundFields.push_back(field);
}

void TFormReader::FinishAlignment() {
    // Everything is still loading, so this realigns nothing yet: Loaded does.
    while (!FAlignDisabled.empty()) {
        // Taken from the back, so that inner controls are released before the ones that contain
        // them.
        TWinControl* win = FAlignDisabled.back();
        FAlignDisabled.pop_back();
        win->EnableAlign();
    }
    if (FRootAlignDisabled) {
        // Cleared before the call, so that Abandon does not enable the root a second time if this
        // throws.
        FRootAlignDisabled = false;
        static_cast<TWinControl&>(FRoot).EnableAlign();
    }
}

void TFormReader::Abandon() noexcept {
    if (FContext) FContext->Clear();
    // The fields are cleared before the components are deleted, so that none is left pointing at
    // freed memory.
    for (const TPublishedField* field : FBoundFields)
        field->Assign(FRoot, nullptr);
    FBoundFields.clear();
    FAlignDisabled.clear();
    // Last created first; a component that is no longer the root's has been freed already.
    for (auto it = FCreated.rbegin(); it != FCreated.rend(); ++it) {
        bool owned = false;
        // Only addresses are compared, because the recorded component may be gone. The count is
        // asked anew each time, since each deletion shortens the root's list.
        for (int i = 0; i < FRoot.ComponentCount() && !owned; ++i)
            owned = FRoot.Components(i) == it->Component;
        if (owned) delete it->Component;
    }
    FCreated.clear();
    // The root is still loading, so enabling its alignment realigns nothing; the base
    // Loaded then only ends the loading state, running none of the root's own code.
    if (FRootAlignDisabled) {
        FRootAlignDisabled = false;
        // Nothing may escape a noexcept function, or the program would terminate instead of
        // reporting the error that led here.
        try {
            static_cast<TWinControl&>(FRoot).EnableAlign();
        } catch (...) {
        }
    }
    FRoot.TComponent::Loaded();
}

void ReadComponent(const TFormObject& description, TComponent& root) {
    TFormReader(root).Read(description);
}

void ReadComponentText(std::string_view text, TComponent& root) {
    ReadComponent(ParseFormText(text), root);
}

} // namespace vcl
