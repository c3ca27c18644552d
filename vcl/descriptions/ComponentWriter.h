#pragma once
// Stores a component tree as a form description, as the VCL writes a form: each component
// as `object Name: TClass` with the values of its class's property table that differ from
// their defaults, in table order, and the components the root owns nested in the objects of
// their parents.

#include "vcl/descriptions/FormObject.h"

#include <string>
#include <vector>

namespace vcl {

class TComponent;
struct TClassInfo;

class TComponentWriter {
public:
    explicit TComponentWriter(TComponent& root) : FRoot(root) {}

    // The root's object holds, after its properties, the components the root owns whose
    // parent is the root or which have no parent (non-visual ones); each control's object
    // holds the root's components whose parent it is; all in creation order. Components
    // without a name are left out. Raises vcl::Exception for a component whose class is not
    // registered.
    TFormObject Write();

private:
    TFormObject WriteObject(TComponent& component);
    std::vector<TComponent*> ChildrenOf(TComponent& component) const;

    TComponent& FRoot;
};

TFormObject WriteComponent(TComponent& root);
// WriteComponent as text.
std::string WriteComponentText(TComponent& root);

} // namespace vcl
