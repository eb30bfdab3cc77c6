#pragma once

#include <array>

#include "platform/controls/Types.h"

typedef struct _GdkCursor GdkCursor;
typedef struct _GdkDisplay GdkDisplay;

// The desktop's cursor for each cursor identity of the class library, made once.
class CursorCache {
public:
    explicit CursorCache(GdkDisplay* display) : display_(display) {}
    ~CursorCache();
    CursorCache(const CursorCache&) = delete;
    CursorCache& operator=(const CursorCache&) = delete;

    // Owned by the cache.
    GdkCursor* For(TCursor cursor);

private:
    enum Shape { Default, Pointer, Progress, Wait, ShapeCount };
    static Shape ShapeOf(TCursor cursor);

    GdkDisplay* display_;
    std::array<GdkCursor*, ShapeCount> cursors_{};
};
