/*
 * Holds the cursor shared by the whole program and tells the main form, if there is one, when it
 * changes.
 */
#include "platform/controls/TScreen.h"

#include "platform/controls/TApplication.h"

void TScreen::SetCursor(TCursor cursor)
{
    if (cursor == cursor_)
        return;
    cursor_ = cursor;
    if (application_.MainForm())
        application_.MainForm()->ScreenCursorChanged();
}
