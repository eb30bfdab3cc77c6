#pragma once

#include "platform/controls/Types.h"

class TApplication;

// The screen-wide cursor: while it is not crDefault it replaces every control's own.
class TScreen {
public:
    explicit TScreen(TApplication& application) : application_(application) {}

    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);

private:
    TApplication& application_;
    TCursor cursor_ = crDefault;
};
