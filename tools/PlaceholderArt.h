#pragma once

#include <cstdint>
#include <string>

// Pictures of the sizes the menu shows, for a new medium to start from: plain shapes that
// say what goes where, each a 24-bit Windows bitmap file's bytes.
namespace placeholder {

// A 600 x 400 backdrop: a dark ground, lighter where the two item groups and the
// copyright line sit. `lowColour` gives the variant for displays of 1 to 7 bits per pixel,
// in pure colours only.
std::string Backdrop(bool lowColour);

// A 76 x 44 button, a rounded bar on magenta (FF00FF), the colour its bottom-left pixel
// gives ThruButton to see through; `glowing` for the one under the pointer.
std::string Button(bool glowing);

}  // namespace placeholder
