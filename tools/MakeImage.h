#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace presentation {
struct MediumSnapshot;
}

// The medium's files in the order the menu reads them when it starts from a disc: the
// starter, the programs, the settings file, then the pictures of the first frame in the
// order it opens them. Paths relative to the medium's root; only files that are there.
std::vector<std::string> ReadOrder(const presentation::MediumSnapshot& medium);

// A path the load read or looked for, relative to the medium's `root` (a relative one is
// taken as it is); nothing for one outside the root.
std::optional<std::filesystem::path> PathOnMedium(const std::filesystem::path& path, const std::filesystem::path& root);

// Makes an image of the medium in `folder`: a disc (ISO 9660 with Rock Ridge and Joliet,
// its files in read order) when `output` ends in .iso, a stick (FAT) when it ends in .img,
// each named from the menu's title. A file of that name that is no image discmenu-check
// made is kept. Says what it wrote, how big, in what time. Returns the exit status: 0 when
// the image is written, 1 when not (and nothing is left under its name), 2 for a name of
// another kind.
int MakeImage(const std::string& output, const std::string& folder);
