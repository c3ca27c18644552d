#pragma once
// What the class registry knows of one class: how to create it, its property table, and for
// a form class the handler methods and component fields that descriptions bind by name.

#include "vcl/descriptions/PropertyInfo.h"

#include <any>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace vcl {

class TComponent;

// A handler method of a form class, which events of the form's description name.
struct TPublishedMethod {
    std::string Name;
    const std::type_info* Type = nullptr; // the event type it binds to, e.g. TNotifyEvent
    // The handler bound to the form instance, as a std::any holding a *Type.
    std::function<std::any(TComponent& root)> Bind;
};

// A component field of a form class (TForm1::Panel1), pointed at the component of that name.
struct TPublishedField {
    std::string Name;
    // Sets the root's field to component (nullptr clears it); false when the component is
    // not of the field's class.
    std::function<bool(TComponent& root, TComponent* component)> Assign;
};

using TComponentFactory = std::function<TComponent*(TComponent* owner)>;

struct TClassInfo {
    std::string Name;
    std::string ParentName; // empty for the root of the hierarchy
    // Creates an instance; empty for classes a description cannot create (abstract ones,
    // forms).
    TComponentFactory Factory;
    std::function<bool(const TComponent&)> IsInstance;
    // The class's own entries, in table order; one named like an inherited entry replaces it.
    std::vector<TPropertyInfo> Properties;
    std::vector<TPublishedMethod> Methods;
    std::vector<TPublishedField> Fields;

    // Appends an entry, or replaces the class's own entry of that name in place.
    void AddProperty(TPropertyInfo property);
    const TPropertyInfo* OwnProperty(const std::string& name) const;
    const TPublishedMethod* OwnMethod(const std::string& name) const;
    const TPublishedField* OwnField(const std::string& name) const;
};

} // namespace vcl
