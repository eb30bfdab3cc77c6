#pragma once

#include <string>
#include <vector>

#include "platform/controls/Types.h"
#include "platform/system/TColor.h"

class TFormPreinstaller;

// Where the controls an author places are on the page the menu shows now, in window
// coordinates: each shown item's button and caption box, and the copyright line.
struct ControlBox {
    enum class Kind { Button, Caption, Copyright };
    Kind kind;
    int slot;  // -1 for the copyright line
    TRect box;
};

std::vector<ControlBox> ShownControlBoxes(TFormPreinstaller& form);

// "x,y w×h", as the overlays label a box.
std::string BoxCoordinates(const TRect& box);

// The colour each kind of box is outlined in.
TColor BoxColor(ControlBox::Kind kind);
