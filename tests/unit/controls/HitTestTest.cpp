// Which control a point of the window reaches: the uppermost one under it that is visible
// and enabled, through hidden and disabled ones, and never a child outside its parent.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/controls/TForm.h"
#include "platform/controls/TPanel.h"

namespace {

// A 300 x 200 form holding, bottom to top:
//   low    (0, 0)     80 x 80
//   high   (40, 40)   80 x 80, over low's bottom-right quarter
//   panel  (100, 50)  150 x 100, over high's right edge, holding bottom to top
//     inner    (10, 10)  50 x 30
//     overlap  (40, 20)  50 x 30, over inner's right part
//     stray    (140, 90) 40 x 40, mostly outside the panel
class StackedForm {
public:
    // The order of the Place and SetParent calls is the stacking order: a control given its parent
    // later lies above its earlier siblings. Reordering them changes which control the overlapping
    // points reach.
    StackedForm()
    {
        low = Place(form, "low", 0, 0, 80, 80);
        high = Place(form, "high", 40, 40, 80, 80);
        panel = form.Create<TPanel>();
        panel->SetName("panel");
        panel->SetBounds(100, 50, 150, 100);
        panel->SetParent(&form);
        inner = Place(*panel, "inner", 10, 10, 50, 30);
        overlap = Place(*panel, "overlap", 40, 20, 50, 30);
        stray = Place(*panel, "stray", 140, 90, 40, 40);
    }

    TForm form{nullptr};
    TControl* low;
    TControl* high;
    TPanel* panel;
    TControl* inner;
    TControl* overlap;
    TControl* stray;

private:
    // The form creates every control, even those placed in the panel; the parent only decides
    // stacking and what the bounds are relative to. So inner at (10, 10) in the panel at (100, 50)
    // starts at (110, 60) in the window.
    TControl* Place(TWinControl& parent, const char* name, int left, int top, int width, int height)
    {
        TControl* control = form.Create<TControl>();
        control->SetName(name);
        control->SetBounds(left, top, width, height);
        control->SetParent(&parent);
        return control;
    }
};

// One point to test, in window coordinates, after change has altered the form. The local
// coordinates are relative to the control reached and are not compared when none is expected.
struct HitCase {
    const char* name;
    std::function<void(StackedForm&)> change;
    int x;
    int y;
    const char* reached;  // empty: no control
    int localX = 0;
    int localY = 0;
};

void PrintTo(const HitCase& hit, std::ostream* out)
{
    *out << hit.name;
}

const auto kAsBuilt = [](StackedForm&) {};

class HitTest : public testing::TestWithParam<HitCase> {};

TEST_P(HitTest, ReachesTheUppermostControlThatTakesTheMouse)
{
    // A new form for each case, so one case's change cannot affect another.
    StackedForm stacked;
    GetParam().change(stacked);
    // The hit carries both the control and the point in that control's own coordinates, so a wrong
    // offset through a container fails even when the right control is found.
    const TWinControl::Hit hit = stacked.form.ControlAt(GetParam().x, GetParam().y);
    EXPECT_EQ(hit.control ? hit.control->Name() : "", GetParam().reached);
    if (hit.control) {
        EXPECT_EQ(hit.x, GetParam().localX);
        EXPECT_EQ(hit.y, GetParam().localY);
    }
}

// A box holds its left and top edges but not its right and bottom ones: low is 80 wide, so x 79
// belongs to it and x 80 does not. The stray child starts at (240, 140) in the window while the
// panel ends at (250, 150), so (245, 145) reaches it at (5, 5) and (255, 145) reaches nothing. The
// form itself is not reported where no control is hit.
INSTANTIATE_TEST_SUITE_P(
    Controls, HitTest,
    testing::Values(
        HitCase{"OneControl", kAsBuilt, 10, 10, "low", 10, 10},
        HitCase{"LastRowAndColumnBelong", kAsBuilt, 79, 39, "low", 79, 39},
        HitCase{"RightEdgeIsOutside", kAsBuilt, 80, 10, ""},
        HitCase{"LaterLiesAbove", kAsBuilt, 50, 50, "high", 10, 10},
        HitCase{"HiddenIsPassedThrough", [](StackedForm& s) { s.high->SetVisible(false); }, 50, 50, "low", 50, 50},
        HitCase{"DisabledIsPassedThrough", [](StackedForm& s) { s.high->SetEnabled(false); }, 50, 50, "low", 50, 50},
        HitCase{"HiddenAndDisabledLeaveNothing",
                [](StackedForm& s) {
                    // The point lies in both boxes, so each control has to be ruled out for its
                    // own reason before the result is empty.
                    s.high->SetEnabled(false);
                    s.low->SetVisible(false);
                },
                50, 50, ""},
        HitCase{"EmptyPartOfAContainerIsTheContainer", kAsBuilt, 230, 140, "panel", 130, 90},
        HitCase{"ContainerCoversWhatLiesBeneath", kAsBuilt, 105, 100, "panel", 5, 50},
        HitCase{"ChildInContainerCoordinates", kAsBuilt, 115, 65, "inner", 5, 5},
        HitCase{"LaterChildLiesAbove", kAsBuilt, 145, 75, "overlap", 5, 5},
        HitCase{"HiddenChildIsPassedThrough", [](StackedForm& s) { s.overlap->SetVisible(false); }, 145, 75, "inner",
                35, 15},
        HitCase{"DisabledChildLeavesItsContainer", [](StackedForm& s) { s.inner->SetEnabled(false); }, 115, 65, "panel",
                15, 15},
        HitCase{"DisabledContainerTakesNothingAndHidesWhatIsBeneath",
                [](StackedForm& s) { s.panel->SetEnabled(false); }, 105, 100, ""},
        HitCase{"HiddenContainerHidesItsChildren", [](StackedForm& s) { s.panel->SetVisible(false); }, 115, 65, "high",
                75, 25},
        HitCase{"ChildIsReachedOnlyInsideItsParent", kAsBuilt, 255, 145, ""},
        HitCase{"ChildInsideItsParent", kAsBuilt, 245, 145, "stray", 5, 5},
        HitCase{"MovedControlIsReachedWhereItIsNow", [](StackedForm& s) { s.low->SetBounds(200, 0, 20, 20); }, 205, 5,
                "low", 5, 5},
        HitCase{"OutsideEverything", kAsBuilt, 290, 190, ""},
        HitCase{"NegativePoint", kAsBuilt, -1, 10, ""}));

TEST(HitTest, AControlTakenOffItsParentIsNoLongerReached)
{
    StackedForm stacked;
    // Taking a control off its parent does not destroy it, so the same pointer can be put back.
    // Putting it back places it at the top of the stack, not at its former position, which is why
    // low ends up above high once it is the last one returned.
    stacked.high->SetParent(nullptr);
    EXPECT_EQ(stacked.form.ControlAt(50, 50).control, stacked.low);
    stacked.high->SetParent(&stacked.form);
    EXPECT_EQ(stacked.form.ControlAt(50, 50).control, stacked.high) << "put back, it lies on top again";
    stacked.low->SetParent(nullptr);
    stacked.low->SetParent(&stacked.form);
    EXPECT_EQ(stacked.form.ControlAt(50, 50).control, stacked.low) << "put back last, it lies above high";
}

}  // namespace
