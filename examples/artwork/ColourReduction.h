#pragma once

#include <cstdint>
#include <vector>

#include "examples/artwork/Picture.h"

namespace sampleart {

struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> palette;
    std::vector<std::uint8_t> indexes; // One palette index per pixel, top row first.
};

// Reduces a picture to at most `colourCount` colours: a median-cut palette, then
// Floyd-Steinberg error diffusion so that the backdrop's gradients stay smooth.
IndexedPicture ReduceColours(const Picture& picture, int colourCount);

}
