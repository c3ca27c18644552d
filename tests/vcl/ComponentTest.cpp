/*
 * Checks how components own, name and mark one another. A component made with an owner joins the
 * owner's list, is freed with it, and leaves the list when deleted earlier. Tracked writes its
 * name to a log as it dies, which makes the order of destruction visible; the log must outlive the
 * components that write to it.
 */
#include "vcl/core/Component.h"
#include "support/ThrowsWithText.h"
#include "vcl/core/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ombrix::testing::ThrowsWithText;

using namespace vcl;

namespace {

struct Tracked : TComponent {
    std::vector<std::string>* log;
    Tracked(TComponent* owner, std::vector<std::string>* l, const char* name)
        : TComponent(owner), log(l) {
        SetName(name);
    }
    // Name() still works here because the TComponent part is destroyed after this body.
    ~Tracked() override { log->push_back(Name()); }
};

TEST(Component, OwnerFreesWhatItOwnsLastFirst) {
    std::vector<std::string> freed;
    {
        TComponent owner(nullptr);
        new Tracked(&owner, &freed, "A");
        auto* b = new Tracked(&owner, &freed, "B");
        // Owned by B, so it is not in the owner's count and dies with B, ahead of A.
        new Tracked(b, &freed, "C");
        EXPECT_EQ(owner.ComponentCount(), 2);
    }
    // Each destructor body runs before the components it owns are freed.
    EXPECT_EQ(freed, (std::vector<std::string>{"B", "C", "A"}));
}

TEST(Component, FreeingAnOwnedComponentLeavesItsOwner) {
    std::vector<std::string> freed;
    TComponent owner(nullptr);
    auto* a = new Tracked(&owner, &freed, "A");
    // Unless a left the owner's list here, the owner would free it a second time at the end of the
    // test.
    delete a;
    EXPECT_EQ(owner.ComponentCount(), 0);
    EXPECT_EQ(owner.FindComponent("A"), nullptr);
}

TEST(Component, NamesAreUniquePerOwnerIgnoringCase) {
    TComponent owner(nullptr), other(nullptr);
    auto* a = new TComponent(&owner);
    a->SetName("Image");
    auto* b = new TComponent(&owner);
    ASSERT_TRUE(ThrowsWithText<EComponentError>([&] { b->SetName("IMAGE"); },
                                                "A component named IMAGE already exists"));
    EXPECT_EQ(b->Name(), "");
    auto* c = new TComponent(&other);
    EXPECT_NO_THROW(c->SetName("Image")); // another owner
    EXPECT_NO_THROW(a->SetName("Image")); // its own name again
    EXPECT_EQ(owner.FindComponent("image"), a);
}

TEST(Component, LoadingAndDesigningStates) {
    TComponent owner(nullptr);
    auto* c = new TComponent(&owner);
    c->BeginLoading();
    EXPECT_TRUE(c->IsLoading());
    c->Loaded();
    EXPECT_FALSE(c->IsLoading());
    owner.SetDesigning(true);
    // c was created before the flag was set, so the state has to reach components already owned.
    EXPECT_TRUE(c->IsDesigning());
}

} // namespace
