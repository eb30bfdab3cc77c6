#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace codecs {

// Text of the text-out records as UTF-8. Both stop at the first NUL, which writers use as
// padding; lone surrogates become U+FFFD.
std::string Utf16ToUtf8(std::span<const std::byte> bytes);
// 8-bit text is taken as Windows-1252, the code page these files were written in.
std::string AnsiToUtf8(std::span<const std::byte> bytes);

}  // namespace codecs
