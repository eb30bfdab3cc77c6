/*
 * Picks one image out of an icon file and decodes it. ReadDirectory turns the directory into a
 * list that is never empty on success, ChooseEntry selects from it by declared size and depth, and
 * DecodeIco checks that the chosen bytes lie inside the file before passing them to the PNG or the
 * bitmap decoder. Failures after the choice name the image by its directory size, which may differ
 * from the size in its data.
 */
#include "platform/codecs/dib/Ico.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/system/ByteReader.h"
#include "platform/codecs/dib/IcoBitmapEntry.h"
#include "platform/codecs/dib/IcoPngEntry.h"

namespace codecs {

namespace {

constexpr std::uint16_t kIconType = 1;
constexpr std::uint16_t kCursorType = 2;
constexpr int kPreferredSize = 32;

// What the icon directory says of one image. The choice is made on these fields alone, as
// the desktop chose; the image data then gives the real size.
struct DirectoryEntry {
    int width = 0;
    int height = 0;
    int depth = 0;
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
};

// Old files often leave the bit count zero and give only the number of colours, where 0
// means 256 or more.
int DepthFromColourCount(int colours)
{
    if (colours == 2)
        return 1;
    if (colours != 0 && colours <= 16)
        return 4;
    return 8;
}

Decoded<std::vector<DirectoryEntry>> ReadDirectory(ByteReader& reader)
{
    const std::uint16_t reserved = reader.U16();
    const std::uint16_t type = reader.U16();
    const std::uint16_t count = reader.U16();
    // A file too short for these three fields gets the same answer as one of another kind.
    if (reader.Failed() || reserved != 0 || (type != kIconType && type != kCursorType))
        return Failure{"not an icon file (no icon directory at its start)"};
    if (type == kCursorType)
        return Failure{"a cursor file, not an icon"};
    // ChooseEntry takes the front of the list, so an empty directory has to stop here.
    if (count == 0)
        return Failure{"the icon file holds no image"};

    std::vector<DirectoryEntry> entries(count);
    for (auto& entry : entries) {
        // A stored 0 stands for 256 pixels.
        const int width = reader.U8();
        const int height = reader.U8();
        const int colours = reader.U8();
        reader.Skip(3);  // reserved, colour planes
        const int bitCount = reader.U16();
        entry.width = width == 0 ? 256 : width;
        entry.height = height == 0 ? 256 : height;
        entry.depth = bitCount != 0 ? bitCount : DepthFromColourCount(colours);
        entry.size = reader.U32();
        entry.offset = reader.U32();
    }
    // One check after the loop covers every entry, so a directory cut anywhere fails as a whole,
    // even if the entries before the cut were complete.
    if (reader.Failed())
        return Failure{"the icon directory is cut short"};
    return entries;
}

const DirectoryEntry& ChooseEntry(const std::vector<DirectoryEntry>& entries)
{
    // Sum of the differences in width and height: 16 x 16 and 48 x 48 are both 32 away, so depth
    // decides between them.
    auto distance = [](const DirectoryEntry& entry) {
        return std::abs(entry.width - kPreferredSize) + std::abs(entry.height - kPreferredSize);
    };
    const DirectoryEntry* best = &entries.front();
    for (const auto& entry : entries) {
        const int nearer = distance(*best) - distance(entry);
        // Both comparisons are strict, so a full tie keeps the earlier entry.
        if (nearer > 0 || (nearer == 0 && entry.depth > best->depth))
            best = &entry;
    }
    return *best;
}

}  // namespace

Decoded<Image> DecodeIco(std::span<const std::byte> file, const VisiblePart& visible)
{
    ByteReader reader(file);
    const auto entries = ReadDirectory(reader);
    if (!entries)
        return Failure{entries.Reason()};
    const DirectoryEntry& chosen = ChooseEntry(*entries);
    const std::string image = "the " + std::to_string(chosen.width) + " x " + std::to_string(chosen.height) + " image";
    // Testing the offset first keeps the subtraction from wrapping, and no sum of offset and size
    // is formed that could overflow 32 bits.
    if (chosen.offset > file.size() || chosen.size > file.size() - chosen.offset)
        return Failure{image + " runs past the end of the file"};

    const auto data = file.subspan(chosen.offset, chosen.size);
    // The data's own signature selects the decoder; the directory is not consulted for it.
    auto decoded = IsPngData(data) ? DecodeIcoPngEntry(data, visible) : DecodeIcoBitmapEntry(data, visible);
    if (!decoded)
        return Failure{image + ": " + decoded.Reason()};
    return decoded;
}

}  // namespace codecs
