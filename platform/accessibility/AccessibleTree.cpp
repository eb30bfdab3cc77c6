/*
 * Flattens the visible controls of a container into the list an assistive tool sees, gathering
 * them in stacking order and then sorting by tab order.
 */
#include "platform/accessibility/AccessibleTree.h"

#include <algorithm>

#include "platform/controls/TWinControl.h"

namespace {

void Collect(const TWinControl& container, std::vector<TControl*>& children)
{
    for (TControl* control : container.Controls()) {
        if (!control->Visible())
            continue;
        if (control->AccessibleRole() != TAccessibleRole::None)
            children.push_back(control);
        else if (auto* inner = dynamic_cast<const TWinControl*>(control))
            Collect(*inner, children);
    }
}

}  // namespace

std::vector<TControl*> AccessibleChildren(const TWinControl& container)
{
    std::vector<TControl*> children;
    Collect(container, children);
    // A negative tab order means none, so such controls go last; being equal to each other, they
    // keep their stacking order because the sort is stable.
    std::stable_sort(children.begin(), children.end(), [](const TControl* a, const TControl* b) {
        const bool aOrdered = a->TabOrder() >= 0;
        const bool bOrdered = b->TabOrder() >= 0;
        if (aOrdered != bOrdered)
            return aOrdered;
        return aOrdered && a->TabOrder() < b->TabOrder();
    });
    return children;
}
