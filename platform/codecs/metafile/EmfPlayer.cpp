#include "platform/codecs/metafile/EmfPlayer.h"

#include <cmath>
#include <string>

#include "platform/system/ByteReader.h"
#include "platform/codecs/metafile/EmfRecords.h"

namespace codecs {

namespace {

constexpr std::uint32_t kHeaderType = 1;
constexpr std::uint32_t kEndOfFileType = 14;
constexpr std::uint32_t kSignature = 0x464D4520;  // " EMF"
constexpr std::size_t kHeaderSize = 88;
// Since Windows 98 the header may go on with a pixel format block and then the size of the
// reference device in micrometres.
constexpr std::size_t kHeaderWithMicrometres = 108;
constexpr std::uint32_t kCommentType = 70;
constexpr std::uint32_t kEmfPlusSignature = 0x2B464D45;  // "EMF+"
constexpr std::uint16_t kEmfPlusHeaderType = 0x4001;
// The EMF+ header's flag that says the plain records draw the same picture again.
constexpr std::uint16_t kEmfPlusDual = 0x0001;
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

Decoded<EmfHeader> ReadHeader(std::span<const std::byte> file)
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
    if (size >= kHeaderWithMicrometres) {
        // LibreOffice records on a reference device the size of the picture itself, whose
        // whole millimetres are rounded by up to a tenth: 76 pixels in "20 mm" would draw the
        // picture 5 % too small. Its micrometres say the same precisely. They are taken only
        // where they round to the millimetres, so that a writer that put something else
        // there changes nothing.
        reader.Skip(12);
        const Point micrometres = ReadEmfPoint(reader);
        const auto agrees = [](double micro, double milli) { return micro > 0 && std::abs(micro / 1000 - milli) < 1; };
        if (!reader.Failed() && agrees(micrometres.x, header.deviceMillimetres.x) &&
            agrees(micrometres.y, header.deviceMillimetres.y))
            header.deviceMillimetres = {micrometres.x / 1000, micrometres.y / 1000};
    }
    // A header that lies about its own size or the file's would send the walk astray.
    if (reader.Failed() || type != kHeaderType || signature != kSignature)
        return Failure{"the enhanced metafile header is cut short or damaged"};
    if (size < kHeaderSize || size % 4 != 0 || header.bytes < size)
        return Failure{"the enhanced metafile header gives a size of " + std::to_string(size) + " for itself and " +
                       std::to_string(header.bytes) + " for the file"};
    if (header.bytes > file.size())
        return Failure{"the file ends at byte " + std::to_string(file.size()) + " of the " +
                       std::to_string(header.bytes) + " its header gives"};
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

// Whether an EMF+ comment opens with an EMF+ header that leaves the drawing to EMF+ alone
// (the plain records then draw nothing, or only a stand-in).
bool EmfPlusOnly(ByteReader record)
{
    record.Skip(4);  // the size of the comment's data
    const std::uint32_t signature = record.U32();
    const std::uint16_t type = record.U16();
    const std::uint16_t flags = record.U16();
    return !record.Failed() && signature == kEmfPlusSignature && type == kEmfPlusHeaderType && !(flags & kEmfPlusDual);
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

Decoded<Image> PlayEmf(std::span<const std::byte> file, const VisiblePart& visible)
{
    auto header = ReadHeader(file);
    if (!header)
        return Failure{header.Reason()};
    std::int64_t width = FramePixels(header->frame.right - header->frame.left);
    std::int64_t height = FramePixels(header->frame.bottom - header->frame.top);
    if (auto failure = SizeLimitFailure(width, height))
        return *failure;

    // Playback maps the frame, converted to the reference device's pixels, onto the picture.
    Point resolution = DeviceResolution(*header);
    Rect frame = header->frame;
    Point frameOrigin{frame.left / 100 * resolution.x, frame.top / 100 * resolution.y};
    Point frameSize{(frame.right - frame.left) / 100 * resolution.x, (frame.bottom - frame.top) / 100 * resolution.y};
    Point scale{double(width) / frameSize.x, double(height) / frameSize.y};
    Affine deviceToPicture{scale.x, 0, 0, scale.y, -frameOrigin.x * scale.x, -frameOrigin.y * scale.y};
    const PixelRect region = VisibleRegion(visible, static_cast<int>(width), static_cast<int>(height));
    auto canvas = GdiCanvas::Create(static_cast<int>(width), static_cast<int>(height), region, deviceToPicture, resolution, GdiState{});
    if (!canvas)
        return Failure{"cairo cannot make a picture of that size"};
    MetafilePlayback playback{*canvas, GdiObjectTable(header->handles)};

    ByteReader records(file.first(header->bytes));
    for (std::uint32_t count = 0; records.Remaining() > 0; ++count) {
        std::size_t start = records.Position();
        std::uint32_t type = records.U32();
        std::uint32_t size = records.U32();
        const auto damaged = [&](const char* how) {
            return Failure{"record " + std::to_string(count + 1) + " (type " + std::to_string(type) + ") " + how};
        };
        // Every record is at least its own header and a whole number of 32-bit words, so the
        // walk always moves on and stays aligned; one that runs past the end is a lie.
        if (records.Failed())
            return damaged("is cut short");
        if (count >= kMaxRecords)
            return Failure{"more than " + std::to_string(kMaxRecords) + " records"};
        if (size < kRecordHeaderSize || size % 4 != 0 || size > records.Remaining() + kRecordHeaderSize)
            return damaged("gives a size that does not fit the file");
        ByteReader record = records.Sub(start, size);
        record.Skip(kRecordHeaderSize);
        records.Skip(size - kRecordHeaderSize);
        if (type == kEndOfFileType)
            break;
        if (type == kCommentType && EmfPlusOnly(record))
            canvas->Note("the drawing is in EMF+ records only, which the menu does not play: only its plain records are drawn");
        PlayRecord(type, record, playback);
        if (record.Failed())
            return damaged("is damaged");
        if (canvas->Failed())
            return canvas->WhyFailed();
    }
    return canvas->TakeImage();
}

}  // namespace codecs
