#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

// True when the bytes start with the ELF magic 0x7F 'E' 'L' 'F'.
bool IsElfProgram(std::span<const std::byte> fileStart);

// The dynamic loader an ELF program asks for (its PT_INTERP), read from the first bytes
// of the file only: nullopt for a static program, a big-endian one, or one whose program
// headers or loader name lie beyond those bytes or outside the data.
std::optional<std::string> ReadElfInterpreter(std::span<const std::byte> fileStart);
