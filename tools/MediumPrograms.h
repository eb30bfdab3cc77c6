#pragma once

#include <cstdint>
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

// The program's name on the medium and in the folders it is made in: discmenu-x86_64.
inline std::string MediumProgramName(const MediumProgram& program)
{
    return std::string("discmenu-") + program.architecture;
}

// Its path relative to the medium's root: discmenu/discmenu-x86_64.
inline std::string MediumProgramPath(const MediumProgram& program)
{
    return std::string(kMediumProgramFolder) + "/" + MediumProgramName(program);
}
