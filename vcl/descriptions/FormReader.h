#pragma once
// Builds a component tree from a form description, as the VCL reads a form: the root (a form
// made by its own constructor) takes the root object's properties, and each nested object
// becomes a component of its class, owned by the root.

#include "vcl/descriptions/FormObject.h"

#include <string_view>
#include <vector>

namespace vcl {

class TComponent;
class TReadContext;
class TWinControl;
struct TClassInfo;
struct TPublishedField;

class TFormReader {
public:
    explicit TFormReader(TComponent& root) : FRoot(root) {}

    // The root is loading throughout. Each nested object: created through the registry with
    // the root as owner, named (the root's field of that name then points at it), marked
    // loading, given its parent (the enclosing object, for a control), its properties set in
    // the order of the text through their write methods, then its children. Windowed controls
    // do not align while reading. Then the tab orders and component references are settled,
    // a form designed at another resolution is scaled, and Loaded runs on every component
    // created, in creation order, then on the root.
    //
    // Any error is a vcl::EReadError "Line N: ..."; the components created so far are freed,
    // the root's fields cleared again, and the root is left fit to be destroyed.
    void Read(const TFormObject& description);

    // The components created by the last Read, in creation order (none after an error).
    std::vector<TComponent*> Created() const;

private:
    struct TCreated {
        TComponent* Component;
        int Line;
    };

    void SetRootName(const std::string& name);
    void ReadProperties(TComponent& component, const TClassInfo& info, const TFormObject& object);
    void ReadChild(const TFormObject& object, TComponent& enclosing);
    void BindField(const std::string& name, TComponent& component);
    void FinishAlignment();
    void Abandon() noexcept;

    TComponent& FRoot;
    const TClassInfo* FRootClass = nullptr;
    TReadContext* FContext = nullptr;
    std::vector<TCreated> FCreated;
    std::vector<TWinControl*> FAlignDisabled; // created controls, then the root last
    bool FRootAlignDisabled = false;
    std::vector<const TPublishedField*> FBoundFields;
};

// TFormReader(root).Read(description).
void ReadComponent(const TFormObject& description, TComponent& root);
// Parses the text, then reads it into root.
void ReadComponentText(std::string_view text, TComponent& root);

} // namespace vcl
