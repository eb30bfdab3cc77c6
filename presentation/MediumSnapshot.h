#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/TPicture.h"
#include "platform/graphics/TextLayout.h"
#include "platform/shell/CommandPlan.h"
#include "platform/system/Files.h"
#include "presentation/FormDesign.h"
#include "settings/MenuSettings.h"
#include "settings/ProfileFile.h"
#include "settings/SettingsReader.h"

namespace presentation {

// Who a load is for. The menu needs only what it shows (it plans a command when it is
// clicked, and a disc's drive seeks for every file opened); the authoring tool wants
// everything the file names, whatever the display.
enum class LoadPurpose { Menu, Check };

// One picture key of the settings, as the menu loads it.
struct ArtworkLoad {
    const settings::SettingKey* setting = nullptr;  // its row of the schema
    std::string name;                               // as the settings write it
    std::string path;                               // resolved on the medium
    bool shown = false;  // read on this display, so the menu loads it into its box
    std::unique_ptr<TPicture> picture;  // null when it did not load
    std::string reason;                 // why not, for a person; empty when it loaded
    bool exists = false;                // the name found an entry that is not a folder
};

// An item whose Caption the menu reads, and what clicking it would start.
struct ItemLoad {
    int slot = 0;
    int page = 0;
    std::optional<CommandPlan> plan;  // for a command the "open" action gets, on a check
};

// Where the show sequence puts the controls an author places, in window coordinates.
struct Point {
    int left = 0;
    int top = 0;
};
struct Placement {
    std::array<Point, SlotCount> buttons{};
    std::array<Point, SlotCount> captions{};
    // The copyright line's size with its final text, and where it moves, axis by axis; an
    // axis it does not move on keeps the design position.
    render::TextSize copyrightSize;
    std::optional<int> copyrightLeft;
    std::optional<int> copyrightTop;
};

// Everything a medium means to the menu, read once: no window, no display, nothing global.
// The menu applies it step by step; the authoring tool reports and draws from it.
struct MediumSnapshot {
    MediumSnapshot() = default;
    MediumSnapshot(MediumSnapshot&&) = default;
    MediumSnapshot& operator=(MediumSnapshot&&) = default;
    // The reads point into the profile, which a copy would not carry along.
    MediumSnapshot(const MediumSnapshot&) = delete;
    MediumSnapshot& operator=(const MediumSnapshot&) = delete;

    std::string folder;
    int colorDepth = 24;

    // The settings file: where it is looked for (AUTORUN.INF as well as autorun.inf), its
    // name as the folder writes it when there is one, and why it gave no text if it did
    // not. A file without text reads as an empty profile, as the menu reads it.
    std::string settingsPath;
    std::optional<std::string> settingsFileName;
    FileProblem settingsProblem = FileProblem::None;
    settings::ProfileFile profile;
    // The suffix of the language sections read over the base sections ("de_AT", "de"), or
    // nothing when the base sections are read alone.
    std::optional<std::string> language;
    MenuSettings values;
    settings::SettingsReading reading;  // its failure is the integer that stopped it

    std::vector<ArtworkLoad> artwork;  // in the order of the schema
    std::vector<ItemLoad> items;       // page by page, slots in order
    Placement placement;

    // Every path read or looked for, so that a change to any of them can change what the
    // medium means: the settings file, the pictures, and the folders looked into for them.
    std::vector<std::string> pathsLookedFor;

    // The picture the menu loads into the box of a file setting, or null.
    const TPicture* PictureFor(std::string MenuSettings::*file) const;
    // The load of a picture key ("Backdrop"), or null when the file names none.
    const ArtworkLoad* ArtworkOf(std::string_view key) const;
    // The settings file's problem in words to follow its name ("is a folder, not a file"),
    // or nullopt when it was read.
    std::optional<std::string> SettingsProblemText() const;
};

// Reads the medium in `folder` for a display of `colorDepth` bits per pixel, for a user
// whose language preferences are `languages`, best first (settings::LanguagePreferences):
// the first the file has sections for is read over the base sections; none, the base
// sections alone.
MediumSnapshot LoadMedium(const std::string& folder, int colorDepth, LoadPurpose purpose,
                          std::span<const std::string> languages = {});
// The same with the settings file's bytes given instead of read, for fuzzers and tests.
MediumSnapshot LoadMediumWithSettings(const std::string& folder, std::span<const std::byte> settingsFile,
                                      int colorDepth, LoadPurpose purpose,
                                      std::span<const std::string> languages = {});

// Whether loads for displays of these two depths read the same keys: only the choice of
// backdrop depends on the depth, so a load made before the display is open stands when the
// display's depth makes the same choice.
bool LoadsAlikeOnDepths(int colorDepth, int otherDepth);

// A label's font as the window designs it.
TFont DesignFont(const LabelDesign& label);

}  // namespace presentation
