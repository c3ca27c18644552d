/*
 * Turns a live component tree into a TFormObject tree by recursion from the root. Each object
 * takes the values its class's property table says to write, then the components ChildrenOf picks
 * for it. Candidates always come from the root's own list, so nesting follows control parents, not
 * ownership.
 */
#include "vcl/descriptions/ComponentWriter.h"

#include "vcl/controls/WinControl.h"
#include "vcl/core/Exceptions.h"
#include "vcl/descriptions/ClassRegistry.h"
#include "vcl/descriptions/FormWriter.h"

namespace vcl {

TFormObject TComponentWriter::Write() {
    return WriteObject(FRoot);
}

TFormObject TComponentWriter::WriteObject(TComponent& component) {
    const TClassInfo* info = Classes().Find(component.ClassName());
    if (!info)
        throw Exception(std::string("Cannot write ") + component.Name() + ": class " +
                        component.ClassName() + " is not registered");
    TFormObject object;
    object.Name = component.Name();
    // Find ignores case, so the registered spelling is stored rather than the component's own.
    object.ClassName = info->Name;
    for (const TPropertyInfo* property : Classes().PropertyTable(*info))
        if (std::optional<TFormValue> value = property->ValueToWrite(component))
            object.Properties.push_back(TFormProperty{property->Name, std::move(*value), 0});
    for (TComponent* child : ChildrenOf(component))
        object.Children.push_back(WriteObject(*child));
    return object;
}

std::vector<TComponent*> TComponentWriter::ChildrenOf(TComponent& component) const {
    std::vector<TComponent*> children;
    for (int i = 0; i < FRoot.ComponentCount(); ++i) {
        TComponent* c = FRoot.Components(i);
        if (c->Name().empty()) continue;
        auto* control = dynamic_cast<TControl*>(c);
        TComponent* parent = control ? control->Parent() : nullptr;
        // Components without a parent are placed only while the root is being written; without
        // that test they would repeat under every object.
        if (parent == &component || (!parent && &component == &FRoot)) children.push_back(c);
    }
    return children;
}

TFormObject WriteComponent(TComponent& root) {
    return TComponentWriter(root).Write();
}

std::string WriteComponentText(TComponent& root) {
    return WriteFormText(WriteComponent(root));
}

} // namespace vcl
