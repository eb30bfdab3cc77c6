// A whole autorun.inf through discmenu-check's lint: key names, values, pictures and commands
// it names, the pages it builds, on the headless backend.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/Lint.h"
#include "tools/MenuProbe.h"

namespace {

// The medium lives in memory-backed storage where there is one, so each input costs a write;
// the report goes nowhere, as only crashes and leaks count here.
std::string EnterMedium()
{
    std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm/discmenu-lint-XXXXXX" : "/tmp/discmenu-lint-XXXXXX";
    if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0 || !std::freopen("/dev/null", "w", stdout))
        __builtin_trap();
    return pattern;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string medium = EnterMedium();
    {
        std::ofstream settings("autorun.inf", std::ios::binary | std::ios::trunc);
        settings.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    MenuProbe probe(24);
    RunLint(probe, true);
    return 0;
}
