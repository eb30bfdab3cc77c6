#include "menu/Main.h"

// The keyboard adds to the mouse and changes nothing of it: Tab and the arrows move the
// highlight over the visible items in slot order, Return and space run the highlighted
// item's command as a click would, and Escape closes the menu as "exit" does.
void TFormPreinstaller::FormKeyDown(TObject*, TKey Key, TShiftState Shift)
{
    // The run pause keeps keys out as it keeps clicks out; combinations with Ctrl or Alt
    // belong to the desktop.
    if (!PanelBackground->Enabled() || Shift.control || Shift.alt)
        return;
    switch (Key) {
    case VK_TAB: MoveHighlight(Shift.shift ? -1 : +1); break;
    case VK_RIGHT:
    case VK_DOWN: MoveHighlight(+1); break;
    case VK_LEFT:
    case VK_UP: MoveHighlight(-1); break;
    case VK_RETURN:
    case VK_SPACE: RunHighlightedItem(); break;
    case VK_ESCAPE: Close(); break;
    default: break;
    }
}

int TFormPreinstaller::HighlightedSlot() const
{
    for (int s = 0; s < SlotCount; ++s) {
        if (ActiveControl() == ItemLabels[s])
            return s;
    }
    return -1;
}

void TFormPreinstaller::MoveHighlight(int step)
{
    const int slot = HighlightedSlot();
    // With nothing highlighted, forward starts at the first slot and backward at the last.
    const int from = slot >= 0 ? slot : (step > 0 ? -1 : SlotCount);
    for (int distance = 1; distance <= SlotCount; ++distance) {
        const int candidate = ((from + distance * step) % SlotCount + SlotCount) % SlotCount;
        if (ItemLabels[candidate]->Visible()) {
            HighlightItem(ItemLabels[candidate], ItemImages[candidate]);
            return;
        }
    }
}

void TFormPreinstaller::RunHighlightedItem()
{
    const int slot = HighlightedSlot();
    // A slot that a click's page change hid keeps its highlight, but there is nothing to run.
    if (slot < 0 || !ItemLabels[slot]->Visible())
        return;
    struct KeyboardCommand {
        bool& running;
        explicit KeyboardCommand(bool& flag) : running(flag) { running = true; }
        ~KeyboardCommand() { running = false; }
    } command(keyboardCommand_);
    ImageActionClick(ItemLabels[slot]);
}
