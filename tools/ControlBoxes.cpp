/*
 * Gathers the window boxes of the controls the form shows now, and gives the coordinate text and
 * the outline colour that go with a box.
 */
#include "tools/ControlBoxes.h"

#include "menu/Main.h"

std::vector<ControlBox> ShownControlBoxes(TFormPreinstaller& form)
{
    std::vector<ControlBox> boxes;
    for (int slot = 0; slot < SlotCount; ++slot) {
        // The label decides for the whole item: when it is hidden, the button's box is left out
        // too.
        if (!form.ItemLabels[slot]->Visible())
            continue;
        boxes.push_back({ControlBox::Kind::Button, slot, form.ItemImages[slot]->WindowRect()});
        boxes.push_back({ControlBox::Kind::Caption, slot, form.ItemLabels[slot]->WindowRect()});
    }
    if (form.LabelCopyright->Visible() && !form.LabelCopyright->Caption().empty())
        boxes.push_back({ControlBox::Kind::Copyright, -1, form.LabelCopyright->WindowRect()});
    return boxes;
}

std::string BoxCoordinates(const TRect& box)
{
    // A box at 10,20 that is 300 wide and 40 high reads "10,20 300×40".
    return std::to_string(box.left) + "," + std::to_string(box.top) + " " + std::to_string(box.Width()) + "\u00D7" +
           std::to_string(box.Height());
}

TColor BoxColor(ControlBox::Kind kind)
{
    // 0x00BBGGRR: red buttons, yellow captions, light blue copyright line.
    switch (kind) {
    case ControlBox::Kind::Button:
        return 0x003030FF;
    case ControlBox::Kind::Caption:
        return 0x0000E0FF;
    case ControlBox::Kind::Copyright:
        return 0x00FFC040;
    }
    return clWhite;
}
