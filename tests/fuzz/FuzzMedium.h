#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "presentation/MediumSnapshot.h"
#include "tests/support/files/WorkingFolder.h"

// A fuzz target's input as the settings file of a medium that holds nothing else, loaded
// from memory. The medium's folder is made once, in memory-backed storage where there is
// one, and the process works in it for the whole run, so what the names in an input find
// never depends on where the fuzzer was started.
inline presentation::MediumSnapshot LoadFuzzMedium(const std::uint8_t* data, std::size_t size,
                                                   presentation::LoadPurpose purpose)
{
    static const WorkingFolder medium("fuzz", access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "");
    return presentation::LoadMediumWithSettings(medium.Path().string(),
                                                std::as_bytes(std::span(data, size)), 24, purpose);
}
