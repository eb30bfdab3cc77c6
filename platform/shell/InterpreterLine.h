#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

// The "#!" line of a script, split as the Linux kernel splits it: the interpreter is the
// first word after "#!", and everything after it up to the end of the line, with the
// blanks around it taken off, is one single argument (possibly containing blanks).
struct InterpreterLine {
    std::string interpreter;
    std::optional<std::string> argument;
};

// The kernel reads no more than this of a "#!" line.
inline constexpr std::size_t InterpreterLineLimit = 256;

// True when the file starts with "#!".
bool StartsWithInterpreterLine(std::span<const std::byte> fileStart);

// The interpreter line of a file that starts with "#!", or nullopt where the kernel would
// refuse it too: no interpreter named, or a line whose interpreter name runs past the
// first 256 bytes. Past that limit the argument is cut, as the kernel cuts it.
std::optional<InterpreterLine> ParseInterpreterLine(std::span<const std::byte> fileStart);
