#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A small 64-bit ELF file with just the tables the dynamic loader reads to link a program:
// the libraries it names and the symbol versions it imports. Made by the tests, so that a
// program of any linkage is a few hundred bytes.
struct ElfImport {
    std::string library;
    std::string version;
    std::vector<std::string> symbols;
};

struct ElfDescription {
    std::uint16_t machine = 62;  // x86-64
    std::vector<std::string> neededLibraries;
    std::vector<ElfImport> imports;
};

std::string BuildElf(const ElfDescription& description);

// The linkage of a portable menu program: only libraries every GTK 3 desktop has, and glibc
// versions every desktop of the last years has.
ElfDescription PortableLinkage(std::uint16_t machine);
