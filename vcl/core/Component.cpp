/*
 * Maintains the ownership tree: an owner lists its components in insertion order, and each points
 * back to it. Destruction frees a component's own children first, then takes it off its owner's
 * list and tells the owner and the remaining siblings. The designing state and name lookups travel
 * down the same list, a lookup only one level deep.
 */
#include "vcl/core/Component.h"

#include "vcl/core/Exceptions.h"
#include "vcl/core/SysUtils.h"

#include <algorithm>

namespace vcl {

TComponent::TComponent(TComponent* AOwner) {
    if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    FComponentState |= csDestroying;
    // Free what we own, last created first, as the original platform does.
    while (!FComponents.empty()) {
        TComponent* child = FComponents.back();
        FComponents.pop_back();
        // With the owner cleared, the child's destructor skips the removal and notification below,
        // so it never calls back into this list.
        child->FOwner = nullptr;
        delete child;
    }
    if (TComponent* owner = FOwner) {
        owner->RemoveComponent(this);
        owner->NotifyRemoval(this);
    }
}

void TComponent::SetName(const std::string& name) {
    if (name == FName) return;
    if (FOwner && !name.empty()) {
        // The lookup ignores case, so changing "panel1" to "Panel1" finds this component itself,
        // which is no duplicate.
        TComponent* existing = FOwner->FindComponent(name);
        if (existing && existing != this) throw EComponentError::Duplicate(name);
    }
    FName = name;
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (TComponent* c : FComponents)
        if (SameText(c->FName, name)) return c;
    return nullptr;
}

void TComponent::SetDesigning(bool designing) {
    if (designing)
        FComponentState |= csDesigning;
    else
        FComponentState &= ~csDesigning;
    for (TComponent* c : FComponents)
        c->SetDesigning(designing);
}

void TComponent::Loaded() {
    FComponentState &= ~csLoading;
}

void TComponent::ComponentRemoved(TComponent*) {}

void TComponent::InsertComponent(TComponent* component) {
    FComponents.push_back(component);
    component->FOwner = this;
}

void TComponent::RemoveComponent(TComponent* component) {
    auto it = std::find(FComponents.begin(), FComponents.end(), component);
    if (it != FComponents.end()) FComponents.erase(it);
    component->FOwner = nullptr;
}

void TComponent::NotifyRemoval(TComponent* removed) {
    // An owner being destroyed tells nobody.
    if (IsDestroying()) return;
    ComponentRemoved(removed);
    for (TComponent* c : FComponents)
        c->ComponentRemoved(removed);
}

} // namespace vcl
