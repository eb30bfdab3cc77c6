// Every file of the artwork corpus (tests/render/artwork, made by its make-corpus script from
// our own drawings) is loaded as the menu loads artwork and drawn as the menu draws it, then
// compared with the PNG the tool that wrote it renders of it.

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

#include "platform/graphics/PictureKinds.h"
#include "platform/graphics/TPicture.h"
#include "tests/render/ReferencePicture.h"

namespace {

enum class Kind {
    // A bitmap: drawn opaque whatever alpha its file carries, as the desktops it was made for
    // did; its colours are compared with the reference's.
    Bitmap,
    // An icon: its own mask and alpha decide what is see-through, so colour and coverage are
    // compared together.
    Icon,
    // A JPEG: decoders may round the colour transforms differently.
    Jpeg,
    // A metafile: played aliased, so it is compared by structure (see MatchesStructurally).
    Metafile,
};

struct CorpusFile {
    const char* file;       // under tests/render/artwork
    const char* reference;  // the tool's rendering
    Kind kind;
    int tolerance;  // the largest difference of a colour channel allowed (0-255)
    // What the picture says it does not show as drawn, when anything.
    const char* note = nullptr;
};

// clang-format off
const CorpusFile kCorpus[] = {
    {"inkscape/button.wmf", "inkscape/button.png", Kind::Metafile, 48},
    {"inkscape/button.emf", "inkscape/button.png", Kind::Metafile, 48},
    {"inkscape/glow.wmf", "inkscape/glow.png", Kind::Metafile, 48},
    {"inkscape/glow.emf", "inkscape/glow.png", Kind::Metafile, 48},
    {"inkscape/dashes.emf", "inkscape/dashes.png", Kind::Metafile, 48},
    // Its EMF keeps the circle's colour but not its 13 % opacity: the file's own white, as
    // Inkscape draws the file.
    {"inkscape/veil.emf", "inkscape/veil-emf.png", Kind::Metafile, 48},
    {"libreoffice/button.emf", "libreoffice/button.png", Kind::Metafile, 48},
    {"libreoffice/button.wmf", "libreoffice/button.png", Kind::Metafile, 48},
    {"libreoffice/glow.emf", "libreoffice/glow.png", Kind::Metafile, 48},
    {"libreoffice/glow.wmf", "libreoffice/glow.png", Kind::Metafile, 48},
    {"gimp/index1.bmp", "gimp/index1.png", Kind::Bitmap, 0},
    {"gimp/index4.bmp", "gimp/index4.png", Kind::Bitmap, 0},
    {"gimp/index4-rle.bmp", "gimp/index4-rle.png", Kind::Bitmap, 0},
    {"gimp/index8.bmp", "gimp/index8.png", Kind::Bitmap, 0},
    {"gimp/index8-rle.bmp", "gimp/index8-rle.png", Kind::Bitmap, 0},
    {"gimp/banner-rle4.bmp", "gimp/banner-rle4.png", Kind::Bitmap, 0},
    // Five bits a channel lose the low three of the drawing's eight.
    {"gimp/rgb565.bmp", "gimp/rgb565.png", Kind::Bitmap, 8},
    {"gimp/rgba5551.bmp", "gimp/rgba5551.png", Kind::Bitmap, 8},
    {"gimp/rgb555.bmp", "gimp/rgb555.png", Kind::Bitmap, 8},
    {"gimp/rgb888.bmp", "gimp/rgb888.png", Kind::Bitmap, 0},
    {"gimp/rgb888-no-space.bmp", "gimp/rgb888-no-space.png", Kind::Bitmap, 0},
    {"gimp/rgba8888.bmp", "gimp/rgba8888.png", Kind::Bitmap, 0},
    {"gimp/rgba8888-no-space.bmp", "gimp/rgba8888-no-space.png", Kind::Bitmap, 0},
    {"gimp/rgbx8888.bmp", "gimp/rgbx8888.png", Kind::Bitmap, 0},
    {"gimp/icon.ico", "gimp/icon.png", Kind::Icon, 1},
    {"gimp/icon-256.ico", "gimp/icon-256.png", Kind::Icon, 1},
    {"imagemagick/bmp2.bmp", "imagemagick/bmp2.png", Kind::Bitmap, 0},
    {"imagemagick/bmp2-palette.bmp", "imagemagick/bmp2-palette.png", Kind::Bitmap, 0},
    {"imagemagick/bmp3.bmp", "imagemagick/bmp3.png", Kind::Bitmap, 0},
    {"imagemagick/bmp3-alpha.bmp", "imagemagick/bmp3-alpha.png", Kind::Bitmap, 0},
    {"imagemagick/bmp5.bmp", "imagemagick/bmp5.png", Kind::Bitmap, 0},
    {"imagemagick/bmp5-alpha.bmp", "imagemagick/bmp5-alpha.png", Kind::Bitmap, 0},
    {"imagemagick/rle8.bmp", "imagemagick/rle8.png", Kind::Bitmap, 0},
    {"imagemagick/banner-rle8.bmp", "imagemagick/banner-rle8.png", Kind::Bitmap, 0},
    {"imagemagick/banner-rle8-v5.bmp", "imagemagick/banner-rle8-v5.png", Kind::Bitmap, 0},
    {"imagemagick/banner-rle8-grey.bmp", "imagemagick/banner-rle8-grey.png", Kind::Bitmap, 0},
    {"imagemagick/banner-rle8-grey-v5.bmp", "imagemagick/banner-rle8-grey-v5.png", Kind::Bitmap, 0},
    {"imagemagick/icon.ico", "imagemagick/icon.png", Kind::Icon, 1},
    {"imagemagick/photo.jpg", "imagemagick/photo.png", Kind::Jpeg, 4},
    {"imagemagick/photo-progressive.jpg", "imagemagick/photo-progressive.png", Kind::Jpeg, 4},
    {"imagemagick/photo-cmyk.jpg", "imagemagick/photo-cmyk.png", Kind::Jpeg, 4},
    {"imagemagick/photo-grey.jpg", "imagemagick/photo-grey.png", Kind::Jpeg, 4},
    {"imagemagick/photo-profile.jpg", "imagemagick/photo-profile.png", Kind::Jpeg, 4,
     "its colour profile is not applied: the colours are shown as stored"},
    {"netpbm/bpp1.bmp", "netpbm/bpp1.png", Kind::Bitmap, 0},
    {"netpbm/bpp4.bmp", "netpbm/bpp4.png", Kind::Bitmap, 0},
    {"netpbm/bpp8.bmp", "netpbm/bpp8.png", Kind::Bitmap, 0},
    {"netpbm/bpp24.bmp", "netpbm/bpp24.png", Kind::Bitmap, 0},
    {"netpbm/os2-bpp8.bmp", "netpbm/os2-bpp8.png", Kind::Bitmap, 0},
    {"netpbm/masked.ico", "netpbm/masked.png", Kind::Icon, 0},
    {"netpbm/unmasked.ico", "netpbm/unmasked.png", Kind::Icon, 0},
    {"icoutils/bitmaps.ico", "icoutils/bitmaps.png", Kind::Icon, 1},
    {"icoutils/raw-png.ico", "icoutils/raw-png.png", Kind::Icon, 1},
    {"icoutils/raw-png-only.ico", "icoutils/raw-png-only.png", Kind::Icon, 1},
    {"icoutils/large-bitmap.ico", "icoutils/large-bitmap.png", Kind::Icon, 1},
    {"libjpeg/photo.jpg", "libjpeg/photo.png", Kind::Jpeg, 4},
    {"libjpeg/photo-progressive.jpg", "libjpeg/photo-progressive.png", Kind::Jpeg, 4},
    {"libjpeg/photo-grey.jpg", "libjpeg/photo-grey.png", Kind::Jpeg, 4},
};
// clang-format on

// Names the file in failure messages instead of printing the entry's bytes.
void PrintTo(const CorpusFile& entry, std::ostream* out)
{
    *out << entry.file;
}

std::string CorpusPath(const char* file)
{
    return std::string(DISCMENU_SOURCE_DIR) + "/tests/render/artwork/" + file;
}

// What the menu draws of a picture: the picture at its own size on a surface of `backdrop`
// (transparent black: nothing behind it), as premultiplied pixels.
Raster Draw(const TGraphic& graphic, std::uint32_t backdrop = 0)
{
    Raster raster{graphic.Width(), graphic.Height(), {}};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, raster.width, raster.height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, ((backdrop >> 16) & 0xFF) / 255.0, ((backdrop >> 8) & 0xFF) / 255.0,
                          (backdrop & 0xFF) / 255.0, (backdrop >> 24) / 255.0);
    cairo_paint(cr);
    graphic.Draw(cr, 0, 0);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    raster.pixels.resize(static_cast<std::size_t>(raster.width) * raster.height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < raster.height; ++y)
        std::copy_n(reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride),
                    raster.width, raster.pixels.begin() + static_cast<std::ptrdiff_t>(y) * raster.width);
    cairo_surface_destroy(surface);
    return raster;
}

