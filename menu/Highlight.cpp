#include "menu/Main.h"

void TFormPreinstaller::ResetHighlight()
{
    const TColor normal = LabelTextColor->Font().Color();
    for (int s = 0; s < SlotCount; ++s) {
        if (ItemLabels[s]->Font().Color() != normal) {
            ItemLabels[s]->Font().SetColor(normal);
            ItemImages[s]->SetPicture(ImageButtonUp->Picture());
        }
    }
    LabelCopyright->Font().SetColor(Settings.CRColor);
    SetActiveControl(nullptr);
}

void TFormPreinstaller::LabelMouseMove(TObject* Sender, TShiftState, int, int)
{
    TLabel* label;
    TImage* image;
    if (auto* senderLabel = dynamic_cast<TLabel*>(Sender)) {
        label = senderLabel;
        image = ItemImages[label->Tag()];
    } else {
        image = static_cast<TImage*>(Sender);
        label = ItemLabels[image->Tag()];
    }
    HighlightItem(label, image);
}

// The one highlight, whether the pointer or the keyboard moved it. The keyboard focus goes
// with it even where the highlight colour equals the normal one and nothing shows.
void TFormPreinstaller::HighlightItem(TLabel* label, TImage* image)
{
    const TColor highlight = LabelHLColor->Font().Color();
    if (label->Font().Color() != highlight) {
        ResetHighlight();
        label->Font().SetColor(highlight);
        image->SetPicture(ImageButtonGlow->Picture());
    }
    SetActiveControl(label);
}

void TFormPreinstaller::ImageBackgroundMouseMove(TObject*, TShiftState, int, int)
{
    ResetHighlight();
}
