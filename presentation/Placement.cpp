#include "presentation/Placement.h"

#include <algorithm>

namespace presentation {

namespace {

// Settings may put a group anywhere, but no position a control can be seen at comes near
// this; keeping within it leaves every later sum of position and size inside 32 bits.
constexpr std::int64_t kFarthestPosition = std::int64_t{1} << 30;

}  // namespace

int GroupMemberPosition(int member, int anchor, std::int32_t position)
{
    if (position < 0)
        return member;
    const std::int64_t moved = std::int64_t{member} + (std::int64_t{position} - anchor);
    return static_cast<int>(std::clamp(moved, -kFarthestPosition, kFarthestPosition));
}

bool CopyrightMovesTo(std::int32_t position, int room, int size)
{
    return position >= 0 && room - size >= position;
}

}  // namespace presentation
