#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The two kinds of image discmenu-check makes and reads, told by the name's ending (in any
// letter case): .iso for a disc, .img for a stick.
enum class ImageKind { Iso, Fat };
std::optional<ImageKind> ImageKindOfName(std::string_view path);

// How an image tells that discmenu-check made it, so that making one again may replace
// it while any other file of the name is kept. A disc says it in the application id of
// its primary volume descriptor, the field ISO 9660 has for the program that laid out its
// content; a stick in the message of its boot sector, which FAT keeps for the words shown
// when someone tries to start a computer from it. Neither is seen on the medium.
inline constexpr std::string_view kIsoApplicationId = "DISCMENU MEDIUM, MADE BY DISCMENU-CHECK --MAKE-IMAGE";
inline constexpr std::string_view kFatBootMessage =
    "This is a discmenu medium made by discmenu-check --make-image; it does not start a computer.\r\n";

// How many bytes from an image's start the marks lie within.
inline constexpr std::size_t kImageMarkBytes = 17 * 2048;

// Whether the first bytes of a file (up to kImageMarkBytes) carry the mark of that kind.
bool CarriesImageMark(std::span<const std::byte> start, ImageKind kind);

// Whether the file at `path` holds an ISO 9660 file system: the primary volume descriptor
// where it must be, whoever made it.
bool HoldsIsoFileSystem(const std::string& path);

// Whether the file at `path` is an image of that kind discmenu-check made.
bool IsOwnImage(const std::string& path, ImageKind kind);
