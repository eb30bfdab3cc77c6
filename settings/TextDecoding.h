#pragma once

#include <cstddef>
#include <span>
#include <string>

// The bytes of a settings file as UTF-8 text. A byte-order mark decides first: UTF-16
// little- or big-endian, or UTF-8 (the mark is dropped). Without one, valid UTF-8 is taken
// as such and anything else as 8-bit text in the legacy Windows code page of the user's
// locale (Windows-1252 where the locale names none, or where that code page rejects the
// bytes). Broken UTF-16 or marked UTF-8 has its bad parts replaced by U+FFFD, so the
// result is always valid UTF-8.
std::string DecodeSettingsText(std::span<const std::byte> bytes);

// The same with the legacy code page given (a Windows code page number such as 1251).
std::string DecodeSettingsText(std::span<const std::byte> bytes, unsigned legacyCodePage);
