#pragma once

#include <optional>
#include <string>
#include <vector>

struct SheetPicture {
    std::string file;  // relative to the sheet
    std::string caption;
};

// A control's box on a page, in window pixels, for the overlay.
struct SheetBox {
    std::string kind;  // "button", "caption" or "copyright"
    std::string label;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// An item of a page as the settings write it and as the menu finds its command.
struct SheetItem {
    int slot = 0;
    std::string caption;
    std::string command;
    std::string found;  // "found as setup/install.sh", "not found", ...
    std::string hint;
};

// One page: the frame as shown (the first picture), then the frames with an item
// highlighted, the items and the boxes of the frame as shown.
struct SheetRow {
    std::string heading;
    std::vector<SheetPicture> pictures;
    std::vector<SheetItem> items = {};
    std::vector<SheetBox> boxes = {};
};

struct SheetFinding {
    std::string severity;  // "error", "warning" or "note"
    std::string text;
};

// The sheet of one language's menu among those of the others: the base sections'
// menu, then each language's.
struct SheetTab {
    std::string label;  // "base", "de", "de_AT"
    std::string file;   // its index.html, relative to this sheet
    bool current = false;
};

struct Sheet {
    std::string title;
    std::vector<SheetTab> tabs = {};  // none for a medium without language sections
    std::vector<SheetRow> rows;
    std::vector<SheetFinding> findings = {};
    // Set for a sheet that reloads itself: the render it shows, which version.js beside
    // it names once a newer render is in place.
    std::optional<long long> liveVersion = {};
};

// An HTML page showing the pages row by row: each frame under its caption and a link to
// it at full size, the items and the lint's findings, and a switch that outlines every box
// with its coordinates. Every text is escaped. Needs no server: a live sheet polls
// version.js through a script element, which works from a file: address.
std::string ContactSheet(const Sheet& sheet);

// The content of version.js for a live sheet's render.
std::string LiveVersionScript(long long version);
