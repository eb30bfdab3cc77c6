#include "tools/ContactSheet.h"

namespace {

std::string Escaped(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

}  // namespace

std::string ContactSheet(const std::string& title, const std::vector<SheetRow>& rows)
{
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                       Escaped(title) +
                       "</title>\n<style>\nbody { font-family: sans-serif; background: #eee; }\n"
                       "figure { display: inline-block; margin: 0 12px 12px 0; }\n"
                       "img { width: 300px; height: 200px; border: 1px solid #888; }\n</style>\n</head>\n<body>\n<h1>" +
                       Escaped(title) + "</h1>\n";
    for (const SheetRow& row : rows) {
        html += "<h2>" + Escaped(row.heading) + "</h2>\n<div>\n";
        for (const SheetPicture& picture : row.pictures) {
            const std::string file = Escaped(picture.file);
            html += "<figure><a href=\"" + file + "\"><img src=\"" + file + "\" alt=\"" + Escaped(picture.caption) +
                    "\"></a><figcaption>" + Escaped(picture.caption) + "</figcaption></figure>\n";
        }
        html += "</div>\n";
    }
    return html + "</body>\n</html>\n";
}
