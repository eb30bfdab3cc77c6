/*
 * Guards picture loading: `picture` is not touched unless the name is non-empty and exists.
 */
#include "presentation/Artwork.h"

#include "platform/system/Files.h"

namespace presentation {

bool LoadArtworkFile(const std::string& file, const PictureView& view, TPicture& picture)
{
    return !file.empty() && FileExists(file) && picture.LoadFromFile(file, view);
}

}  // namespace presentation
