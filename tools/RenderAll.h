#pragma once

#include <optional>
#include <string>

namespace presentation {
struct MediumSnapshot;
}

// Writes into `folder` (made when missing) one PNG of page 0 and of every page with items
// (page-N.png), one of each item highlighted on them (page-N-hover-S.png), and an
// index.html contact sheet of them all with the items, the lint's findings and the boxes
// of every control. Every frame comes from one menu window made from the medium, which
// shows exactly that page and, at most, that one item highlighted.
// With `liveVersion` the sheet reloads itself once a later render names another version
// in version.js, which is written last. Returns false, having said why on standard error,
// when a file can't be written.
bool RenderAll(const std::string& folder, const presentation::MediumSnapshot& medium,
               std::optional<long long> liveVersion = std::nullopt);
