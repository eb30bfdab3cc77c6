#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Pixels as cairo keeps them: 0xAARRGGBB words, colour premultiplied by alpha, row by row.
struct Raster {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A PNG file as a raster, with its colours as stored (not premultiplied) in `straight`: a
// bitmap is drawn opaque, so what counts there is the colour the file stores under its alpha.
// An empty raster when the file is missing or not a PNG.
struct ReferencePng : Raster {
    std::vector<std::uint32_t> straight;
};
ReferencePng ReadReferencePng(const std::string& path);

// The bits per pixel a BMP file's header gives, 0 when it is no BMP file.
int BmpBitsPerPixel(const std::string& path);

struct PixelDifference {
    int largest = 0;     // the largest difference of one channel, alpha included
    std::string where;   // the first pixel with that difference
    int seeThrough = 0;  // pixels drawn not fully opaque
};
// Pixel by pixel, of pictures of one size. With `opaque`, colours are compared with the
// reference's stored colours and alpha is not compared (see ReferencePng).
PixelDifference CompareExactly(const Raster& drawn, const ReferencePng& reference, bool opaque);

// A measure for drawings played aliased from a metafile, against an antialiased rendering of
// the same drawing: both are put on white, and a pixel agrees when some reference pixel
// within one pixel of it differs by at most `tolerance` in each channel. Edges may then move
// by a pixel, but a shape that is missing, misplaced or of another colour does not agree.
// The metafile's picture may be larger than the reference (its frame rounded up); what lies
// beyond the reference counts as background.
struct StructuralMatch {
    double agreeing = 0;  // share of the picture's pixels that agree
    // Pixels painted where the reference and all its neighbours are untouched background.
    int paintedOutside = 0;
};
StructuralMatch MatchStructurally(const Raster& drawn, const ReferencePng& reference, int tolerance);
