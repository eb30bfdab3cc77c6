#pragma once

#include <cstdint>
#include <string>

// The menu programs a medium carries: one per kind of processor, in one folder at the
// medium's root, where the starter looks for the one of the machine it runs on.
struct MediumProgram {
    const char* architecture;  // as `uname -m` names it
    std::uint16_t elfMachine;
    const char* desktops;      // who needs it, for the people who make media
};

inline constexpr MediumProgram kMediumPrograms[] = {
    {"x86_64", 62, "PCs and laptops with Intel or AMD processors"},
    {"aarch64", 183, "Raspberry Pi OS (64-bit) and ARM laptops"},
};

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
