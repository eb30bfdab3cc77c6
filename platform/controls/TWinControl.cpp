/*
 * Keeps a list of child controls without owning them, and finds the one under a point by searching
 * down through nested containers.
 */
#include "platform/controls/TWinControl.h"

#include <algorithm>

TWinControl::~TWinControl()
{
    // A child may outlive its container, so its pointer back is cleared.
    for (TControl* control : controls_)
        control->parent_ = nullptr;
}

void TWinControl::InsertControl(TControl* control)
{
    controls_.push_back(control);
}

void TWinControl::RemoveControl(TControl* control)
{
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

TWinControl::Hit TWinControl::ControlAt(int x, int y)
{
    // The last child lies on top, so the search runs backwards.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl* control = *it;
        if (!control->Visible() || !control->BoundsRect().Contains(x, y))
            continue;
        // A child at left 10 sees the point x = 15 as 5.
        const int localX = x - control->Left();
        const int localY = y - control->Top();
        if (auto* container = dynamic_cast<TWinControl*>(control)) {
            if (!container->Enabled())
                return {};
            Hit inner = container->ControlAt(localX, localY);
            if (inner.control)
                return inner;
            return {container, localX, localY};
        }
        // A disabled plain control is passed over, so one beneath it can still be hit.
        if (control->Enabled())
            return {control, localX, localY};
    }
    return {};
}
