#pragma once

#include <cstdint>

// The arithmetic of placing the menu's controls, as plain functions of positions and sizes
// so that the menu and the authoring tool place things by one rule.
namespace presentation {

// Where a member of an item group lands when the group moves as a block so that its anchor
// (at `anchor` now) comes to `position`. A negative position leaves the group where it is.
// The result is kept within +-2^30, so later sums of position and size stay inside 32 bits.
int GroupMemberPosition(int member, int anchor, std::int32_t position);

// Whether the copyright line, `size` long along one axis of a backdrop `room` long, moves to
// `position` on that axis: only to a position where it then lies wholly on the backdrop.
bool CopyrightMovesTo(std::int32_t position, int room, int size);

}  // namespace presentation
