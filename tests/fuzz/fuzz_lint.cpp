// A whole autorun.inf through discmenu-check's lint: key names, values, pictures and commands
// it names, the pages it builds, in the menu of each language it has sections for.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "settings/MenuLanguage.h"
#include "tests/fuzz/FuzzMedium.h"
#include "tools/Lint.h"

namespace {

// More languages only repeat the same reading; a few keep the inputs fast.
constexpr std::size_t kMostLanguages = 3;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The report goes nowhere: only crashes and leaks count here.
    static const bool quiet = std::freopen("/dev/null", "w", stdout) != nullptr;
    if (!quiet)
        __builtin_trap();
    const std::vector<std::string> none;
    std::vector<presentation::MediumSnapshot> media;
    media.push_back(LoadFuzzMedium(data, size, presentation::LoadPurpose::Check, &none));
    const std::vector<std::string> languages = settings::LanguagesOf(media.front().profile);
    for (std::size_t i = 0; i < languages.size() && i < kMostLanguages; ++i) {
        const std::vector<std::string> preference{languages[i]};
        media.push_back(LoadFuzzMedium(data, size, presentation::LoadPurpose::Check, &preference));
        if (media.back().language != languages[i])
            __builtin_trap();
    }
    RunLint(media, true);
    return 0;
}
