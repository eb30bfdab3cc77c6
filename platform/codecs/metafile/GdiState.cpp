/*
 * Copies a selected object into the state's pen, brush or font, according to the type the variant
 * holds. Being a copy, it stays in force after its table slot is emptied.
 */
#include "platform/codecs/metafile/GdiState.h"

#include <type_traits>

namespace codecs {

void GdiState::Select(const GdiObject& object)
{
    std::visit(
        [this](const auto& selected) {
            using Kind = std::decay_t<decltype(selected)>;
            if constexpr (std::is_same_v<Kind, Pen>)
                pen = selected;
            else if constexpr (std::is_same_v<Kind, Brush>)
                brush = selected;
            else if constexpr (std::is_same_v<Kind, Font>)
                font = selected;
        },
        object);
}

}  // namespace codecs
