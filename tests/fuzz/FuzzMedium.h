#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

// The medium a fuzz target's inputs are written to as its autorun.inf. It lives in
// memory-backed storage where there is one, so each input costs a write, and the process
// works in it for the whole run.
inline void WriteFuzzSettings(const std::uint8_t* data, std::size_t size)
{
    static const bool entered = [] {
        std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm/discmenu-fuzz-XXXXXX" : "/tmp/discmenu-fuzz-XXXXXX";
        return mkdtemp(pattern.data()) && chdir(pattern.c_str()) == 0;
    }();
    if (!entered)
        __builtin_trap();
    std::ofstream settings("autorun.inf", std::ios::binary | std::ios::trunc);
    settings.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
