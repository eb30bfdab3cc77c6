#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The current directory, without a trailing "/" except for the root itself.
std::string GetCurrentDir();

// Turns a name written in a settings file (Windows-style: "\" separators, any letter
// case, relative to the current directory) into the path of an existing entry where one
// matches: "\" becomes "/", a relative name is joined to the current directory with
// exactly one separator, and a component that does not exist with that exact case takes
// the one entry of its folder that matches it case-insensitively. Where no entry matches,
// the joined path is returned unchanged, so opening it fails in the usual way.
std::string ResolvePath(const std::string& name);

// True only when the resolved name is an existing entry that is not a directory. Never
// blocks, never throws.
bool FileExists(const std::string& name);

// Reads a whole regular file (already resolved path) of at most `limit` bytes. A missing
// or unreadable file, a directory, a FIFO, a device or a larger file gives nullopt;
// never blocks on a FIFO.
std::optional<std::vector<std::byte>> ReadRegularFile(const std::string& path, std::size_t limit);
