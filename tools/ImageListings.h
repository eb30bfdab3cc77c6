#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Readers of what the image tools print about an image, whose names come from the image
// and may hold any byte.

// A data file as `xorriso -backslash_codes encode_output -find / -exec report_lba` lists
// it: where its data starts, its size and its path in the namespace loaded.
struct IsoListedFile {
    std::uint64_t block = 0;
    std::uint64_t size = 0;
    std::string path;  // from "/", the bytes the image holds
};

// One line of that listing, or nullopt for other lines (the heading, further extents of a
// file, messages) and for lines it cannot read.
std::optional<IsoListedFile> ReadReportLbaLine(std::string_view line);

// An entry of a folder as `mdir -a` lists it.
struct FatListedEntry {
    std::string shortName;  // "DISCME~1", "AUTORUN.SH": the 8.3 name in the case mdir shows
    std::string longName;   // empty when the entry has none
    bool folder = false;
    std::uint64_t size = 0;
};

// The entries of one folder's listing, "." and ".." left out.
std::vector<FatListedEntry> ReadMdirListing(std::string_view listing);
