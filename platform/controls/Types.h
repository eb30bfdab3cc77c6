#pragma once

#include <algorithm>
#include <functional>

class TObject {
public:
    virtual ~TObject() = default;
};

struct TRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    TRect Intersect(const TRect& other) const
    {
        TRect result{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                     std::min(bottom, other.bottom)};
        if (result.IsEmpty())
            return {};
        return result;
    }
    TRect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    bool operator==(const TRect&) const = default;
};

// Cursor identities of the class library the menu is written against.
enum TCursor : int {
    crDefault = 0,
    crArrow = -2,
    crHourGlass = -11,
    crAppStart = -19,
    crHandPoint = -21,
};

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Mouse buttons and modifier keys held during a mouse event.
struct TShiftState {
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool left = false;
    bool right = false;
    bool middle = false;
};

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

using TNotifyEvent = std::function<void(TObject* sender)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;
