#pragma once
// TComponent: ownership (an owner frees what it owns), names unique per owner, and the
// loading and designing states.

#include "vcl/core/Types.h"

#include <string>
#include <vector>

namespace vcl {

enum TComponentStateFlag : uint8_t {
    csLoading = 1,
    csDesigning = 2,
    csDestroying = 4,
};

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    // The class name as form descriptions write it ("TPanel").
    virtual const char* ClassName() const { return "TComponent"; }

    const std::string& Name() const { return FName; }
    // Raises "A component named %s already exists" when the owner holds the name already.
    void SetName(const std::string& name);

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int index) const { return FComponents.at(index); }
    TComponent* FindComponent(const std::string& name) const;

    uint8_t ComponentState() const { return FComponentState; }
    bool IsLoading() const { return FComponentState & csLoading; }
    bool IsDesigning() const { return FComponentState & csDesigning; }
    bool IsDestroying() const { return FComponentState & csDestroying; }
    void SetDesigning(bool designing);

    int Tag() const { return FTag; }
    void SetTag(int tag) { FTag = tag; }

    // The reader marks a component as loading before it sets its properties.
    void BeginLoading() { FComponentState |= csLoading; }
    // Called once the whole form description has been read; ends the loading state.
    virtual void Loaded();

    // Tells the component that another one is going away, so it can drop references.
    virtual void ComponentRemoved(TComponent* component);

protected:
    // Forget a component without freeing it (it is being destroyed or changing owner).
    void RemoveComponent(TComponent* component);
    void InsertComponent(TComponent* component);
    void NotifyRemoval(TComponent* removed);

private:
    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    std::string FName;
    uint8_t FComponentState = 0;
    int FTag = 0;
};

} // namespace vcl
