// Settings files come from the medium: any bytes at all. Decodes them in each legacy code
// page and parses them, then checks what every read must hold.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "settings/MenuLanguage.h"
#include "settings/ProfileFile.h"
#include "settings/SettingsReader.h"
#include "settings/TextDecoding.h"
#include "platform/system/Utf8.h"

namespace {

constexpr std::array<unsigned, 10> kCodePages = {1252, 1250, 1251, 1253, 1255, 1258, 874, 932, 936, 950};

void Check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

void CheckRead(const settings::ProfileFile& profile, std::string_view section, std::string_view key)
{
    const std::string value = profile.Read(section, key);
    Check(IsValidUtf8(value));
    Check(FirstCharacters(value, settings::kValueCharacters).size() == value.size());
}

// The reading for a user of a language, chosen by the input's first byte among those the
// file has sections for: every value read is one the file gives, in the language's sections
// or the plain ones.
void CheckLanguageReading(const settings::ProfileFile& profile, const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string> languages = settings::LanguagesOf(profile);
    for (const std::string& language : languages)
        Check(settings::IsLanguageCode(language));
    const std::string language = languages.empty() || size == 0 ? std::string() : languages[data[0] % languages.size()];
    Check(settings::ChooseLanguage(profile, std::span(&language, language.empty() ? 0 : 1)).value_or("") == language);
    MenuSettings values;
    const settings::SettingsReading reading =
        settings::ReadSettings(settings::LanguageSections(profile, language), 24, values);
    for (const settings::SettingRead& read : reading.reads) {
        Check(!read.value.empty() && IsValidUtf8(read.value));
        Check(read.value == settings::ProfileFile::Delivered(*read.entry));
    }

    // The input as the locale variables too: whatever they hold, only language codes come out.
    const std::string_view variable(reinterpret_cast<const char*>(data), size);
    for (const std::string& preference : settings::LanguagePreferences({variable, {}, {}, variable}))
        Check(settings::IsLanguageCode(preference));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto bytes = std::as_bytes(std::span(data, size));
    const unsigned codePage = kCodePages[size == 0 ? 0 : data[size - 1] % kCodePages.size()];
    const std::string text = DecodeSettingsText(bytes, codePage);
    Check(IsValidUtf8(text));

    const auto profile = settings::ProfileFile::ParseText(text);
    for (const auto& section : profile.Sections()) {
        for (const auto& entry : section.entries) {
            CheckRead(profile, section.name, entry.key);
        }
    }
    // The first key of the first section is always the one a read of its name finds.
    const auto& sections = profile.Sections();
    if (!sections.empty() && !sections.front().entries.empty()) {
        const auto& first = sections.front().entries.front();
        Check(profile.Read(sections.front().name, first.key) ==
              FirstCharacters(first.value, settings::kValueCharacters));
    }
    CheckRead(profile, "ZVK-Layout", "RunDelay");
    CheckRead(profile, "ZVK-Menu", "Item[0][0].Caption");
    CheckLanguageReading(profile, data, size);

    // The path every settings file takes, in the fuzzer's own locale.
    CheckRead(settings::ProfileFile::Parse(bytes), "ZVK-Product", "Title");
    return 0;
}
