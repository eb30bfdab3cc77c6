#include "platform/system/LegacyCodePage.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <optional>

#include "platform/system/Windows1252.h"


namespace {

struct LanguageCodePage {
    std::string_view language;
    unsigned codePage;
};

// The ANSI code page Windows gives each language's locale; languages written in more
// than one script are listed by the script of their usual locale.
constexpr std::array<LanguageCodePage, 39> kLanguageCodePages = {{
    {"ru", 1251}, {"uk", 1251}, {"be", 1251}, {"bg", 1251}, {"mk", 1251}, {"sr", 1251},
    {"kk", 1251}, {"ky", 1251}, {"tt", 1251}, {"mn", 1251}, {"ba", 1251}, {"tg", 1251},
    {"pl", 1250}, {"cs", 1250}, {"sk", 1250}, {"hu", 1250}, {"sl", 1250}, {"hr", 1250},
    {"bs", 1250}, {"ro", 1250}, {"sq", 1250},
    {"el", 1253},
    {"tr", 1254}, {"az", 1254}, {"uz", 1254},
    {"he", 1255}, {"yi", 1255},
    {"ar", 1256}, {"fa", 1256}, {"ur", 1256}, {"ug", 1256},
    {"lt", 1257}, {"lv", 1257}, {"et", 1257},
    {"vi", 1258},
    {"th", 874},
    {"ja", 932},
    {"zh", 936},
    {"ko", 949},
}};

struct ScriptCodePage {
    std::string_view language;
    std::string_view modifier;
    unsigned codePage;
};

// Languages whose locales exist in a second script, named by the locale's modifier.
constexpr std::array<ScriptCodePage, 2> kScriptCodePages = {{
    {"sr", "latin", 1250},
    {"uz", "cyrillic", 1251},
}};

constexpr unsigned kWesternEuropean = 1252;

struct LocaleParts {
    std::string_view language;
    std::string_view territory;
    std::string_view modifier;
};

// language[_territory][.codeset][@modifier]
LocaleParts SplitLocaleName(std::string_view name)
{
    LocaleParts parts;
    const std::size_t at = name.find('@');
    if (at != std::string_view::npos) {
        parts.modifier = name.substr(at + 1);
        name = name.substr(0, at);
    }
    name = name.substr(0, name.find('.'));
    const std::size_t underscore = name.find('_');
    parts.language = name.substr(0, underscore);
    if (underscore != std::string_view::npos) {
        parts.territory = name.substr(underscore + 1);
    }
    return parts;
}

std::optional<unsigned> CodePageOfLanguage(std::string_view language)
{
    for (const auto& entry : kLanguageCodePages) {
        if (entry.language == language) {
            return entry.codePage;
        }
    }
    return std::nullopt;
}

class IconvHandle {
public:
    explicit IconvHandle(iconv_t handle) : handle_(handle) {}
    ~IconvHandle()
    {
        if (Valid()) {
            iconv_close(handle_);
        }
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
    bool Valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t Get() const { return handle_; }

private:
    iconv_t handle_;
};

// The whole text through iconv, or nothing when any byte is not part of the code page.
std::optional<std::string> ConvertWithIconv(std::string_view bytes, unsigned codePage)
{
    const std::string sourceName = "CP" + std::to_string(codePage);
    IconvHandle converter(iconv_open("UTF-8", sourceName.c_str()));
    if (!converter.Valid()) {
        return std::nullopt;
    }
    std::string text;
    std::array<char, 65536> chunk;
    // iconv's interface takes a non-const input pointer but never writes through it.
    char* input = const_cast<char*>(bytes.data());
    std::size_t inputLeft = bytes.size();
    // A last call with no input flushes what a stateful converter (CP1258 composes a base
    // letter with a following tone mark) still holds.
    bool flushed = false;
    while (!flushed) {
        char* output = chunk.data();
        std::size_t outputLeft = chunk.size();
        const bool flushing = inputLeft == 0;
        const std::size_t result = flushing ? iconv(converter.Get(), nullptr, nullptr, &output, &outputLeft)
                                            : iconv(converter.Get(), &input, &inputLeft, &output, &outputLeft);
        text.append(chunk.data(), chunk.size() - outputLeft);
        if (result == static_cast<std::size_t>(-1)) {
            if (errno != E2BIG) {
                return std::nullopt;
            }
            continue;
        }
        flushed = flushing;
    }
    return text;
}

}  // namespace

unsigned LegacyCodePageOfLocale(std::string_view localeName)
{
    const LocaleParts parts = SplitLocaleName(localeName);
    for (const auto& entry : kScriptCodePages) {
        if (entry.language == parts.language && entry.modifier == parts.modifier) {
            return entry.codePage;
        }
    }
    // Traditional Chinese where it is written: Taiwan, Hong Kong, Macao.
    if (parts.language == "zh" && (parts.territory == "TW" || parts.territory == "HK" || parts.territory == "MO")) {
        return 950;
    }
    return CodePageOfLanguage(parts.language).value_or(kWesternEuropean);
}

unsigned LegacyCodePageOfUser()
{
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return LegacyCodePageOfLocale(value);
        }
    }
    return kWesternEuropean;
}

std::string DecodeLegacyText(std::string_view bytes, unsigned codePage)
{
    // Windows-1252 has its own table: the system's converter rejects the five unassigned
    // bytes that Windows maps to controls.
    if (codePage != kWesternEuropean) {
        if (auto text = ConvertWithIconv(bytes, codePage)) {
            return *std::move(text);
        }
    }
    return DecodeWindows1252(bytes);
}

