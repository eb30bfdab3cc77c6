#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/ContactSheet.h"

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
// `tabs` link the sheet with those of the medium's other languages.
bool RenderAll(const std::string& folder, const presentation::MediumSnapshot& medium,
               std::optional<long long> liveVersion = std::nullopt, const std::vector<SheetTab>& tabs = {});

// Renders the loads of one medium for each of its languages (LoadEveryLanguage): the base
// sections' menu into `folder` as RenderAll does, each language's into a folder of its
// name inside it ("de", "de_AT"), each sheet with tabs leading to the others.
bool RenderEveryLanguage(const std::string& folder, std::span<const presentation::MediumSnapshot> media,
                         std::optional<long long> liveVersion = std::nullopt);
