#pragma once

#include <string>

#include "platform/system/TColor.h"

// A colour setting as the menu has always read it: "0x" put in front of the value and the
// result read as an unsigned hexadecimal number. So only a leading run of hexadecimal
// digits counts, a value that starts with anything else (its own "0x", a sign, a blank,
// "#") is 0, and a number above FFFFFFFF is 0xFFFFFFFF. Never fails.
TColor ColorFromSetting(const std::string& value);
