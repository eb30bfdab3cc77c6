#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// What a program asks of the system it runs on, as the dynamic loader sees it: the
// libraries it names and the symbol versions it needs from them.
struct ElfLinkage {
    // One version a program needs from a library (GLIBC_2.35 of libc.so.6), with the
    // symbols it imports under it.
    struct VersionNeed {
        std::string library;
        std::string version;
        std::vector<std::string> symbols;
    };

    std::uint16_t machine = 0;  // e_machine: 62 for x86-64, 183 for AArch64
    std::vector<std::string> neededLibraries;
    std::vector<VersionNeed> versionNeeds;
};

// Reads the linkage of a 64-bit little-endian ELF file (every program for x86_64 and
// aarch64) from its section headers, which stripping keeps. None when the bytes are no such
// file or its tables do not lie within it.
std::optional<ElfLinkage> ReadElfLinkage(std::span<const std::byte> file);
