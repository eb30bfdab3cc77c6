#pragma once

#include <memory>
#include <optional>
#include <string>

#include "menu/Main.h"
#include "platform/controls/TApplication.h"
#include "platform/headless/HeadlessBackend.h"

// The menu started on a medium folder exactly as the program starts it, but headless, so
// an author sees what the menu would read and draw without a display.
class MenuProbe {
public:
    // Starts the menu in the current directory on a display of `colorDepth` bits per pixel.
    explicit MenuProbe(int colorDepth);
    ~MenuProbe();

    TFormPreinstaller& Form() { return *FormPreinstaller; }
    HeadlessBackend& Backend() { return backend_; }
    TApplication& App() { return application_; }

    // Shows a page as navigation would, then rests the pointer on a slot's button (when
    // `hoverSlot` is given) so the frame shows that item highlighted.
    void Preview(int page, std::optional<int> hoverSlot);


private:
    HeadlessBackend backend_;
    TApplication application_;
};
