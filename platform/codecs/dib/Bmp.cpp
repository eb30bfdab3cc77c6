#include "platform/codecs/dib/Bmp.h"

#include <string>

#include "platform/system/ByteReader.h"

namespace codecs {

namespace {
constexpr std::size_t kFileHeaderSize = 14;
}

Decoded<DecodedBitmap> DecodeBmp(std::span<const std::byte> file, const VisiblePart& visible)
{
    ByteReader reader(file);
    const std::uint8_t first = reader.U8();
    const std::uint8_t second = reader.U8();
    // The file size and the reserved words are not checked: writers got the size wrong often
    // enough, and the pixel-data offset is what locates the bits.
    reader.Skip(8);
    const std::uint32_t bitsOffset = reader.U32();
    if (reader.Failed() || first != 'B' || second != 'M')
        return Failure{"it does not begin with \"BM\", as every bitmap file does"};
    if (bitsOffset < kFileHeaderSize || bitsOffset > file.size())
        return Failure{"the pixel data offset " + std::to_string(bitsOffset) + " lies outside the file"};

    // The info block ends where the bits begin: an offset inside the info header or its
    // masks leaves them cut short and fails there, and one inside the colour table shortens
    // the table (missing entries are black). Whatever lies between table and bits is skipped.
    return DecodeDib(file.subspan(kFileHeaderSize, bitsOffset - kFileHeaderSize), file.subspan(bitsOffset), visible);
}

}  // namespace codecs
