#pragma once

#include <memory>
#include <span>

#include "platform/graphics/RasterGraphic.h"
#include "platform/graphics/TPicture.h"

// A Windows bitmap. While Transparent, the colour of its bottom-left pixel (white for a
// two-colour bitmap) is see-through.
class TBitmap : public RasterGraphic {
public:
    static TPicture::ReadResult Read(std::span<const std::byte> file, const PictureView& view);
    using RasterGraphic::RasterGraphic;
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TBitmap>(*this); }
};

// A JPEG photo: always drawn whole, whatever Transparent says; only what its box can show
// is decoded.
class TJPEGImage : public RasterGraphic {
public:
    static TPicture::ReadResult Read(std::span<const std::byte> file, const PictureView& view);
    using RasterGraphic::RasterGraphic;
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TJPEGImage>(*this); }
};

// A Windows icon, drawn through its own mask.
class TIcon : public RasterGraphic {
public:
    static TPicture::ReadResult Read(std::span<const std::byte> file, const PictureView& view);
    using RasterGraphic::RasterGraphic;
    bool HonoursTransparent() const override { return false; }
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TIcon>(*this); }
};

// An enhanced or placeable Windows metafile: only what it paints is drawn.
class TMetafile : public RasterGraphic {
public:
    static TPicture::ReadResult Read(std::span<const std::byte> file, const PictureView& view);
    using RasterGraphic::RasterGraphic;
    bool HonoursTransparent() const override { return false; }
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TMetafile>(*this); }
};
