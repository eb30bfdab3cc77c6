#include "platform/codecs/jpeg/Jpeg.h"

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

namespace codecs {
namespace {

// A progressive or multi-scan file keeps the coefficients of the whole picture in libjpeg's
// memory until its last scan is read, 2 bytes per sample. A 24-megapixel colour photo at
// full chroma resolution needs 137 MiB of them; a file that would need more than this bound
// makes libjpeg fail (it has no backing store to fall back on) instead of allocating it.
constexpr long kMaxWorkingMemory = 160L << 20;

// Every scan of a progressive file is a pass over that whole coefficient buffer, so a small
// file with thousands of tiny scans would take minutes to decode. Real encoders write ten or
// so; libjpeg-turbo's own tools refuse more than 500 for the same reason.
constexpr int kMaxScans = 500;

// How an APP2 marker holding (a part of) an ICC colour profile begins.
constexpr char kIccMarker[] = "ICC_PROFILE";

// cairo's ARGB32 is a native-endian 32-bit word with alpha in the high byte; libjpeg writes
// it straight into the row, alpha opaque. JPEG pictures have no transparency, so the
// premultiplied form is the same as the plain one.
constexpr J_COLOR_SPACE kNativeArgb = std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;

// Both output forms, ARGB and CMYK, have four samples per pixel.
constexpr std::size_t kSamplesPerPixel = 4;

// Adobe's programs store inks inverted (255 is no ink) and mark their files with the Adobe
// marker; without it a sample is the amount of ink. Each colour is what is left of the
// paper's white under its own ink and the black.
std::uint32_t InksToArgb(std::span<const JSAMPLE, kSamplesPerPixel> inks, bool inverted)
{
    const auto paper = [inverted](JSAMPLE ink) { return inverted ? unsigned{ink} : 255u - ink; };
    const unsigned black = paper(inks[3]);
    const auto channel = [black](unsigned left) { return (left * black + 127) / 255; };
    return 0xFF000000u | channel(paper(inks[0])) << 16 | channel(paper(inks[1])) << 8 | channel(paper(inks[2]));
}

// One decompression. libjpeg reports an error by calling error_exit, which must not return;
// ours jumps back to the setjmp of the step that was running. All of libjpeg's state lives
// in this object, in the frame of DecodeJpeg, and the jumped-over frames (libjpeg's own and
// the body of one step) hold nothing with a destructor, so the jump skips no clean-up.
class Session {
public:
    Session()
    {
        info_.err = jpeg_std_error(&errors_);
        errors_.error_exit = JumpOut;
        errors_.emit_message = IgnoreWarning;
        progress_.progress_monitor = LimitScans;
        info_.client_data = this;
    }
    // Also abandons a decompression midway: the rest of the file is never read.
    ~Session() { jpeg_destroy_decompress(&info_); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool ReadHeader(std::span<const std::byte> file)
    {
        return Guarded([&] {
            jpeg_create_decompress(&info_);
            info_.mem->max_memory_to_use = kMaxWorkingMemory;
            info_.progress = &progress_;
            jpeg_mem_src(&info_, reinterpret_cast<const unsigned char*>(file.data()),
                         static_cast<unsigned long>(file.size()));
            // Only the start of an APP2 marker is kept: enough to tell an ICC profile.
            jpeg_save_markers(&info_, JPEG_APP0 + 2, sizeof kIccMarker);
            jpeg_read_header(&info_, TRUE);
            return true;
        });
    }

    // Whether the header carries an ICC colour profile.
    bool HasColourProfile() const
    {
        for (jpeg_saved_marker_ptr marker = info_.marker_list; marker; marker = marker->next) {
            if (marker->marker == JPEG_APP0 + 2 && marker->data_length >= sizeof kIccMarker &&
                std::memcmp(marker->data, kIccMarker, sizeof kIccMarker) == 0)
                return true;
        }
        return false;
    }

    // The picture's size as the header claims it.
    JDIMENSION Width() const { return info_.image_width; }
    JDIMENSION Height() const { return info_.image_height; }

    // Decodes `region` (inside the picture, not empty) into its pixels, row by row.
    bool ReadRegion(const PixelRect& region, std::span<std::uint32_t> pixels)
    {
        return Guarded([&] { return DecodeRows(region, pixels); });
    }

    // Why the step that returned false failed.
    Failure Refused() const
    {
        return Failure{message_[0] != '\0' ? std::string("JPEG error: ") + message_ : "libjpeg stopped before the visible part was decoded"};
    }

private:
    [[noreturn]] static void JumpOut(j_common_ptr info)
    {
        auto* session = static_cast<Session*>(info->client_data);
        (*info->err->format_message)(info, session->message_);
        std::longjmp(session->jump_, 1);
    }
    static void IgnoreWarning(j_common_ptr, int) {}
    static void LimitScans(j_common_ptr info)
    {
        auto* session = static_cast<Session*>(info->client_data);
        if (session->info_.input_scan_number > kMaxScans) {
            std::snprintf(session->message_, sizeof session->message_, "more than %d scans", kMaxScans);
            std::longjmp(session->jump_, 1);
        }
    }

    // Runs one step with libjpeg's errors turned into a false result.
    template <typename Step>
    bool Guarded(const Step& step)
    {
        if (setjmp(jump_) != 0)
            return false;
        return step();
    }

    bool DecodeRows(const PixelRect& region, std::span<std::uint32_t> pixels)
    {
        const bool inks = info_.jpeg_color_space == JCS_CMYK || info_.jpeg_color_space == JCS_YCCK;
        info_.out_color_space = inks ? JCS_CMYK : kNativeArgb;
        jpeg_start_decompress(&info_);

        // libjpeg widens the columns to start at a whole block, and it smooths chroma across
        // neighbouring samples as if the picture ended at the crop's edges. One block column
        // more on either side keeps the neighbours of the wanted columns real.
        const auto margin = static_cast<std::int64_t>(info_.max_h_samp_factor) * DCTSIZE;
        auto left = static_cast<JDIMENSION>(std::max<std::int64_t>(region.x - margin, 0));
        const auto right = static_cast<JDIMENSION>(
            std::min<std::int64_t>(std::int64_t{region.x} + region.width + margin, info_.output_width));
        JDIMENSION columns = right - left;
        jpeg_crop_scanline(&info_, &left, &columns);
        const JDIMENSION width = info_.output_width;
        if (left > static_cast<JDIMENSION>(region.x) || left + width < static_cast<JDIMENSION>(region.x + region.width))
            return false;
        const std::size_t offset = (region.x - left) * kSamplesPerPixel;
        const std::size_t rowSamples = static_cast<std::size_t>(region.width) * kSamplesPerPixel;

        const auto top = static_cast<JDIMENSION>(region.y);
        if (top > 0 && jpeg_skip_scanlines(&info_, top) != top)
            return false;

        JSAMPARRAY row = (*info_.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info_), JPOOL_IMAGE,
                                                    width * static_cast<JDIMENSION>(kSamplesPerPixel), 1);
        const std::span<const JSAMPLE> samples(row[0], width * kSamplesPerPixel);
        const std::span<const JSAMPLE> wanted = samples.subspan(offset, rowSamples);
        const bool inverted = info_.saw_Adobe_marker;
        for (int y = 0; y < region.height; ++y) {
            if (jpeg_read_scanlines(&info_, row, 1) != 1)
                return false;
            const auto target = pixels.subspan(static_cast<std::size_t>(y) * region.width, region.width);
            if (!inks) {
                std::memcpy(target.data(), wanted.data(), wanted.size());
                continue;
            }
            for (std::size_t x = 0; x < target.size(); ++x)
                target[x] = InksToArgb(wanted.subspan(x * kSamplesPerPixel).first<kSamplesPerPixel>(), inverted);
        }
        // Stop here: finishing would read and check the rest of the file, which is never seen.
        jpeg_abort_decompress(&info_);
        return true;
    }

    jpeg_decompress_struct info_{};
    jpeg_error_mgr errors_{};
    jpeg_progress_mgr progress_{};
    std::jmp_buf jump_{};
    char message_[JMSG_LENGTH_MAX] = {};
};

}  // namespace

Decoded<Image> DecodeJpeg(std::span<const std::byte> file, const VisiblePart& visible)
{
    Session session;
    if (!session.ReadHeader(file))
        return session.Refused();
    // The limits apply to the size the header claims, before anything is decoded.
    if (auto failure = SizeLimitFailure(session.Width(), session.Height()))
        return *failure;

    Image image;
    image.width = static_cast<int>(session.Width());
    image.height = static_cast<int>(session.Height());
    image.region = VisibleRegion(visible, image.width, image.height);
    if (session.HasColourProfile())
        image.notes.emplace_back(kColourProfileNote);
    if (image.region.width == 0)
        return image;
    image.pixels.resize(static_cast<std::size_t>(image.region.width) * image.region.height);
    if (!session.ReadRegion(image.region, image.pixels))
        return session.Refused();
    return image;
}

}  // namespace codecs
