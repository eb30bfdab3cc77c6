#include "platform/gtk/CursorCache.h"

#include <gdk/gdk.h>

namespace {

struct ShapeNames {
    const char* name;          // freedesktop cursor name, looked up in the cursor theme
    GdkCursorType fallback;    // the core cursor GDK falls back on without a theme
};

// Indexed by CursorCache::Shape.
constexpr ShapeNames kShapes[] = {
    {"default", GDK_LEFT_PTR},
    {"pointer", GDK_HAND2},
    {"progress", GDK_WATCH},
    {"wait", GDK_WATCH},
};

}  // namespace

CursorCache::~CursorCache()
{
    for (GdkCursor* cursor : cursors_) {
        if (cursor)
            g_object_unref(cursor);
    }
}

CursorCache::Shape CursorCache::ShapeOf(TCursor cursor)
{
    switch (cursor) {
    case crHandPoint: return Pointer;
    case crAppStart: return Progress;
    case crHourGlass: return Wait;
    default: return Default;
    }
}

GdkCursor* CursorCache::For(TCursor cursor)
{
    const Shape shape = ShapeOf(cursor);
    GdkCursor*& cached = cursors_[shape];
    if (!cached) {
        cached = gdk_cursor_new_from_name(display_, kShapes[shape].name);
        if (!cached)
            cached = gdk_cursor_new_for_display(display_, kShapes[shape].fallback);
    }
    return cached;
}
