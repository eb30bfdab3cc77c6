/*
 * Hands the bytes to the EMF or WMF player, whichever format test passes first; otherwise there is
 * no image.
 */
#include "platform/codecs/Metafile.h"

#include "platform/codecs/EmfPlayer.h"
#include "platform/codecs/WmfPlayer.h"

namespace codecs {

std::optional<Image> RenderMetafile(std::span<const std::byte> file)
{
    if (IsEmf(file))
        return PlayEmf(file);
    if (IsPlaceableWmf(file))
        return PlayWmf(file);
    return std::nullopt;
}

}  // namespace codecs
