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

// Virtual key codes of the class library, the keys the program acts on; a keypad's keys
// arrive as these too (keypad Enter as VK_RETURN).
using TKey = unsigned short;
inline constexpr TKey VK_TAB = 0x09;
inline constexpr TKey VK_RETURN = 0x0D;
inline constexpr TKey VK_ESCAPE = 0x1B;
inline constexpr TKey VK_SPACE = 0x20;
inline constexpr TKey VK_LEFT = 0x25;
inline constexpr TKey VK_UP = 0x26;
inline constexpr TKey VK_RIGHT = 0x27;
inline constexpr TKey VK_DOWN = 0x28;

// What a control is to an assistive tool such as a screen reader. A control of no role is
// not shown to it; the controls on a container of no role are shown as the container's
// parent's.
enum class TAccessibleRole { None, Frame, PushButton, Label };

using TNotifyEvent = std::function<void(TObject* sender)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;
using TKeyEvent = std::function<void(TObject* sender, TKey key, TShiftState shift)>;
