#pragma once

#include <optional>

#include "menu/Main.h"
#include "platform/controls/TApplication.h"
#include "platform/headless/HeadlessBackend.h"

namespace presentation {
struct MediumSnapshot;
}

// The menu window made from a loaded medium exactly as the program makes it, on the headless
// backend, so an author sees what the menu draws without a display. One window serves every
// frame of a render, changing page and highlight.
class MenuPreview {
public:
    // Shows the medium (which outlives the preview) on a display of its colour depth.
    explicit MenuPreview(const presentation::MediumSnapshot& medium);
    ~MenuPreview();
    MenuPreview(const MenuPreview&) = delete;
    MenuPreview& operator=(const MenuPreview&) = delete;

    TFormPreinstaller& Form() { return MenuForm(application_); }
    HeadlessBackend& Backend() { return backend_; }
    TApplication& App() { return application_; }

    // Shows a page as navigation would, with nothing highlighted, then rests the pointer on
    // a slot's button (when `hoverSlot` is given) so the frame shows that item highlighted.
    void Show(int page, std::optional<int> hoverSlot);

private:
    HeadlessBackend backend_;
    TApplication application_;
};
