#pragma once

#include <span>
#include <string_view>

#include "platform/graphics/TPicture.h"
#include "platform/system/TColor.h"

// The menu window as it is designed, before any setting moves or fills it: every component's
// box, and the fonts and captions of its labels. The menu builds its window from this, and
// the load of a medium places and measures with it, so the two never disagree.
namespace presentation {

enum class DesignRole {
    Panel,            // the client area, grey where no backdrop covers it
    Backdrop,         // the backdrop picture, from the window's top-left corner
    ItemButton,       // an item's button picture, centred in its box
    ItemCaption,      // an item's caption
    Copyright,        // the copyright line
    HighlightColour,  // hidden: its font colour is the highlight colour
    NormalColour,     // hidden: its font colour is the normal caption colour
    ButtonUp,         // hidden: holds the normal button picture
    ButtonGlow,       // hidden: holds the highlighted button picture
    RunPause,         // the timer of the pause after a start
};

// A label's design: autosized labels take the size of their caption.
struct LabelDesign {
    int fontHeight = 0;
    bool bold = false;
    TColor fontColor = clAqua;
    bool autoSize = false;
    bool centred = false;  // else from the box's left edge
    std::string_view caption;
};

struct ComponentDesign {
    std::string_view name;
    DesignRole role;
    int slot = 0;  // the item's slot for item buttons and captions, else 0
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    LabelDesign label = {};
};

// Every component, in the order the window creates them, which is also the stacking order
// (a later one lies above an earlier one).
std::span<const ComponentDesign> FormDesign();

// The one component of a role; for item buttons and captions, the one of that slot.
const ComponentDesign& DesignOf(DesignRole role, int slot = 0);

// What of a picture an image component shows: the backdrop from the window's top-left
// corner, every button picture centred in its box.
PictureView PictureViewOf(const ComponentDesign& image);

// Slots 0 to 2 are the first group, placed by GroupOneTop and GroupOneLeft; 3 and 4 the
// second.
inline constexpr int kGroupOneSlots = 3;

}  // namespace presentation
