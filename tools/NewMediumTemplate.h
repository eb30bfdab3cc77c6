#pragma once

#include <string_view>

// The autorun.inf --new writes (tools/NewMediumTemplate.inf of the source tree, built into
// the tool), with LF line ends.
std::string_view NewMediumTemplate();
