#pragma once

#include <cstdint>
#include <string>

#include "platform/system/Exception.h"

// Accepts exactly the integer forms a settings file may use: leading spaces, then an
// optional sign and decimal digits within the 32-bit range, or one of the prefixes "$",
// "x", "X", "0x", "0X" and at most 32 bits of hexadecimal digits taken as two's complement.
// Anything else raises EConvertError("'<text>' is not a valid integer value").
std::int32_t StrToInt(const std::string& text);
