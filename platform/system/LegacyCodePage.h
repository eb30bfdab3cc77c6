#pragma once

#include <string>
#include <string_view>


// The Windows ANSI code page in which people of a language wrote their 8-bit files, from
// a POSIX locale name such as "ru_RU.UTF-8" or "sr_RS@latin" (language, territory and
// modifier count; the locale's own character set does not). 1252 where the name gives no
// language with a code page of its own ("C", "POSIX", empty).
unsigned LegacyCodePageOfLocale(std::string_view localeName);

// The same for the user's character-type locale: LC_ALL, else LC_CTYPE, else LANG.
unsigned LegacyCodePageOfUser();

// 8-bit text in a Windows code page to UTF-8. Where that code page is not available or
// rejects a byte, the whole text is read as Windows-1252, which accepts every byte.
std::string DecodeLegacyText(std::string_view bytes, unsigned codePage);

