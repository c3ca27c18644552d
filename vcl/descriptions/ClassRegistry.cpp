/*
 * Holds the registered classes and answers questions about a class together with its ancestors.
 * Parents are linked by name and looked up at each query, so a class may be registered before its
 * parent. Single lookups walk the chain from the class itself towards the root, and the nearest
 * entry wins. The full property table is built the other way, from the root down, so that
 * descendants override what they inherit.
 */
#include "vcl/descriptions/ClassRegistry.h"

#include "vcl/core/Exceptions.h"
#include "vcl/core/SysUtils.h"
#include "vcl/descriptions/StandardClasses.h"

namespace vcl {

TClassRegistry& Classes() {
    static TClassRegistry registry;
    static bool standard = false;
    if (!standard) {
        // Set before registering, so that a call to Classes() from within the registration returns
        // the registry instead of starting over.
        standard = true;
        RegisterStandardClasses(registry);
    }
    return registry;
}

// A class of the same name is overwritten in place, so pointers to its TClassInfo stay valid;
// separate allocation keeps them valid when the list grows. Pointers to its old properties,
// methods or fields do not survive the overwrite.
TClassInfo& TClassRegistry::Register(TClassInfo info) {
    for (auto& existing : FClasses)
        if (SameText(existing->Name, info.Name)) {
            *existing = std::move(info);
            return *existing;
        }
    FClasses.push_back(std::make_unique<TClassInfo>(std::move(info)));
    return *FClasses.back();
}

const TClassInfo* TClassRegistry::Find(const std::string& name) const {
    for (const auto& info : FClasses)
        if (SameText(info->Name, name)) return info.get();
    return nullptr;
}

// The class itself comes first. A parent name that is not registered ends the chain quietly, while
// a cycle of parents runs into MaxClassDepth and raises.
std::vector<const TClassInfo*> TClassRegistry::Chain(const TClassInfo& info) const {
    std::vector<const TClassInfo*> chain;
    for (const TClassInfo* c = &info; c;
         c = c->ParentName.empty() ? nullptr : Find(c->ParentName)) {
        if (static_cast<int>(chain.size()) == MaxClassDepth)
            throw Exception("Class " + info.Name + " has a broken chain of parent classes");
        chain.push_back(c);
    }
    return chain;
}

const TPropertyInfo* TClassRegistry::FindProperty(const TClassInfo& info,
                                                  const std::string& name) const {
    // A hidden entry ends the search with nullptr, so an ancestor's property of that name stays
    // out of reach.
    for (const TClassInfo* c : Chain(info))
        for (const TPropertyInfo& p : c->Properties)
            if (p.Covers(name)) return p.Hidden ? nullptr : &p;
    return nullptr;
}

const TPublishedMethod* TClassRegistry::FindMethod(const TClassInfo& info,
                                                   const std::string& name) const {
    for (const TClassInfo* c : Chain(info))
        if (const TPublishedMethod* m = c->OwnMethod(name)) return m;
    return nullptr;
}

const TPublishedField* TClassRegistry::FindField(const TClassInfo& info,
                                                 const std::string& name) const {
    for (const TClassInfo* c : Chain(info))
        if (const TPublishedField* f = c->OwnField(name)) return f;
    return nullptr;
}

// Lists the class's own fields before inherited ones, and keeps both when a name occurs twice.
std::vector<const TPublishedField*> TClassRegistry::Fields(const TClassInfo& info) const {
    std::vector<const TPublishedField*> fields;
    for (const TClassInfo* c : Chain(info))
        for (const auto& f : c->Fields)
            fields.push_back(&f);
    return fields;
}

std::vector<const TPropertyInfo*> TClassRegistry::PropertyTable(const TClassInfo& info) const {
    std::vector<const TClassInfo*> chain = Chain(info);
    std::vector<const TPropertyInfo*> table;
    // An override takes the inherited entry's position: a parent's A, B and a child's B, C give A,
    // B, C with the child's B. A hidden entry removes what has been gathered so far, so a class
    // further down can publish the property again, at the end.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const TPropertyInfo& p : (*it)->Properties) {
            if (p.Hidden) {
                std::erase_if(table,
                              [&p](const TPropertyInfo* entry) { return p.Covers(entry->Name); });
                continue;
            }
            bool replaced = false;
            for (auto& entry : table)
                if (SameText(entry->Name, p.Name)) {
                    entry = &p;
                    replaced = true;
                    break;
                }
            if (!replaced) table.push_back(&p);
        }
    return table;
}

} // namespace vcl
