#include "menu/Main.h"

#include "presentation/MediumSnapshot.h"

// The two item groups move as blocks and the copyright line moves only where it then lies
// wholly on the backdrop; the snapshot placed them by those rules from the design.
void TFormPreinstaller::ApplyLayout()
{
    if (!medium_)
        return;
    const presentation::Placement& placement = medium_->placement;
    for (int s = 0; s < SlotCount; ++s) {
        ItemImages[s]->SetLeft(placement.buttons[s].left);
        ItemImages[s]->SetTop(placement.buttons[s].top);
        ItemLabels[s]->SetLeft(placement.captions[s].left);
        ItemLabels[s]->SetTop(placement.captions[s].top);
    }
    if (placement.copyrightTop)
        LabelCopyright->SetTop(*placement.copyrightTop);
    if (placement.copyrightLeft)
        LabelCopyright->SetLeft(*placement.copyrightLeft);
}