class ArtworkCorpus : public testing::TestWithParam<CorpusFile> {
protected:
    static void SetUpTestSuite() { TPicture::RegisterFileFormat("jpg", "JPEGs", TJPEGImage::Read); }

    // Loaded as the backdrop is, whose view is large enough to decode a JPEG whole.
    void SetUp() override
    {
        ASSERT_TRUE(picture_.LoadFromFile(CorpusPath(GetParam().file), PictureView{600, 400, false}))
            << GetParam().file << " does not load: " << picture_.LastReason();
        reference_ = ReadReferencePng(CorpusPath(GetParam().reference));
        ASSERT_GT(reference_.width, 0) << GetParam().reference << " is not a readable PNG";
    }

    TPicture picture_;
    ReferencePng reference_;
};

TEST_P(ArtworkCorpus, ShowsAsItsToolDrewIt)
{
    const CorpusFile& entry = GetParam();
    TGraphic& graphic = *picture_.Graphic();
    // What the lint reports of the file: nothing, unless the table says so.
    const std::vector<std::string> notes = entry.note ? std::vector<std::string>{entry.note} : std::vector<std::string>{};
    EXPECT_EQ(graphic.Notes(), notes);
    const Raster drawn = Draw(graphic);
    if (entry.kind == Kind::Metafile) {
        const StructuralMatch match = MatchStructurally(drawn, reference_, entry.tolerance);
        EXPECT_GE(match.agreeing, 0.97) << "share of pixels that agree with the reference within a pixel";
        EXPECT_EQ(match.paintedOutside, 0) << "pixels painted where the reference leaves the background untouched";
        return;
    }
    ASSERT_EQ(drawn.width, reference_.width);
    ASSERT_EQ(drawn.height, reference_.height);
    const bool opaque = entry.kind != Kind::Icon;
    const PixelDifference difference = CompareExactly(drawn, reference_, opaque);
    EXPECT_LE(difference.largest, entry.tolerance) << difference.where;
    if (opaque) {
        EXPECT_EQ(difference.seeThrough, 0) << "pixels of an opaque kind drawn see-through";
    }
}

