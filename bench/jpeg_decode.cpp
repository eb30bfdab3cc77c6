// What a huge backdrop costs against one of the window's own size. The menu shows the
// top-left 600x400 of a backdrop, so a 24-megapixel photo should cost about what a 600x400
// picture decoded whole costs, in time and in memory. Compare the rows of one run.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/codecs/jpeg/Jpeg.h"
#include "tests/support/jpeg/JpegFixtures.h"

// Peak heap use, counted by wrapping glibc's allocator: libjpeg allocates with malloc, the
// decoder's own buffers come through operator new, which calls malloc. The benchmark runs on
// one thread.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);
}

namespace {

std::size_t liveBytes = 0;
std::size_t peakBytes = 0;

void* Counted(void* block)
{
    if (block != nullptr) {
        liveBytes += malloc_usable_size(block);
        peakBytes = std::max(peakBytes, liveBytes);
    }
    return block;
}

}  // namespace

extern "C" {
void* malloc(std::size_t size)
{
    return Counted(__libc_malloc(size));
}
void* calloc(std::size_t count, std::size_t size)
{
    return Counted(__libc_calloc(count, size));
}
void* realloc(void* block, std::size_t size)
{
    const std::size_t old = block != nullptr ? malloc_usable_size(block) : 0;
    void* moved = __libc_realloc(block, size);
    if (moved != nullptr || size == 0)
        liveBytes -= old;
    return Counted(moved);
}
void* memalign(std::size_t alignment, std::size_t size)
{
    return Counted(__libc_memalign(alignment, size));
}
void* aligned_alloc(std::size_t alignment, std::size_t size)
{
    return Counted(__libc_memalign(alignment, size));
}
int posix_memalign(void** block, std::size_t alignment, std::size_t size)
{
    *block = Counted(__libc_memalign(alignment, size));
    return *block != nullptr ? 0 : ENOMEM;
}
void free(void* block)
{
    if (block != nullptr)
        liveBytes -= malloc_usable_size(block);
    __libc_free(block);
}
}

namespace {

using codecs::test::JpegOptions;

// A photograph's worth of detail at every size: shading across the scene, texture a few
// pixels across and sensor noise, so that a block of the huge picture holds as much to decode
// as a block of the small one.
codecs::test::Samples Photo(int width, int height)
{
    codecs::test::Samples samples{width, height, 3, {}};
    samples.values.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    std::uint32_t noise = 12345;
    auto at = samples.values.begin();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double u = static_cast<double>(x) / width;
            const double v = static_cast<double>(y) / height;
            noise = noise * 1664525u + 1013904223u;
            const double grain = static_cast<double>(noise >> 28) - 7.5;
            const double texture = 18 * std::sin(x * 0.21) * std::sin(y * 0.17) + grain;
            const double channels[3] = {90 + 80 * u + 40 * std::sin(6.28 * (3 * u + v)) + texture,
                                        110 + 60 * v + texture, 140 - 50 * u + 30 * std::cos(9 * v) + texture / 2};
            for (double channel : channels)
                *at++ = static_cast<std::uint8_t>(std::clamp(channel, 0.0, 255.0));
        }
    }
    return samples;
}

const std::vector<std::byte>& SmallBackdrop()
{
    static const auto file = codecs::test::EncodeJpeg(Photo(600, 400));
    return file;
}
const std::vector<std::byte>& HugeBackdrop()
{
    static const auto file = codecs::test::EncodeJpeg(Photo(6000, 4000));
    return file;
}
const std::vector<std::byte>& HugeProgressiveBackdrop()
{
    static const auto file = codecs::test::EncodeJpeg(Photo(6000, 4000), JpegOptions{.progressive = true});
    return file;
}

codecs::PixelRect Backdrop(int, int)
{
    return {0, 0, 600, 400};
}
codecs::PixelRect CentredButton(int width, int height)
{
    // A picture sits in its 76x44 box at ((76 - width) / 2, (44 - height) / 2).
    return {-((76 - width) / 2), -((44 - height) / 2), 76, 44};
}

void Decode(benchmark::State& state, const std::vector<std::byte>& file, const codecs::VisiblePart& visible)
{
    std::size_t worstPeak = 0;
    for (auto _ : state) {
        const std::size_t before = liveBytes;
        peakBytes = liveBytes;
        auto image = codecs::DecodeJpeg(file, visible);
        worstPeak = std::max(worstPeak, peakBytes - before);
        if (!image)
            state.SkipWithError("the picture did not decode");
        benchmark::DoNotOptimize(image);
    }
    state.counters["peak_MiB"] = static_cast<double>(worstPeak) / (1 << 20);
    state.counters["file_MiB"] = static_cast<double>(file.size()) / (1 << 20);
}

void SmallWhole(benchmark::State& state)
{
    Decode(state, SmallBackdrop(), codecs::WholePicture);
}
void HugeTopLeft(benchmark::State& state)
{
    Decode(state, HugeBackdrop(), Backdrop);
}
// What decoding only the visible part saves.
void HugeWhole(benchmark::State& state)
{
    Decode(state, HugeBackdrop(), codecs::WholePicture);
}
void HugeCentredButton(benchmark::State& state)
{
    Decode(state, HugeBackdrop(), CentredButton);
}
void HugeProgressiveTopLeft(benchmark::State& state)
{
    Decode(state, HugeProgressiveBackdrop(), Backdrop);
}

BENCHMARK(SmallWhole)->Name("600x400 baseline, whole")->Unit(benchmark::kMillisecond);
BENCHMARK(HugeTopLeft)->Name("6000x4000 baseline, top-left 600x400")->Unit(benchmark::kMillisecond);
BENCHMARK(HugeWhole)->Name("6000x4000 baseline, whole")->Unit(benchmark::kMillisecond);
BENCHMARK(HugeCentredButton)->Name("6000x4000 baseline, centred 76x44")->Unit(benchmark::kMillisecond);
BENCHMARK(HugeProgressiveTopLeft)->Name("6000x4000 progressive, top-left 600x400")->Unit(benchmark::kMillisecond);

}  // namespace
