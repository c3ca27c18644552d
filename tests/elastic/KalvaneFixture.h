#pragma once
// An application with one form, and elastic panels and children set up the way a form
// description sets them up: created while loading, then Loaded.

#include "elastic/Kalvane.h"
#include "support/HeadlessApp.h"
#include "vcl/forms/Form.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace ombrix::testing {

using namespace vcl;
using namespace ombrix;

// Left, top, width and height of a control.
struct Box {
    int L = 0, T = 0, W = 0, H = 0;
    friend bool operator==(const Box&, const Box&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Box& b) {
        return os << "(" << b.L << ", " << b.T << ", " << b.W << ", " << b.H << ")";
    }
};

inline Box BoxOf(const TControl* c) {
    return {c->Left(), c->Top(), c->Width(), c->Height()};
}

// Every SetBounds call made on recording controls, in call order.
struct BoundsLog {
    std::vector<const TControl*> Controls;
    std::vector<Box> Bounds;
    void Clear() {
        Controls.clear();
        Bounds.clear();
    }
};

template <class Base> class Recording : public Base {
public:
    Recording(TComponent* owner, BoundsLog* log) : Base(owner), FLog(log) {}
    void SetBounds(int left, int top, int width, int height) override {
        if (FLog) {
            FLog->Controls.push_back(this);
            FLog->Bounds.push_back({left, top, width, height});
        }
        Base::SetBounds(left, top, width, height);
    }

private:
    BoundsLog* FLog;
};

class KalvaneFixture : protected HeadlessApp {
protected:
    KalvaneFixture() : Form(new TForm(App.get())) { Form->SetClientSize(400, 300); }

    // A control of class C on parent, created as a form description creates it: loading,
    // parented, bounds set. Owned by the form; Load ends its loading.
    template <class C, class... Args> C* Create(TWinControl* parent, Box b, Args... args) {
        auto* c = new C(Form, args...);
        c->BeginLoading();
        c->SetParent(parent);
        c->SetBounds(b.L, b.T, b.W, b.H);
        return c;
    }

    // A stretching panel on the form, still loading.
    TKalvane* CreatePanel(int width, int height) {
        auto* k = Create<TKalvane>(Form, {0, 0, width, height});
        k->SetStretchControls(true);
        return k;
    }

    // Ends loading of a control and everything on it, children first.
    static void Load(TControl* c) {
        if (auto* w = dynamic_cast<TWinControl*>(c))
            for (int i = 0; i < w->ControlCount(); ++i)
                Load(w->Controls(i));
        c->Loaded();
    }

    // Counts a panel's OnResize events.
    static void CountResizes(TControl* c, int& count) {
        c->OnResize = [&count](TObject*) { ++count; };
    }

    TForm* Form;
};

} // namespace ombrix::testing
