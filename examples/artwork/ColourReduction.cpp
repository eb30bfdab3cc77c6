/*
 * Turns a picture into palette indexes in two passes. The first copies all pixels into a list and
 * keeps halving runs of it, and the average of each final run becomes a palette entry. The second
 * walks the original picture row by row, picks the nearest entry for each pixel and passes the
 * remaining error on to pixels not yet visited. The first pass reorders only its own copy, so
 * pixel positions survive for the second.
 */
#include "examples/artwork/ColourReduction.h"

#include <algorithm>
#include <array>
#include <limits>

namespace sampleart {
namespace {

using Channels = std::array<int, 3>;

Channels ChannelsOf(const Rgb& colour) { return {colour.red, colour.green, colour.blue}; }

// One box of the median cut: a run of the sorted pixel list.
struct Box {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Finds the channel with the largest spread between its lowest and highest value in the box. On a
// tie the earlier channel wins, with red first.
int WidestChannel(const std::vector<Channels>& colours, const Box& box, int* range)
{
    Channels low{255, 255, 255};
    Channels high{0, 0, 0};
    for (std::size_t i = box.begin; i < box.end; ++i) {
        for (int channel = 0; channel < 3; ++channel) {
            low[channel] = std::min(low[channel], colours[i][channel]);
            high[channel] = std::max(high[channel], colours[i][channel]);
        }
    }
    int widest = 0;
    for (int channel = 1; channel < 3; ++channel) {
        if (high[channel] - low[channel] > high[widest] - low[widest])
            widest = channel;
    }
    *range = high[widest] - low[widest];
    return widest;
}

// The box must not be empty, because the sums are divided by its pixel count. Splitting keeps this
// true: only boxes of two or more pixels are split, so each half gets at least one.
Rgb Average(const std::vector<Channels>& colours, const Box& box)
{
    Channels sum{0, 0, 0};
    for (std::size_t i = box.begin; i < box.end; ++i) {
        for (int channel = 0; channel < 3; ++channel)
            sum[channel] += colours[i][channel];
    }
    const auto count = static_cast<int>(box.end - box.begin);
    return Rgb{static_cast<std::uint8_t>(sum[0] / count), static_cast<std::uint8_t>(sum[1] / count),
               static_cast<std::uint8_t>(sum[2] / count)};
}

std::vector<Rgb> MedianCutPalette(const Picture& picture, int colourCount)
{
    std::vector<Channels> colours;
    colours.reserve(picture.pixels.size());
    for (const Rgb& pixel : picture.pixels)
        colours.push_back(ChannelsOf(pixel));

    std::vector<Box> boxes{Box{0, colours.size()}};
    while (static_cast<int>(boxes.size()) < colourCount) {
        // Split the box whose widest channel spans the most; stop when none can be split.
        std::size_t chosen = boxes.size();
        int chosenRange = 0;
        int chosenChannel = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            int range = 0;
            const int channel = WidestChannel(colours, boxes[i], &range);
            // A range of 0 means a single colour, which is never split, so the palette may come
            // out smaller than asked. Four pixels with reds 10, 10, 10, 200 and equal other
            // channels split into {10, 10} and {10, 200}, then {10} and {200}: three entries, two
            // of them the same.
            if (boxes[i].end - boxes[i].begin > 1 && range > chosenRange) {
                chosen = i;
                chosenRange = range;
                chosenChannel = channel;
            }
        }
        if (chosen == boxes.size())
            break;
        // A copy, since the entry is overwritten below before the second half reads its end.
        const Box box = boxes[chosen];
        const auto first = colours.begin() + static_cast<std::ptrdiff_t>(box.begin);
        const auto last = colours.begin() + static_cast<std::ptrdiff_t>(box.end);
        const auto middle = first + (last - first) / 2;
        // A full sort isn't needed: it is enough that no value before the middle exceeds one after
        // it. Only this box's run is reordered, so the other boxes stay valid.
        std::nth_element(first, middle, last, [chosenChannel](const Channels& a, const Channels& b) {
            return a[chosenChannel] < b[chosenChannel];
        });
        const std::size_t split = box.begin + (box.end - box.begin) / 2;
        boxes[chosen] = Box{box.begin, split};
        boxes.push_back(Box{split, box.end});
    }

    std::vector<Rgb> palette;
    for (const Box& box : boxes)
        palette.push_back(Average(colours, box));
    return palette;
}

std::uint8_t NearestIndex(const std::vector<Rgb>& palette, const Channels& wanted)
{
    std::uint8_t nearest = 0;
    int nearestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const Channels candidate = ChannelsOf(palette[i]);
        int distance = 0;
        for (int channel = 0; channel < 3; ++channel)
            distance += (candidate[channel] - wanted[channel]) * (candidate[channel] - wanted[channel]);
        // On equal distance the lower index stays, so a repeated colour is always reached through
        // its first entry.
        if (distance < nearestDistance) {
            nearest = static_cast<std::uint8_t>(i);
            nearestDistance = distance;
        }
    }
    return nearest;
}

}

IndexedPicture ReduceColours(const Picture& picture, int colourCount)
{
    IndexedPicture reduced;
    reduced.width = picture.width;
    reduced.height = picture.height;
    reduced.palette = MedianCutPalette(picture, colourCount);
    reduced.indexes.resize(picture.pixels.size());

    // Errors are carried in sixteenths, for the current and the next row.
    const auto width = static_cast<std::size_t>(picture.width);
    // The spare cell at each end lets the first and last pixels pass errors sideways without a
    // bounds check; pixel x uses cell x + 1.
    std::vector<Channels> current(width + 2, Channels{0, 0, 0});
    std::vector<Channels> next(width + 2, Channels{0, 0, 0});
    for (int y = 0; y < picture.height; ++y) {
        // After the swap this buffer still holds the errors of the row just finished, so it is
        // cleared before new ones are added.
        std::fill(next.begin(), next.end(), Channels{0, 0, 0});
        for (int x = 0; x < picture.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(x) + 1;
            Channels wanted = ChannelsOf(picture.At(x, y));
            for (int channel = 0; channel < 3; ++channel)
                wanted[channel] = std::clamp(wanted[channel] + current[at][channel] / 16, 0, 255);
            const std::uint8_t index = NearestIndex(reduced.palette, wanted);
            reduced.indexes[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)] = index;
            const Channels chosen = ChannelsOf(reduced.palette[index]);
            for (int channel = 0; channel < 3; ++channel) {
                // The shares 7, 3, 5 and 1 add up to 16, so the whole error is passed on. An error
                // of 16 adds 112 to the right-hand cell, which becomes 7 when that pixel divides
                // by 16.
                const int error = wanted[channel] - chosen[channel];
                current[at + 1][channel] += error * 7;
                next[at - 1][channel] += error * 3;
                next[at][channel] += error * 5;
                next[at + 1][channel] += error;
            }
        }
        std::swap(current, next);
    }
    return reduced;
}

}
