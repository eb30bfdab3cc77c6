#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "presentation/MediumSnapshot.h"
#include "tests/support/files/WorkingFolder.h"

// The language preferences of the user an input is loaded for, chosen by its first byte,
// so that the sections of a language are read as often as the plain ones: a file that
// starts with "[" is read for a German user.
inline std::vector<std::string> FuzzLanguages(const std::uint8_t* data, std::size_t size)
{
    static const std::vector<std::string> kChoices[] = {
        {}, {"de"}, {"de_AT", "de"}, {"fr", "de"}, {"de_CH", "de", "en"}, {"es_419", "es"},
    };
    return size == 0 ? std::vector<std::string>{} : kChoices[data[0] % std::size(kChoices)];
}

// A fuzz target's input as the settings file of a medium that holds nothing else, loaded
// from memory for a user of `languages` (by default those of FuzzLanguages). The medium's
// folder is made once, in memory-backed storage where there is one, and the process works
// in it for the whole run, so what the names in an input find never depends on where the
// fuzzer was started.
inline presentation::MediumSnapshot LoadFuzzMedium(const std::uint8_t* data, std::size_t size,
                                                   presentation::LoadPurpose purpose,
                                                   const std::vector<std::string>* languages = nullptr)
{
    static const WorkingFolder medium("fuzz", access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "");
    const std::vector<std::string> chosen = languages ? *languages : FuzzLanguages(data, size);
    return presentation::LoadMediumWithSettings(medium.Path().string(), std::as_bytes(std::span(data, size)), 24,
                                                purpose, chosen);
}
