/*
 * Turns the bytes of a picture file into a graphic, with one Read for each kind. Each Read gives
 * its decoder a function that works out, from the picture's full size, which pixels the box can
 * show. A decoder's failure is passed on with its reason, and a success is wrapped in the matching
 * graphic class.
 */
#include "platform/graphics/PictureKinds.h"

#include <algorithm>

#include "platform/codecs/dib/Bmp.h"
#include "platform/codecs/dib/Ico.h"
#include "platform/codecs/jpeg/Jpeg.h"
#include "platform/codecs/metafile/Metafile.h"

namespace {

// The part of a picture that a box can reveal: its top-left corner, or its middle when the
// picture is centred in the box. Every decoder keeps only this part, so that a picture costs
// what its box shows of it.
codecs::VisiblePart VisibleIn(const PictureView& view)
{
    // The view is captured by copy, so the function does not depend on the caller's object staying
    // alive.
    return [view](int width, int height) -> codecs::PixelRect {
        const auto along = [](int boxSize, int pictureSize, bool centred) {
            const int offset = PictureOffset(boxSize, pictureSize, centred);
            // A negative offset means that the picture starts before the box. A centred picture
            // 300 long in a box of 100 has offset -100, so pixels 100 up to 200 are kept. One 50
            // long has offset 25 and is kept whole.
            const int first = std::max(0, -offset);
            const int last = std::min(pictureSize, boxSize - offset);
            // A box with no room would give a negative length, which becomes 0.
            return std::pair{first, std::max(0, last - first)};
        };
        const auto [x, visibleWidth] = along(view.boxWidth, width, view.centred);
        const auto [y, visibleHeight] = along(view.boxHeight, height, view.centred);
        return {x, y, visibleWidth, visibleHeight};
    };
}

}  // namespace

TPicture::ReadResult TBitmap::Read(std::span<const std::byte> file, const PictureView& view)
{
    auto decoded = codecs::DecodeBmp(file, VisibleIn(view));
    if (!decoded)
        return codecs::Failure{decoded.Reason()};
    auto bitmap = std::make_unique<TBitmap>(std::move(decoded->image));
    // This only records the key colour; it is cut out when the bitmap is drawn while Transparent
    // is set.
    bitmap->SetTransparentColor(decoded->bitsPerPixel == 1 ? 0xFFFFFF : decoded->bottomLeft);
    return std::unique_ptr<TGraphic>(std::move(bitmap));
}

TPicture::ReadResult TJPEGImage::Read(std::span<const std::byte> file, const PictureView& view)
{
    auto decoded = codecs::DecodeJpeg(file, VisibleIn(view));
    if (!decoded)
        return codecs::Failure{decoded.Reason()};
    return std::unique_ptr<TGraphic>(std::make_unique<TJPEGImage>(std::move(*decoded)));
}

TPicture::ReadResult TIcon::Read(std::span<const std::byte> file, const PictureView& view)
{
    auto decoded = codecs::DecodeIco(file, VisibleIn(view));
    if (!decoded)
        return codecs::Failure{decoded.Reason()};
    return std::unique_ptr<TGraphic>(std::make_unique<TIcon>(std::move(*decoded)));
}

TPicture::ReadResult TMetafile::Read(std::span<const std::byte> file, const PictureView& view)
{
    auto decoded = codecs::RenderMetafile(file, VisibleIn(view));
    if (!decoded)
        return codecs::Failure{decoded.Reason()};
    return std::unique_ptr<TGraphic>(std::make_unique<TMetafile>(std::move(*decoded)));
}
