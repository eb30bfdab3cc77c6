/*
 * Draws decoded pixels through cairo surfaces that are made on first use and shared by copies of
 * the graphic. Draw asks Surface for either the plain pixels or a version with the key colour cut
 * out, then paints it at the place the decoded region has within the whole picture.
 */
#include "platform/graphics/RasterGraphic.h"

#include <cairo.h>

namespace {

// cairo only reads a source surface, so it may look at the shared pixels directly. Opaque
// pixels go in as such, so that drawing them is a copy rather than a blend.
cairo_surface_t* SurfaceOver(const std::vector<std::uint32_t>& pixels, const codecs::PixelRect& region, bool opaque)
{
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pixels.data()));
    // The surface uses this memory without owning it, so the vector must outlive it and not
    // reallocate. Rows are packed with no padding, four bytes a pixel.
    return cairo_image_surface_create_for_data(data, opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, region.width,
                                               region.height, region.width * 4);
}

}  // namespace

RasterGraphic::RasterGraphic(codecs::Image image)
{
    auto shared = std::make_shared<Shared>();
    shared->image = std::move(image);
    // The image has to be filled in first, since pixels_ gives only const access.
    pixels_ = std::move(shared);
}

RasterGraphic::Shared::~Shared()
{
    // Surfaces are released here, before the pixel vectors they point into are destroyed as
    // members.
    if (surface)
        cairo_surface_destroy(surface);
    if (keyedSurface)
        cairo_surface_destroy(keyedSurface);
}

cairo_surface_t* RasterGraphic::Surface() const
{
    const Shared& shared = *pixels_;
    const bool keyed = transparentColor_ && Transparent();
    if (!keyed) {
        if (!shared.surface)
            shared.surface = SurfaceOver(shared.image.pixels, shared.image.region, !shared.image.hasAlpha);
        return shared.surface;
    }
    if (!shared.keyedSurface) {
        // The key is cut out of a second buffer because copies that are not transparent still draw
        // the original pixels.
        shared.keyedPixels = shared.image.pixels;
        // Only fully opaque pixels match: key 0xFFFFFF removes 0xFFFFFFFF, but not the same colour
        // with a lower alpha.
        const std::uint32_t key = 0xFF000000u | *transparentColor_;
        for (std::uint32_t& pixel : shared.keyedPixels) {
            if (pixel == key)
                pixel = 0;
        }
        // Built once and not compared with the key again, so graphics sharing these pixels must
        // use the same key.
        shared.keyedSurface = SurfaceOver(shared.keyedPixels, shared.image.region, false);
    }
    return shared.keyedSurface;
}

void RasterGraphic::Draw(cairo_t* cr, int x, int y) const
{
    const codecs::PixelRect& region = Pixels().region;
    if (region.width <= 0 || region.height <= 0)
        return;
    cairo_save(cr);
    // Only the region was decoded, so its offset is added back: a region starting at 100 in a
    // picture drawn at -100 lands at 0.
    cairo_set_source_surface(cr, Surface(), x + region.x, y + region.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, x + region.x, y + region.y, region.width, region.height);
    cairo_fill(cr);
    cairo_restore(cr);
}
