#include "tools/ImageLabels.h"

#include <glib.h>

#include <algorithm>
#include <cstring>

namespace {

// The text in ASCII: accented letters without their accents, "ß" as "ss", what has no
// ASCII form as a question mark (which no label keeps).
std::string Ascii(std::string_view text)
{
    const std::string copy(text);
    if (!g_utf8_validate(copy.c_str(), static_cast<gssize>(copy.size()), nullptr)) {
        std::string ascii;
        for (const char character : copy)
            ascii += static_cast<unsigned char>(character) < 0x80 ? character : '?';
        return ascii;
    }
    gchar* converted = g_str_to_ascii(copy.c_str(), "C");
    std::string ascii(converted ? converted : "");
    g_free(converted);
    return ascii;
}

// Upper case, every character the name may not hold as `separator`, no separator twice
// nor at the ends, cut at the last separator within `limit` when there is one.
std::string NameFrom(std::string_view text, std::size_t limit, char separator, const char* allowedMarks,
                     bool atWord = true)
{
    std::string name;
    for (char character : Ascii(text)) {
        character = g_ascii_toupper(character);
        const bool allowed = g_ascii_isalnum(character) || (character != '\0' && std::strchr(allowedMarks, character));
        if (allowed)
            name += character;
        else if (!name.empty() && name.back() != separator)
            name += separator;
    }
    while (!name.empty() && name.back() == separator)
        name.pop_back();
    // Marks alone name nothing.
    if (std::none_of(name.begin(), name.end(), [](char c) { return g_ascii_isalnum(c); }))
        return "";
    if (name.size() > limit) {
        const std::size_t cut = name.rfind(separator, limit);
        name.resize(atWord && cut != std::string::npos && cut > 0 ? cut : limit);
        while (!name.empty() && name.back() == separator)
            name.pop_back();
    }
    return name;
}

std::string NameOrFallback(std::string_view title, std::string_view fallback, std::size_t limit, char separator,
                           const char* allowedMarks)
{
    for (const std::string_view source : {title, fallback, std::string_view("discmenu")}) {
        std::string name = NameFrom(source, limit, separator, allowedMarks);
        if (!name.empty())
            return name;
    }
    return "DISCMENU";
}

}  // namespace

std::string IsoVolumeId(std::string_view title, std::string_view fallback)
{
    return NameOrFallback(title, fallback, 32, '_', "");
}

std::string FatLabel(std::string_view title, std::string_view fallback, const std::set<std::string>& rootNames)
{
    constexpr const char* kMarks = "!#$%&'()-@^_`{}~";
    const auto taken = [&](const std::string& label) {
        std::string base = label.substr(0, 8);
        while (!base.empty() && base.back() == ' ')
            base.pop_back();
        return rootNames.count(base) > 0;
    };
    const std::string label = NameOrFallback(title, fallback, 11, ' ', kMarks);
    if (!taken(label))
        return label;
    const std::string cut = NameFrom(title, 11, ' ', kMarks, false);
    if (!cut.empty() && !taken(cut))
        return cut;
    // A title that starts with the name of a folder ("discmenu Sample Disc") is still
    // told by its later words.
    const std::string whole = NameFrom(title, std::string::npos, ' ', kMarks);
    for (std::size_t blank = whole.find(' '); blank != std::string::npos; blank = whole.find(' ', blank + 1)) {
        const std::string later = NameFrom(std::string_view(whole).substr(blank + 1), 11, ' ', kMarks);
        if (!later.empty() && !taken(later))
            return later;
    }
    return label.substr(0, 6) + "~1";
}
