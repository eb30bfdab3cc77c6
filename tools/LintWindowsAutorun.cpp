#include "tools/Lint.h"

#include <cctype>

#include "platform/system/Files.h"
#include "tools/KnownKeys.h"
#include "tools/NameMatch.h"
#include "tools/SettingsSource.h"

namespace {

// The file an "open" line starts: a quoted name, or the whole value where it names a
// file, else its first word (what follows are the program's arguments).
std::string ProgramOf(const std::string& value)
{
    if (value.front() == '"') {
        const std::size_t end = value.find('"', 1);
        return value.substr(1, end == std::string::npos ? std::string::npos : end - 1);
    }
    if (FileExists(value))
        return value;
    return value.substr(0, value.find(' '));
}

// The file an "icon" line names: an icon index may follow a comma ("disc.exe,0").
std::string IconFileOf(const std::string& value)
{
    const std::size_t comma = value.rfind(',');
    if (comma == std::string::npos || comma + 1 == value.size())
        return value;
    for (std::size_t i = comma + 1; i < value.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(value[i])) && !(i == comma + 1 && value[i] == '-'))
            return value;
    }
    return value.substr(0, comma);
}

struct WindowsName {
    const char* key;
    std::string (*file)(const std::string& value);
    const char* role;
};

constexpr WindowsName kNames[] = {
    {"open", ProgramOf, "Windows starts nothing when the medium is inserted"},
    {"icon", IconFileOf, "Windows shows its own drive icon for the medium"},
};

}  // namespace

void CheckWindowsAutorun(const SettingsSource& settings, FindingList& findings)
{
    for (const WindowsName& name : kNames) {
        const settings::ProfileEntry* entry = settings.Entry(kWindowsAutorunSection, name.key);
        if (!entry || entry->value.empty())
            continue;
        const std::string file = name.file(entry->value);
        if (file.empty() || !FileExists(file)) {
            findings.Add(Severity::Warning, entry->line, entry->key, "there is no file " + file + ": " + name.role);
            continue;
        }
        if (const auto note = ConvertedNameNote(file))
            findings.Add(Severity::Note, entry->line, entry->key, *note);
    }
}
