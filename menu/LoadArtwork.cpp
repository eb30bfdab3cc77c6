#include "menu/Main.h"

#include "platform/graphics/PictureKinds.h"
#include "presentation/Artwork.h"

void TFormPreinstaller::LoadArtwork()
{
    TPicture::RegisterFileFormat("jpg", "JPEGs", TJPEGImage::Read);
    struct Artwork {
        const std::string& file;
        TImage* target;
    };
    for (const Artwork& artwork : {Artwork{BackdropFile, ImageBackground}, Artwork{ButtonUpFile, ImageButtonUp},
                                   Artwork{ButtonGlowFile, ImageButtonGlow}}) {
        // A picture that can't be loaded is skipped without a word: the menu works on
        // with what it has.
        TPicture picture;
        if (presentation::LoadArtworkFile(artwork.file, artwork.target->View(), picture))
            artwork.target->Picture().Assign(picture);
    }
    for (int s = 0; s < SlotCount; ++s) {
        ItemImages[s]->SetTransparent(ThruButton);
        ItemImages[s]->SetPicture(ImageButtonUp->Picture());
    }
}
