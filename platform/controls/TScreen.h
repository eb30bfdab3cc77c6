#pragma once

#include "platform/controls/Types.h"

// The screen-wide cursor: while it is not crDefault it replaces every control's own.
class TScreen {
public:
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);

private:
    TCursor cursor_ = crDefault;
};
