#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/Files.h"
#include "tools/ElfLinkage.h"
#include "tools/Lint.h"
#include "tools/MediumPrograms.h"

namespace {

// The libraries that every GTK 3 desktop has under exactly these names. glibc's own parts
// (the loader, libpthread, libdl, librt) come with libc wherever it is; ATK and its bridge
// come with GTK 3.
constexpr std::string_view kEveryDesktopHas[] = {
    "libc.so.6", "libm.so.6", "libpthread.so.0", "libdl.so.2", "librt.so.1", "ld-linux-x86-64.so.2",
    "ld-linux-aarch64.so.1", "libgdk-3.so.0", "libgio-2.0.so.0", "libgobject-2.0.so.0", "libglib-2.0.so.0",
    "libgmodule-2.0.so.0", "libpango-1.0.so.0", "libpangocairo-1.0.so.0", "libcairo.so.2", "libpng16.so.16",
    "libatk-1.0.so.0", "libatk-bridge-2.0.so.0",
};

// A program runs on the glibc it was built against and on every later one. These are the
// oldest desktops still in use, by the glibc they have: a program needing 2.35 does not
// start on the first.
struct GlibcRelease {
    int minor;
    const char* desktops;
};
constexpr GlibcRelease kGlibcReleases[] = {
    {34, "RHEL 9 and its rebuilds"},
    {35, "Ubuntu 22.04"},
    {36, "Debian 12"},
};
constexpr int kNewestPortableGlibc = 34;

bool IsRegularFile(const std::string& name)
{
    struct stat info;
    return stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The numbers of a symbol version, GLIBCXX_3.4.29 -> 3 4 29, for comparing versions.
std::vector<int> VersionNumbers(const std::string& version)
{
    std::vector<int> numbers;
    bool inNumber = false;
    for (const char character : version.substr(std::min(version.find('_'), version.size()))) {
        if (character < '0' || character > '9') {
            inNumber = false;
            continue;
        }
        if (!inNumber)
            numbers.push_back(0);
        inNumber = true;
        numbers.back() = std::min(numbers.back() * 10 + (character - '0'), 99999);
    }
    return numbers;
}

// The minor number of a GLIBC_2.x version; none for other versions.
std::optional<int> GlibcMinor(const std::string& version)
{
    const std::vector<int> numbers = VersionNumbers(version);
    if (version.rfind("GLIBC_", 0) != 0 || numbers.size() < 2 || numbers[0] != 2)
        return std::nullopt;
    return numbers[1];
}

std::string SomeOf(const std::vector<std::string>& symbols)
{
    std::string list;
    for (std::size_t index = 0; index < symbols.size() && index < 3; ++index)
        list += (index ? ", " : "") + symbols[index];
    if (symbols.size() > 3)
        list += ", ...";
    return list;
}

// The newest version the program needs from a library: the one a desktop must have.
std::string NewestVersionFrom(const ElfLinkage& linkage, const std::string& library)
{
    std::string newest;
    for (const auto& need : linkage.versionNeeds) {
        if (need.library == library && (newest.empty() || VersionNumbers(need.version) > VersionNumbers(newest)))
            newest = need.version;
    }
    return newest;
}

std::string WhyNotEveryDesktop(const ElfLinkage& linkage, const std::string& library)
{
    if (library == "libjpeg.so.62")
        return "needs libjpeg.so.62, which Ubuntu, Linux Mint, Arch and openSUSE do not have (they ship libjpeg-turbo "
               "as libjpeg.so.8), so it does not start there: link libjpeg in (libjpeg.a; scripts/build-medium does)";
    if (library == "libjpeg.so.8")
        return "needs libjpeg.so.8, which Debian and Fedora do not have (they ship libjpeg-turbo as libjpeg.so.62), so "
               "it does not start there: link libjpeg in (scripts/build-medium does)";
    if (library == "libstdc++.so.6" || library == "libgcc_s.so.1") {
        const std::string newest = NewestVersionFrom(linkage, library);
        return "needs the desktop's C++ runtime " + library + (newest.empty() ? "" : " (" + newest + ")") +
               ", so it does not start on desktops whose runtime is older or missing: link it in with "
               "-static-libstdc++ -static-libgcc (scripts/build-medium does)";
    }
    return "needs " + library + ", which not every GTK 3 desktop has under this name, so it does not start on "
           "desktops without it";
}

void CheckGlibcVersions(const ElfLinkage& linkage, const std::string& subject, FindingList& findings)
{
    for (const auto& need : linkage.versionNeeds) {
        const auto minor = GlibcMinor(need.version);
        if (!minor || *minor <= kNewestPortableGlibc)
            continue;
        std::string desktops;
        for (const GlibcRelease& release : kGlibcReleases) {
            if (release.minor < *minor)
                desktops += (desktops.empty() ? "" : ", ") + std::string(release.desktops) + " (glibc 2." +
                            std::to_string(release.minor) + ")";
        }
        findings.Add(Severity::Error, 0, subject,
                     "needs " + need.version + (need.symbols.empty() ? "" : " (for " + SomeOf(need.symbols) + ")") +
                         ", so it does not start on desktops with an older glibc: " + desktops +
                         " and older; build it against glibc 2." + std::to_string(kNewestPortableGlibc) +
                         " or older (scripts/build-medium does)");
    }
}

void CheckProgram(const MediumProgram& program, FindingList& findings)
{
    const std::string subject = MediumProgramPath(program);
    const std::string who = std::string(program.architecture) + " desktops (" + program.desktops + ")";
    if (!IsRegularFile(subject)) {
        findings.Add(Severity::Warning, 0, subject,
                     "the medium has no menu program for " + who +
                         ", where the starter can only say that the menu cannot start (scripts/build-medium or "
                         "discmenu-check --make-medium puts it in)");
        return;
    }
    const auto bytes = ReadRegularFile(subject, kMaxMediumFileBytes);
    const auto linkage = bytes ? ReadElfLinkage(*bytes) : std::nullopt;
    if (!linkage) {
        findings.Add(Severity::Error, 0, subject,
                     "is not a program the loader of " + who + " can read, so the menu does not start there");
        return;
    }
    if (linkage->machine != program.elfMachine) {
        findings.Add(Severity::Error, 0, subject,
                     "is a program for another kind of processor (ELF machine " + std::to_string(linkage->machine) +
                         "), so the menu does not start on " + who);
        return;
    }
    for (const std::string& library : linkage->neededLibraries) {
        if (std::find(std::begin(kEveryDesktopHas), std::end(kEveryDesktopHas), library) == std::end(kEveryDesktopHas))
            findings.Add(Severity::Error, 0, subject, WhyNotEveryDesktop(*linkage, library));
    }
    CheckGlibcVersions(*linkage, subject, findings);
}

}  // namespace

void CheckPrograms(FindingList& findings)
{
    for (const MediumProgram& program : MediumPrograms())
        CheckProgram(program, findings);
    if (IsRegularFile(kMediumProgramFolder))
        findings.Add(Severity::Warning, 0, kMediumProgramFolder,
                     "a menu program where the starter no longer looks: it starts the programs in the folder "
                     "discmenu/ (discmenu-check --make-medium puts them there)");
}
