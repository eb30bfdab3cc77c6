#pragma once

#include <string>
#include <vector>

struct SheetPicture {
    std::string file;  // relative to the sheet
    std::string caption;
};

struct SheetRow {
    std::string heading;
    std::vector<SheetPicture> pictures;
};

// An HTML page showing the pictures row by row, each under its caption, each a link to
// the picture at full size. Every text is escaped.
std::string ContactSheet(const std::string& title, const std::vector<SheetRow>& rows);
