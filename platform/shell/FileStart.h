#pragma once

#include <cstddef>
#include <string>

#include "platform/system/Files.h"

// The first bytes of a file that decide how it is started: a "#!" line is at most 256
// bytes long for the kernel, and an ELF program's header and program headers lie within
// its first page. Reading more than that would only slow down a click on a huge document.
inline constexpr std::size_t FileStartSize = 4096;

// Up to `limit` bytes from the start of a regular file (already resolved path).
inline FileContent ReadFileStart(const std::string& path, std::size_t limit = FileStartSize)
{
    return ReadRegularFile(path, limit, FileExtent::Start);
}
