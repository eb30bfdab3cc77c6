/*
 * Chooses a player by testing the file's content in a fixed order; the first match decides, and
 * its player's result is returned as it is.
 */
#include "platform/codecs/metafile/Metafile.h"

#include "platform/codecs/metafile/EmfPlayer.h"
#include "platform/codecs/metafile/WmfPlayer.h"

namespace codecs {

Decoded<Image> RenderMetafile(std::span<const std::byte> file, const VisiblePart& visible)
{
    if (IsEmf(file))
        return PlayEmf(file, visible);
    if (IsPlaceableWmf(file))
        return PlayWmf(file, visible);
    // This test only selects the more precise message; nothing is played either way.
    if (IsPlainWmf(file))
        return Failure{"not a placeable metafile: a Windows metafile without the placeable header does not say how large it is"};
    return Failure{"neither an enhanced metafile nor a placeable Windows metafile"};
}

}  // namespace codecs
