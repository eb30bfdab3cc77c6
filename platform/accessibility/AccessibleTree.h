#pragma once

#include <vector>

class TControl;
class TWinControl;

// The controls an assistive tool is shown as the children of a container: those with a role
// that are visible, and in place of a visible container without a role the ones on it.
// Controls the keyboard reaches come first, in their tab order; the others follow in
// stacking order.
std::vector<TControl*> AccessibleChildren(const TWinControl& container);