// With Transparent set (ThruButton=1) a bitmap lets the backdrop through its key colour, the
// colour of its bottom-left pixel (white for a two-colour bitmap), and nowhere else; a JPEG
// lets nothing through; icons and metafiles carry their own transparency and ignore it.
TEST_P(ArtworkCorpus, TransparentLetsTheBackdropThroughOnlyWhereItsKindSays)
{
    const CorpusFile& entry = GetParam();
    TGraphic& graphic = *picture_.Graphic();
    constexpr std::uint32_t kBackdrop = 0xFF00C000;
    const Raster plain = Draw(graphic, kBackdrop);
    graphic.SetTransparent(true);
    const Raster transparent = Draw(graphic, kBackdrop);
    if (entry.kind != Kind::Bitmap) {
        EXPECT_EQ(transparent.pixels, plain.pixels);
        return;
    }
    const std::uint32_t key = BmpBitsPerPixel(CorpusPath(entry.file)) == 1 ? 0xFFFFFFFF : plain.At(0, plain.height - 1);
    int wrong = 0;
    for (std::size_t i = 0; i < plain.pixels.size(); ++i)
        wrong += transparent.pixels[i] != (plain.pixels[i] == key ? kBackdrop : plain.pixels[i]);
    EXPECT_EQ(wrong, 0) << "pixels that do not follow the key colour " << std::hex << key;
}

INSTANTIATE_TEST_SUITE_P(Tools, ArtworkCorpus, testing::ValuesIn(kCorpus),
                         [](const testing::TestParamInfo<CorpusFile>& info) {
                             std::string name = info.param.file;
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

}  // namespace
