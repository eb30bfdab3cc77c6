#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/codecs/image/Image.h"
#include "platform/graphics/TGraphic.h"

typedef struct _cairo_surface cairo_surface_t;

// A graphic whose pixels were decoded once at load. Copies share the pixels, which never
// change afterwards, so Assign costs no decoding and no copy of the data.
class RasterGraphic : public TGraphic {
public:
    explicit RasterGraphic(codecs::Image image);

    int Width() const override { return pixels_->image.width; }
    int Height() const override { return pixels_->image.height; }
    void Draw(cairo_t* cr, int x, int y) const override;
    std::vector<std::string> Notes() const override { return pixels_->image.notes; }
    bool Opaque() const override { return !pixels_->image.hasAlpha && !(transparentColor_ && Transparent()); }

protected:
    const codecs::Image& Pixels() const { return pixels_->image; }
    // Where transparency comes from a colour key rather than from the pixels' own alpha:
    // the colour (0x00RRGGBB) drawn as see-through while the graphic is Transparent.
    void SetTransparentColor(std::uint32_t rgb) { transparentColor_ = rgb; }

private:
    struct Shared {
        codecs::Image image;
        // Made on the first draw and kept: the pixels as they are, and with the key cut out.
        mutable cairo_surface_t* surface = nullptr;
        mutable cairo_surface_t* keyedSurface = nullptr;
        mutable std::vector<std::uint32_t> keyedPixels;
        ~Shared();
    };
    cairo_surface_t* Surface() const;

    std::shared_ptr<const Shared> pixels_;
    std::optional<std::uint32_t> transparentColor_;
};
