#include "platform/codecs/metafile/Metafile.h"

#include "platform/codecs/metafile/EmfPlayer.h"
#include "platform/codecs/metafile/WmfPlayer.h"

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
