#include "menu/Main.h"

#include "presentation/Placement.h"

namespace {

// Moves a group of item controls as a block so that its anchor lands on `position`. The
// offset is taken once from where the anchor is now, so running this twice moves nothing.
template <typename Get, typename Set>
void MoveGroup(std::int32_t position, TImage* anchor, std::initializer_list<TControl*> members, Get get, Set set)
{
    const int anchorPosition = get(anchor);
    for (TControl* control : members)
        set(control, presentation::GroupMemberPosition(get(control), anchorPosition, position));
}

}  // namespace

void TFormPreinstaller::ApplyLayout()
{
    const auto top = [](const TControl* control) { return control->Top(); };
    const auto left = [](const TControl* control) { return control->Left(); };
    const auto setTop = [](TControl* control, int value) { control->SetTop(value); };
    const auto setLeft = [](TControl* control, int value) { control->SetLeft(value); };
    const std::initializer_list<TControl*> groupOne = {ItemImages[0], ItemLabels[0], ItemImages[1],
                                                       ItemLabels[1], ItemImages[2], ItemLabels[2]};
    const std::initializer_list<TControl*> groupTwo = {ItemImages[3], ItemLabels[3], ItemImages[4], ItemLabels[4]};

    MoveGroup(GroupOneTop, ImageActionOne, groupOne, top, setTop);
    MoveGroup(GroupOneLeft, ImageActionOne, groupOne, left, setLeft);
    MoveGroup(GroupTwoTop, ImageActionFour, groupTwo, top, setTop);
    MoveGroup(GroupTwoLeft, ImageActionFour, groupTwo, left, setLeft);

    // The copyright line moves, coordinate by coordinate, only where it then lies wholly
    // on the backdrop.
    if (presentation::CopyrightMovesTo(CRTop, ImageBackground->Height(), LabelCopyright->Height()))
        LabelCopyright->SetTop(CRTop);
    if (presentation::CopyrightMovesTo(CRLeft, ImageBackground->Width(), LabelCopyright->Width()))
        LabelCopyright->SetLeft(CRLeft);
}
