/*
 * Builds a small form by hand and checks which controls AccessibleChildren lists and in what
 * order. The labels get their role, tab order and visibility directly, and the same tree is asked
 * again after the panel is hidden and after it gets a role.
 */
#include <gtest/gtest.h>

#include "platform/accessibility/AccessibleTree.h"
#include "platform/controls/TForm.h"
#include "platform/controls/TLabel.h"
#include "platform/controls/TPanel.h"

namespace {

TEST(AccessibleTree, ShowsVisibleControlsWithARoleTabOrderFirstAndLooksThroughPlainContainers)
{
    TForm form(nullptr);
    auto* panel = form.Create<TPanel>();
    panel->SetParent(&form);
    auto make = [&](TWinControl* parent, TAccessibleRole role, int tabOrder, bool visible) {
        auto* label = form.Create<TLabel>();
        label->SetParent(parent);
        label->SetAccessibleRole(role);
        label->SetTabOrder(tabOrder);
        label->SetVisible(visible);
        return label;
    };
    TLabel* line = make(panel, TAccessibleRole::Label, -1, true);
    TLabel* second = make(panel, TAccessibleRole::PushButton, 1, true);
    make(panel, TAccessibleRole::PushButton, 2, false);
    make(panel, TAccessibleRole::None, -1, true);
    TLabel* first = make(panel, TAccessibleRole::PushButton, 0, true);
    TLabel* onForm = make(&form, TAccessibleRole::Label, -1, true);
    // The panel has no role, so its children stand in its place. Tab orders 0 and 1 come before
    // line with -1, although line was made first; the hidden button and the label without a role
    // are missing.
    EXPECT_EQ(AccessibleChildren(form), (std::vector<TControl*>{first, second, line, onForm}));

    // A hidden container hides what is on it; one with a role stands for it.
    panel->SetVisible(false);
    EXPECT_EQ(AccessibleChildren(form), (std::vector<TControl*>{onForm}));
    panel->SetVisible(true);
    panel->SetAccessibleRole(TAccessibleRole::Label);
    EXPECT_EQ(AccessibleChildren(form), (std::vector<TControl*>{panel, onForm}));
}

}  // namespace
