/*
 * Tells an image's kind from its name, and from its first bytes whether it is an ISO 9660 disc or
 * carries this program's mark. The functions taking a path read the start of the file and pass it
 * to the byte checks, so a file that cannot be read or is too short answers false.
 */
#include "tools/ImageMarks.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/system/Files.h"

namespace {

// `ending` must be in lower case, as only `text` is lowered. A path that is nothing but the ending
// does not match.
bool EndsWithInAnyCase(std::string_view text, std::string_view ending)
{
    return text.size() > ending.size() &&
           std::equal(ending.begin(), ending.end(), text.end() - static_cast<std::ptrdiff_t>(ending.size()),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

bool HoldsAt(std::span<const std::byte> bytes, std::size_t offset, std::string_view text)
{
    // Subtracting after the first test avoids the overflow that offset + text.size() could have.
    return offset <= bytes.size() && text.size() <= bytes.size() - offset &&
           std::memcmp(bytes.data() + offset, text.data(), text.size()) == 0;
}

}  // namespace

std::optional<ImageKind> ImageKindOfName(std::string_view path)
{
    if (EndsWithInAnyCase(path, ".iso"))
        return ImageKind::Iso;
    if (EndsWithInAnyCase(path, ".img"))
        return ImageKind::Fat;
    return std::nullopt;
}

// The primary volume descriptor is sector 16; its application id is at byte 574, 128
// characters padded with spaces.
constexpr std::size_t kPrimaryDescriptor = 16 * 2048;

static bool HoldsPrimaryDescriptor(std::span<const std::byte> start)
{
    // The literal is split because "\x01CD001" would read C and D as further hex digits.
    return HoldsAt(start, kPrimaryDescriptor, "\x01" "CD001\x01");
}

bool CarriesImageMark(std::span<const std::byte> start, ImageKind kind)
{
    if (kind == ImageKind::Iso)
        return HoldsPrimaryDescriptor(start) && HoldsAt(start, kPrimaryDescriptor + 574, kIsoApplicationId);
    // The boot sector is the first 512 bytes, ending in 55 AA; the message is in its code.
    if (start.size() < 512 || start[510] != std::byte{0x55} || start[511] != std::byte{0xAA})
        return false;
    const auto* first = reinterpret_cast<const char*>(start.data());
    return std::search(first, first + 510, kFatBootMessage.begin(), kFatBootMessage.end()) != first + 510;
}

bool HoldsIsoFileSystem(const std::string& path)
{
    const FileContent start = ReadRegularFile(path, kImageMarkBytes, FileExtent::Start);
    return start && HoldsPrimaryDescriptor(*start);
}

bool IsOwnImage(const std::string& path, ImageKind kind)
{
    const FileContent start = ReadRegularFile(path, kImageMarkBytes, FileExtent::Start);
    return start && CarriesImageMark(*start, kind);
}
