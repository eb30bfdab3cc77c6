#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The menu programs a medium carries: one per kind of processor, in one folder at the
// medium's root, where the starter looks for the one of the machine it runs on.
struct MediumProgram {
    const char* architecture;  // as `uname -m` names it
    std::uint16_t elfMachine;
    const char* desktops;      // who needs it, for the people who make media
};

// One for each line of medium/architectures of the source tree, in its order.
std::span<const MediumProgram> MediumPrograms();

inline constexpr const char* kMediumProgramFolder = "discmenu";

// The program's name in the folders it is made in and kept in (build-medium/programs, the
// package's lib/discmenu): discmenu-x86_64.
inline std::string PortableProgramName(const MediumProgram& program)
{
    return std::string("discmenu-") + program.architecture;
}

// Its path relative to the medium's root: discmenu/x86_64. Both names fit 8.3, so plain
// ISO 9660 and FAT without long names keep them; those show them in upper case at most.
inline std::string MediumProgramPath(const MediumProgram& program)
{
    return std::string(kMediumProgramFolder) + "/" + program.architecture;
}

// Where earlier versions put it, discmenu/discmenu-x86_64: a name that 8.3 file systems
// cut (discmen0, DISCME~1), so that no starter can find it there.
inline std::string EarlierMediumProgramPath(const MediumProgram& program)
{
    return std::string(kMediumProgramFolder) + "/" + PortableProgramName(program);
}

// A name as the file system of a medium shows it, as it was written: in lower case, without
// the version ";1" and the "." of a name without extension that a disc's reader may keep
// (X86_64.;1 is x86_64).
std::string WrittenName(std::string shown);

// The folder of the programs and a program in it, under `root`, as the starter finds them:
// by their written names. The path is `root` (empty: the current folder, left out of the
// path) and the names the file system shows.
std::optional<std::string> FindMediumProgramFolder(const std::string& root);
std::optional<std::string> FindMediumProgram(const std::string& root, const MediumProgram& program);
