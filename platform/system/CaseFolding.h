#pragma once

#include <string>
#include <string_view>

// Names that Windows compares without regard to letter case (profile sections and keys,
// the components of a path) match here when their folded forms are equal. Valid UTF-8 is
// folded by Unicode's rules, so "ÄPFEL" matches "äpfel"; any other text (a file name in a
// legacy encoding) has only its ASCII letters folded.
std::string FoldCase(std::string_view text);
