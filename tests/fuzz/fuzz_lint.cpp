// A whole autorun.inf through discmenu-check's lint: key names, values, pictures and commands
// it names, the pages it builds.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "tests/fuzz/FuzzMedium.h"
#include "tools/Lint.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The report goes nowhere: only crashes and leaks count here.
    static const bool quiet = std::freopen("/dev/null", "w", stdout) != nullptr;
    if (!quiet)
        __builtin_trap();
    RunLint(LoadFuzzMedium(data, size, presentation::LoadPurpose::Check), true);
    return 0;
}
