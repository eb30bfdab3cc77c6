#pragma once

#include <string>
#include <string_view>


// Western European Windows text to UTF-8. Every byte has a meaning here: the five bytes
// the code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 controls of
// the same number, as Windows itself converts them, so this never fails and is the last
// resort for text no other code page accepts.
std::string DecodeWindows1252(std::string_view bytes);

