#include "presentation/FormDesign.h"

#include <array>
#include <stdexcept>

namespace presentation {

namespace {

// The caption the copyright line has until the settings replace it; seen only when the
// settings stop before it is set.
constexpr std::string_view kDesignCopyright = "Copyright \u00A9 1999-2001. All rights reserved.";

constexpr ComponentDesign Button(std::string_view name, int slot, int left, int top)
{
    return {name, DesignRole::ItemButton, slot, left, top, 76, 44};
}

// The first group's captions grow with their text from the left; the second group's are
// fixed boxes under their buttons, centred.
constexpr ComponentDesign Caption(std::string_view name, int slot, int left, int top, int width,
                                  std::string_view caption)
{
    const bool groupOne = slot < kGroupOneSlots;
    return {name, DesignRole::ItemCaption, slot, left, top, width, 19, {16, true, clAqua, groupOne, !groupOne, caption}};
}

constexpr std::array kComponents = {
    ComponentDesign{"PanelBackground", DesignRole::Panel, 0, 0, 0, 600, 400},
    ComponentDesign{"ImageBackground", DesignRole::Backdrop, 0, 0, 0, 600, 400},
    Button("ImageActionOne", 0, 99, 241),
    Button("ImageActionTwo", 1, 99, 275),
    ComponentDesign{"LabelCopyright", DesignRole::Copyright, 0, 143, 164, 246, 14,
                    {11, false, clAqua, true, false, kDesignCopyright}},
    // The two colour carriers are never shown, so they keep their design boxes rather than
    // measure their captions: that would load a font only for them.
    ComponentDesign{"LabelHLColor", DesignRole::HighlightColour, 0, 176, 8, 81, 14,
                    {11, true, clWhite, false, false, "Highlight Color"}},
    Button("ImageActionThree", 2, 99, 309),
    ComponentDesign{"LabelTextColor", DesignRole::NormalColour, 0, 176, 24, 84, 14,
                    {11, true, clAqua, false, false, "LabelTextColor"}},
    ComponentDesign{"ImageButtonUp", DesignRole::ButtonUp, 0, 266, 13, 76, 44},
    ComponentDesign{"ImageButtonGlow", DesignRole::ButtonGlow, 0, 344, 13, 76, 44},
    Button("ImageActionFive", 4, 467, 327),
    Caption("LabelActionFive", 4, 480, 335, 49, "5"),
    Caption("LabelActionThree", 2, 172, 317, 97, "Action Three"),
    Caption("LabelActionTwo", 1, 172, 283, 86, "Action Two"),
    Caption("LabelActionOne", 0, 172, 249, 84, "Action One"),
    Button("ImageActionFour", 3, 467, 279),
    Caption("LabelActionFour", 3, 480, 287, 49, "4"),
    ComponentDesign{"TimerRunPause", DesignRole::RunPause},
};

}  // namespace

std::span<const ComponentDesign> FormDesign()
{
    return kComponents;
}

PictureView PictureViewOf(const ComponentDesign& image)
{
    return {image.width, image.height, image.role != DesignRole::Backdrop};
}

const ComponentDesign& DesignOf(DesignRole role, int slot)
{
    for (const ComponentDesign& component : kComponents) {
        if (component.role == role && component.slot == slot)
            return component;
    }
    throw std::invalid_argument("the window has no such component");
}

}  // namespace presentation
