#pragma once

#include <cstddef>
#include <string>
#include <string_view>


// Every text inside discmenu is UTF-8; these are the few operations the settings reader
// needs on it.

// The length of the well-formed UTF-8 sequence that starts at `position` (1 to 4), or 0
// where none does: a stray continuation byte, a cut sequence, an overlong form, a
// surrogate or a value above U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t position);

bool IsValidUtf8(std::string_view text);

// The text with every byte that starts no well-formed sequence replaced by U+FFFD.
std::string RepairUtf8(std::string_view text);

// Appends one code point; surrogates and values above U+10FFFF become U+FFFD.
void AppendUtf8(std::string& text, char32_t codePoint);

// The first `count` characters of valid UTF-8 text (all of it when it is shorter), so a
// cut never splits a sequence.
std::string_view FirstCharacters(std::string_view text, std::size_t count);

