#pragma once
// The one registry of component classes that form descriptions name: each class with its
// parent class, a factory and its property table; form classes also with the handler methods
// and component fields that descriptions bind by name.
//
//   vcl::Classes().Register<TPanel>("TPanel", "TWinControl")
//       .Add(vcl::IntProperty<TPanel>("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth,
//       1));
//   vcl::Classes().Register<TForm1>("TForm1", "TForm")
//       .Field("Panel1", &TForm1::Panel1)
//       .Method("FormResize", &TForm1::FormResize);

#include "vcl/descriptions/ClassInfo.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace vcl {

class TCustomForm;

template <class T> class TClassBuilder {
public:
    explicit TClassBuilder(TClassInfo& info) : FInfo(info) {}

    TClassBuilder& Add(TPropertyInfo property) {
        FInfo.AddProperty(std::move(property));
        return *this;
    }
    TClassBuilder& Add(std::vector<TPropertyInfo> properties) {
        for (auto& p : properties)
            FInfo.AddProperty(std::move(p));
        return *this;
    }
    // Inherited properties and events the class does not publish (see TPropertyInfo::Hidden).
    TClassBuilder& Hide(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            TPropertyInfo hidden;
            hidden.Name = name;
            hidden.Hidden = true;
            FInfo.AddProperty(std::move(hidden));
        }
        return *this;
    }
    // A class that descriptions cannot create (its entries still serve its descendants).
    TClassBuilder& NoFactory() {
        FInfo.Factory = nullptr;
        return *this;
    }

    // The form's field that points at the component of this name once it is created.
    template <class C> TClassBuilder& Field(const std::string& name, C* T::*field) {
        TPublishedField entry{name, [field](TComponent& root, TComponent* component) {
                                  T* form = dynamic_cast<T*>(&root);
                                  C* typed = dynamic_cast<C*>(component);
                                  if (!form || (component && !typed)) return false;
                                  form->*field = typed;
                                  return true;
                              }};
        Replace(FInfo.Fields, std::move(entry));
        return *this;
    }

    // A handler that events name: void (T::*)(TObject*) binds to TNotifyEvent, a mouse
    // handler to TMouseEvent, and so on by signature.
    template <class... Args>
    TClassBuilder& Method(const std::string& name, void (T::*method)(Args...)) {
        using Event = std::function<void(Args...)>;
        TPublishedMethod entry{name, &typeid(Event), [method](TComponent& root) -> std::any {
                                   T* self = dynamic_cast<T*>(&root);
                                   if (!self) return {};
                                   return Event([self, method](Args... args) {
                                       (self->*method)(std::forward<Args>(args)...);
                                   });
                               }};
        Replace(FInfo.Methods, std::move(entry));
        return *this;
    }

    TClassInfo& Info() { return FInfo; }

private:
    template <class List, class Entry> static void Replace(List& list, Entry entry) {
        for (auto& e : list)
            if (e.Name == entry.Name) {
                e = std::move(entry);
                return;
            }
        list.push_back(std::move(entry));
    }

    TClassInfo& FInfo;
};

class TClassRegistry {
public:
    // Deeper parent chains are refused as broken (a class registered as its own ancestor).
    static constexpr int MaxClassDepth = 32;

    // Adds a class, or replaces the registration of that name in place; returns the entry.
    TClassInfo& Register(TClassInfo info);

    // Registers T, with a factory `new T(owner)` when T can be made from an owner (not for
    // forms, which read their own descriptions).
    template <class T>
    TClassBuilder<T> Register(const std::string& name, const std::string& parentName) {
        TClassInfo info;
        info.Name = name;
        info.ParentName = parentName;
        if constexpr (std::is_constructible_v<T, TComponent*> && !std::is_abstract_v<T> &&
                      !std::is_base_of_v<TCustomForm, T>)
            info.Factory = [](TComponent* owner) -> TComponent* { return new T(owner); };
        info.IsInstance = [](const TComponent& c) {
            if constexpr (std::is_same_v<T, TComponent>) {
                (void)c;
                return true;
            } else {
                return dynamic_cast<const T*>(&c) != nullptr;
            }
        };
        return TClassBuilder<T>(Register(std::move(info)));
    }

    // By name, without regard to case; nullptr when unknown.
    const TClassInfo* Find(const std::string& name) const;
    // The class and its ancestors, most derived first; stops at an unregistered parent.
    // Raises vcl::Exception for a chain deeper than MaxClassDepth.
    std::vector<const TClassInfo*> Chain(const TClassInfo& info) const;

    // Looked up through the chain: the class's own entry first, then its ancestors'; nullptr
    // for a property the class or an ancestor between withdrew.
    const TPropertyInfo* FindProperty(const TClassInfo& info, const std::string& name) const;
    const TPublishedMethod* FindMethod(const TClassInfo& info, const std::string& name) const;
    const TPublishedField* FindField(const TClassInfo& info, const std::string& name) const;
    // Every field of the class and its ancestors.
    std::vector<const TPublishedField*> Fields(const TClassInfo& info) const;

    // The table the writer follows: the ancestors' entries first, each replaced in its place
    // by a descendant's entry of that name, then each class's new entries; without the
    // entries a class withdrew.
    std::vector<const TPropertyInfo*> PropertyTable(const TClassInfo& info) const;

    const std::vector<std::unique_ptr<TClassInfo>>& All() const { return FClasses; }

private:
    std::vector<std::unique_ptr<TClassInfo>> FClasses;
};

// The registry, with the platform's classes registered on first use.
TClassRegistry& Classes();

} // namespace vcl
