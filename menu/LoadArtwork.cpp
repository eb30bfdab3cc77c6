#include "menu/Main.h"

#include "presentation/MediumSnapshot.h"

void TFormPreinstaller::LoadArtwork()
{
    struct Artwork {
        std::string MenuSettings::*file;
        TImage* target;
    };
    for (const Artwork& artwork : {Artwork{&MenuSettings::BackdropFile, ImageBackground},
                                   Artwork{&MenuSettings::ButtonUpFile, ImageButtonUp},
                                   Artwork{&MenuSettings::ButtonGlowFile, ImageButtonGlow}}) {
        // A picture that couldn't be loaded is skipped without a word: the menu works on
        // with what it has.
        if (const TPicture* picture = medium_ ? medium_->PictureFor(artwork.file) : nullptr)
            artwork.target->Picture().Assign(*picture);
    }
    for (int s = 0; s < SlotCount; ++s) {
        ItemImages[s]->SetTransparent(Settings.ThruButton);
        ItemImages[s]->SetPicture(ImageButtonUp->Picture());
    }
}
