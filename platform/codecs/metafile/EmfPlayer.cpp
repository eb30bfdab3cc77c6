#include "platform/codecs/metafile/EmfPlayer.h"

#include "platform/system/ByteReader.h"
#include "platform/codecs/metafile/EmfRecords.h"

namespace codecs {

namespace {

constexpr std::uint32_t kHeaderType = 1;
constexpr std::uint32_t kEndOfFileType = 14;
constexpr std::uint32_t kSignature = 0x464D4520;  // " EMF"
constexpr std::size_t kHeaderSize = 88;
constexpr std::size_t kRecordHeaderSize = 8;
// Clip-art has a few thousand records; more than this is a file built to keep us busy.
constexpr std::uint32_t kMaxRecords = 1'000'000;

struct EmfHeader {
    Rect frame;  // hundredths of a millimetre
    std::size_t bytes = 0;
    std::uint16_t handles = 0;
    Point devicePixels;
    Point deviceMillimetres;
};

std::optional<EmfHeader> ReadHeader(std::span<const std::byte> file)
{
    ByteReader reader(file);
    EmfHeader header;
    std::uint32_t type = reader.U32();
    std::uint32_t size = reader.U32();
    reader.Skip(16);  // the bounds of what is drawn, in device pixels
    header.frame = ReadEmfRect(reader);
    std::uint32_t signature = reader.U32();
    reader.Skip(4);
    header.bytes = reader.U32();
    reader.Skip(4);  // the record count, which the records themselves settle
    header.handles = reader.U16();
    reader.Skip(14);
    header.devicePixels = ReadEmfPoint(reader);
    header.deviceMillimetres = ReadEmfPoint(reader);
    // A header that lies about its own size or the file's would send the walk astray.
    if (reader.Failed() || type != kHeaderType || signature != kSignature || size < kHeaderSize || size % 4 != 0 ||
        header.bytes < size || header.bytes > file.size())
        return std::nullopt;
    return header;
}

// The frame, in hundredths of a millimetre, in pixels at 96 dpi, rounded.
std::int64_t FramePixels(double hundredths) { return (static_cast<std::int64_t>(hundredths) * 96 + 1270) / 2540; }

// Device pixels per millimetre of the reference device the file was recorded on; a header
// without a usable one is taken to be from a 96-dpi screen.
Point DeviceResolution(const EmfHeader& header)
{
    Point resolution{96 / 25.4, 96 / 25.4};
    if (header.devicePixels.x > 0 && header.deviceMillimetres.x > 0)
        resolution.x = header.devicePixels.x / header.deviceMillimetres.x;
    if (header.devicePixels.y > 0 && header.deviceMillimetres.y > 0)
        resolution.y = header.devicePixels.y / header.deviceMillimetres.y;
    return resolution;
}

bool PlayRecord(std::uint32_t type, ByteReader& record, MetafilePlayback& playback)
{
    return PlayEmfStateRecord(type, record, playback) || PlayEmfDrawingRecord(type, record, playback) ||
           PlayEmfObjectRecord(type, record, playback) || PlayEmfTextRecord(type, record, playback) ||
           PlayEmfBitmapRecord(type, record, playback);
}

}  // namespace

bool IsEmf(std::span<const std::byte> file)
{
    ByteReader reader(file);
    std::uint32_t type = reader.U32();
    reader.Skip(36);
    return reader.U32() == kSignature && type == kHeaderType && !reader.Failed();
}

std::optional<Image> PlayEmf(std::span<const std::byte> file)
{
    auto header = ReadHeader(file);
    if (!header)
        return std::nullopt;
    std::int64_t width = FramePixels(header->frame.right - header->frame.left);
    std::int64_t height = FramePixels(header->frame.bottom - header->frame.top);
    if (!SizeWithinLimits(width, height))
        return std::nullopt;

    // Playback maps the frame, converted to the reference device's pixels, onto the picture.
    Point resolution = DeviceResolution(*header);
    Rect frame = header->frame;
    Point frameOrigin{frame.left / 100 * resolution.x, frame.top / 100 * resolution.y};
    Point frameSize{(frame.right - frame.left) / 100 * resolution.x, (frame.bottom - frame.top) / 100 * resolution.y};
    Point scale{double(width) / frameSize.x, double(height) / frameSize.y};
    Affine deviceToPicture{scale.x, 0, 0, scale.y, -frameOrigin.x * scale.x, -frameOrigin.y * scale.y};
    auto canvas = GdiCanvas::Create(static_cast<int>(width), static_cast<int>(height), deviceToPicture, resolution, GdiState{});
    if (!canvas)
        return std::nullopt;
    MetafilePlayback playback{*canvas, GdiObjectTable(header->handles)};

    ByteReader records(file.first(header->bytes));
    for (std::uint32_t count = 0; records.Remaining() > 0; ++count) {
        std::size_t start = records.Position();
        std::uint32_t type = records.U32();
        std::uint32_t size = records.U32();
        // Every record is at least its own header and a whole number of 32-bit words, so the
        // walk always moves on and stays aligned; one that runs past the end is a lie.
        if (records.Failed() || count >= kMaxRecords || size < kRecordHeaderSize || size % 4 != 0 || size > records.Remaining() + kRecordHeaderSize)
            return std::nullopt;
        ByteReader record = records.Sub(start, size);
        record.Skip(kRecordHeaderSize);
        records.Skip(size - kRecordHeaderSize);
        if (type == kEndOfFileType)
            break;
        PlayRecord(type, record, playback);
        if (record.Failed() || canvas->Failed())
            return std::nullopt;
    }
    return canvas->TakeImage();
}

}  // namespace codecs
