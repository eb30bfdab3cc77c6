#pragma once

#include "examples/artwork/Picture.h"

namespace sampleart {

constexpr int kButtonWidth = 76;
constexpr int kButtonHeight = 44;

// The colour the menu leaves see-through when ThruButton is on: it must be the colour of
// the bottom-left pixel, exactly, and appear nowhere on the pill itself.
constexpr Rgb kColourKey{0xFF, 0x00, 0xFF};

enum class ButtonLook { Normal, Glowing };

// A rounded pill on the colour key. Its edge is drawn without antialiasing so that no pixel
// of the key is blended into the pill; inside, the pill is drawn smoothly.
Picture DrawButton(ButtonLook look);

}
