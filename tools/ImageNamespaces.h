#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/ImageMarks.h"

// The ways a desktop may see the names of an image: a disc's Rock Ridge names (Linux),
// its Joliet names (Windows, and Linux when the disc has no Rock Ridge), its plain ISO
// 9660 names (where it has neither: upper case, 8.3 at level 1, shown in lower case by
// Linux); a stick's FAT long names, and the 8.3 short names beneath them, which a
// system reads that ignores the long ones.
enum class Namespace { RockRidge, Joliet, PlainIso, FatLong, FatShort };
const char* NamespaceName(Namespace space);

// One namespace of an image, its files copied into a folder of its own under those names.
struct ImageView {
    Namespace space = Namespace::PlainIso;
    std::filesystem::path folder;
    // Each file's path in this namespace, by its path in the first view of the image.
    std::map<std::string, std::string> namesByReference;
};

struct ExtractedImage {
    std::vector<ImageView> views;  // the first is the one whose names the others are compared with
    std::vector<Namespace> absent;  // namespaces the image does not have (a stick without long names)
    std::vector<std::string> limits;  // what was left out of a large or odd image, for a person
    std::optional<std::string> error;
};

// Copies every namespace of the image at `image` into folders under `work` (which must be
// empty and private). A hostile image cannot fill the disk: at most kMaxImageFiles files a
// namespace are copied, each whole up to kMaxWholeFileBytes while the total stays under
// kMaxCopiedBytes, and only the first kFileHeadBytes of the others, which keep their size
// as holes.
ExtractedImage ExtractImage(const std::string& image, ImageKind kind, const std::filesystem::path& work);

inline constexpr std::size_t kMaxImageFiles = 10000;
inline constexpr std::uint64_t kMaxWholeFileBytes = std::uint64_t{64} << 20;
inline constexpr std::uint64_t kMaxCopiedBytes = std::uint64_t{512} << 20;
inline constexpr std::uint64_t kFileHeadBytes = 64 * 1024;
