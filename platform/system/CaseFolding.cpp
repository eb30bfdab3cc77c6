#include "platform/system/CaseFolding.h"

#include <glib.h>

#include <algorithm>
#include <memory>

namespace {

char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::string FoldCase(std::string_view text)
{
    // Almost every name in a settings file or on a disc is ASCII; folding it here keeps a
    // profile of a million keys from paying for a Unicode table look-up per character.
    // g_utf8_validate refuses embedded NULs, which is right: no name can hold one.
    if (IsAscii(text) || !g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
        std::string folded(text);
        std::transform(folded.begin(), folded.end(), folded.begin(), FoldAscii);
        return folded;
    }
    std::unique_ptr<gchar, decltype(&g_free)> folded(
        g_utf8_casefold(text.data(), static_cast<gssize>(text.size())), &g_free);
    return std::string(folded.get());
}
