#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/support/files/WorkingFolder.h"

// The medium a fuzz target's inputs are written to as its autorun.inf. It lives in
// memory-backed storage where there is one, so each input costs a write, and the process
// works in it for the whole run.
inline void WriteFuzzSettings(const std::uint8_t* data, std::size_t size)
{
    static const WorkingFolder medium("fuzz", access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "");
    medium.Write("autorun.inf", std::string_view(reinterpret_cast<const char*>(data), size));
}
