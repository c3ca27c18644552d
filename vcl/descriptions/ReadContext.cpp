/*
 * Keeps the current place in the description for error messages and queues work that must wait
 * until the whole text has been read. Each queued item carries a copy of the place where it was
 * asked for, restored before the item runs, so a late failure still names the original line. A run
 * takes the whole queue with it: if one item throws, the rest are dropped.
 */
#include "vcl/descriptions/ReadContext.h"

#include "vcl/controls/WinControl.h"
#include "vcl/core/Exceptions.h"
#include "vcl/descriptions/ClassRegistry.h"

#include <algorithm>

namespace vcl {

TReadContext::TReadContext(TComponent& root, const TClassInfo& rootClass)
    : FRoot(root), FRootClass(rootClass) {}

void TReadContext::SetPlace(int line, const std::string& className,
                            const std::string& propertyName) {
    FLine = line;
    FClassName = className;
    FPropertyName = propertyName;
}

void TReadContext::Fail(const std::string& what) const {
    throw EReadError("Line " + std::to_string(FLine) + ": " + what);
}

std::string TReadContext::PropertyText() const {
    return "property " + FPropertyName + " of " + FClassName;
}

const TPublishedMethod* TReadContext::FindMethod(const std::string& name) const {
    return Classes().FindMethod(FRootClass, name);
}

void TReadContext::AddFixup(std::function<void()> fixup) {
    FFixups.push_back(TFixup{Place(), std::move(fixup)});
}

void TReadContext::RunFixups() {
    // A fixup may not add more; move the list out so that growth cannot invalidate it.
    std::vector<TFixup> fixups = std::move(FFixups);
    FFixups.clear();
    for (auto& f : fixups) {
        Restore(f.Place);
        f.Apply();
    }
}

void TReadContext::RequestTabOrder(TWinControl& control, int order) {
    // A repeated request for a control replaces the earlier one, so the control is placed once,
    // with its last order.
    for (auto& t : FTabOrders)
        if (t.Control == &control) {
            t.Place = Place();
            t.Order = order;
            return;
        }
    FTabOrders.push_back(TTabOrder{Place(), &control, order});
}

void TReadContext::ApplyTabOrders() {
    std::vector<TTabOrder> orders = std::move(FTabOrders);
    FTabOrders.clear();
    // Orders 2, 0, 1 are applied as 0, 1, 2; equal orders keep the sequence of their requests.
    std::stable_sort(orders.begin(), orders.end(),
                     [](const TTabOrder& a, const TTabOrder& b) { return a.Order < b.Order; });
    for (auto& t : orders) {
        Restore(t.Place);
        t.Control->SetTabOrder(t.Order);
    }
}

void TReadContext::Clear() {
    FFixups.clear();
    FTabOrders.clear();
}

void TReadContext::Restore(const TPlace& place) {
    FLine = place.Line;
    FClassName = place.ClassName;
    FPropertyName = place.PropertyName;
}

} // namespace vcl
