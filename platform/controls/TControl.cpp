/*
 * Keeps a control's box, state and place in the parent tree, and reports changes up that tree to
 * the form at its top. A setter that reports a change first returns early when the value is the
 * same. Changes to the picture go through Invalidate, which clips the box by each parent and hands
 * the rest to the form; changes an assistive tool is told of go through AccessibilityChanged. Both
 * do nothing while the topmost ancestor is no form.
 */
#include "platform/controls/TControl.h"

#include <algorithm>

#include "platform/controls/TForm.h"
#include "platform/controls/TWinControl.h"

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl()
{
    if (parent_)
        parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == parent_)
        return;
    // Marks the area under the old parent while the chain to its form still exists; the second
    // call marks the new place.
    Invalidate();
    if (parent_)
        parent_->RemoveControl(this);
    parent_ = parent;
    if (parent_)
        parent_->InsertControl(this);
    Invalidate();
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    const TRect bounds{left, top, left + width, top + height};
    if (bounds == bounds_)
        return;
    // Both the old and the new box need repainting, so the bounds change between two calls.
    Invalidate();
    bounds_ = bounds;
    Invalidate();
}

void TControl::SetVisible(bool visible)
{
    if (visible == visible_)
        return;
    // Invalidate ignores a control that is not showing, so hiding must mark the area before the
    // flag flips and showing after it.
    if (!visible)
        Invalidate();
    visible_ = visible;
    if (visible)
        Invalidate();
    AccessibilityChanged();
}

void TControl::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    AccessibilityChanged();
}

void TControl::SetCursor(TCursor cursor)
{
    cursor_ = cursor;
}

void TControl::SetHint(std::string hint)
{
    hint_ = std::move(hint);
}

void TControl::SetAccessibleRole(TAccessibleRole role)
{
    if (role == accessibleRole_)
        return;
    accessibleRole_ = role;
    AccessibilityChanged();
}

void TControl::SetAccessibleName(std::string name)
{
    if (name == accessibleName_)
        return;
    accessibleName_ = std::move(name);
    AccessibilityChanged();
}

void TControl::SetAccessibleDescription(std::string description)
{
    if (description == accessibleDescription_)
        return;
    accessibleDescription_ = std::move(description);
    AccessibilityChanged();
}

void TControl::SetAccessiblePart(TControl* part)
{
    if (part == accessiblePart_)
        return;
    accessiblePart_ = part;
    AccessibilityChanged();
}

TRect TControl::AccessibleRect() const
{
    const TRect own = WindowRect();
    if (!accessiblePart_ || !accessiblePart_->Visible())
        return own;
    // The result is the union of both boxes: {10, 10, 50, 30} and {40, 15, 90, 35} give {10, 10,
    // 90, 35}.
    const TRect part = accessiblePart_->WindowRect();
    return {std::min(own.left, part.left), std::min(own.top, part.top), std::max(own.right, part.right),
            std::max(own.bottom, part.bottom)};
}

void TControl::SetTabStop(bool tabStop)
{
    if (tabStop == tabStop_)
        return;
    tabStop_ = tabStop;
    AccessibilityChanged();
}

void TControl::SetTabOrder(int tabOrder)
{
    if (tabOrder == tabOrder_)
        return;
    tabOrder_ = tabOrder;
    AccessibilityChanged();
}

void TControl::AccessibilityChanged()
{
    if (TForm* form = Form())
        form->AccessibilityChanged(*this);
}

bool TControl::TakesInput() const
{
    for (const TControl* control = this; control; control = control->parent_) {
        if (!control->visible_ || !control->enabled_)
            return false;
    }
    return true;
}

bool TControl::Showing() const
{
    for (const TControl* control = this; control; control = control->parent_) {
        if (!control->visible_)
            return false;
    }
    return true;
}

TForm* TControl::Form()
{
    TControl* top = this;
    while (top->parent_)
        top = top->parent_;
    return dynamic_cast<TForm*>(top);
}

TRect TControl::WindowRect() const
{
    TRect rect{0, 0, Width(), Height()};
    // The loop stops before the topmost control's own offset, so a form's position on the display
    // is left out.
    for (const TControl* control = this; control->parent_; control = control->parent_)
        rect = rect.Offset(control->Left(), control->Top());
    return rect;
}

void TControl::Invalidate()
{
    if (!Showing())
        return;
    TForm* form = Form();
    if (!form)
        return;
    // Only what every parent lets through can change on the screen.
    TRect visible{0, 0, Width(), Height()};
    // A child at left 80, 50 wide, in a parent 100 wide spans 80 to 130 and is cut to 80 to 100
    // before the next step up.
    const TControl* control = this;
    while (control->parent_) {
        visible = visible.Offset(control->Left(), control->Top());
        const TControl* parent = control->parent_;
        visible = visible.Intersect({0, 0, parent->Width(), parent->Height()});
        control = parent;
    }
    if (!visible.IsEmpty())
        form->InvalidateRect(visible);
}

std::string TooltipText(const std::string& hint)
{
    // Without a "|", find returns npos and substr keeps the whole hint; "Open|Opens a file" gives
    // "Open".
    return hint.substr(0, hint.find('|'));
}
