/*
 * Builds one HTML page from a Sheet: language tabs, a row of pictures for each heading, the table
 * of items and the list of findings. Small helpers each return a finished fragment, and
 * ContactSheet joins them with the style and scripts embedded. Texts from the sheet pass through
 * Escaped on their way in, while numbers are written directly. A live sheet also polls version.js,
 * whose content LiveVersionScript produces, and reloads once the version there differs from its
 * own.
 */
#include "tools/ContactSheet.h"

#include "tools/ShownCaption.h"

namespace {

// Works byte by byte in a single pass, so the ampersands it writes are not escaped again and UTF-8
// text passes unchanged. Single quotes are left alone, so attribute values must be put in double
// quotes.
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

constexpr const char* kStyle = R"css(
body { font-family: sans-serif; background: #eee; }
figure { display: inline-block; margin: 0 12px 12px 0; vertical-align: top; }
img { width: 300px; height: 200px; border: 1px solid #888; }
.frame { position: relative; width: 600px; height: 400px; }
.frame img { width: 600px; height: 400px; border: none; }
.box { display: none; position: absolute; box-sizing: border-box; border: 1px solid; }
.box span { position: absolute; left: 0; bottom: 100%; font: 9px sans-serif; color: #fff;
            background: rgba(0, 0, 0, 0.7); padding: 0 2px; white-space: nowrap; }
.box.button { border-color: #ff3030; }
.box.caption { border-color: #ffe000; }
.box.copyright { border-color: #40c0ff; }
body.overlay .box { display: block; }
table { border-collapse: collapse; margin-bottom: 12px; }
td, th { border: 1px solid #aaa; padding: 2px 6px; text-align: left; }
.error { color: #a00; }
.warning { color: #850; }
.note { color: #555; }
nav.languages a { display: inline-block; padding: 4px 12px; margin-right: 4px; border: 1px solid #888;
                  border-bottom: none; background: #ddd; color: #000; text-decoration: none; }
nav.languages a.current { background: #fff; font-weight: bold; }
)css";

// The switch is kept in the address's fragment, so a reload keeps it as it was.
constexpr const char* kOverlayScript = R"js(
const overlay = document.getElementById('overlay-switch');
function showOverlay(on) {
  document.body.classList.toggle('overlay', on);
  overlay.checked = on;
}
overlay.addEventListener('change', () => {
  history.replaceState(null, '', overlay.checked ? '#overlay' : '#');
  showOverlay(overlay.checked);
});
showOverlay(location.hash === '#overlay');
)js";

constexpr const char* kLiveScript = R"js(
function discmenuRendered(version) {
  if (version !== shownVersion)
    location.reload();
}
setInterval(() => {
  const poll = document.createElement('script');
  poll.src = 'version.js?' + Date.now();
  poll.onload = poll.onerror = () => poll.remove();
  document.head.appendChild(poll);
}, 500);
)js";

// A caption as the menu draws it: its single "&" gone, the character after it underlined.
std::string DrawnCaption(const std::string& caption)
{
    const ShownCaption shown = ShowCaption(caption);
    if (shown.underlined.empty())
        return Escaped(shown.before);
    return Escaped(shown.before) + "<u>" + Escaped(shown.underlined) + "</u>" + Escaped(shown.after);
}

// Positions are pixels of the full-size frame, 600 by 400, that the box is placed in; on a smaller
// picture they would not fit.
std::string Box(const SheetBox& box)
{
    return "<div class=\"box " + Escaped(box.kind) + "\" style=\"left:" + std::to_string(box.left) +
           "px;top:" + std::to_string(box.top) + "px;width:" + std::to_string(box.width) +
           "px;height:" + std::to_string(box.height) + "px\"><span>" + Escaped(box.label) + "</span></div>";
}

std::string Items(const std::vector<SheetItem>& items)
{
    // A row without items gets no table at all, not a bare header.
    if (items.empty())
        return {};
    std::string html = "<table class=\"items\">\n<tr><th>slot</th><th>caption</th><th>command</th><th>found</th>"
                       "<th>hint</th></tr>\n";
    for (const SheetItem& item : items)
        html += "<tr><td>" + std::to_string(item.slot) + "</td><td class=\"caption\">" + DrawnCaption(item.caption) +
                "</td><td>" + Escaped(item.command) + "</td><td>" + Escaped(item.found) + "</td><td>" +
                Escaped(item.hint) + "</td></tr>\n";
    return html + "</table>\n";
}

std::string Tabs(const std::vector<SheetTab>& tabs)
{
    if (tabs.empty())
        return {};
    std::string html = "<nav class=\"languages\">";
    for (const SheetTab& tab : tabs)
        html += "<a href=\"" + Escaped(tab.file) + "\"" + (tab.current ? " class=\"current\"" : "") + ">" +
                Escaped(tab.label) + "</a>";
    return html + "</nav>\n";
}

std::string Findings(const std::vector<SheetFinding>& findings)
{
    std::string html = "<h2>Check</h2>\n<ul class=\"findings\">\n";
    // Unlike the tables and tabs, an empty list still says something, so a check without findings
    // can be told from a missing one.
    if (findings.empty())
        html += "<li>no problems found</li>\n";
    for (const SheetFinding& finding : findings)
        html += "<li class=\"" + Escaped(finding.severity) + "\">" + Escaped(finding.text) + "</li>\n";
    return html + "</ul>\n";
}

}  // namespace

std::string ContactSheet(const Sheet& sheet)
{
    // A live sheet asks for its pictures by render, so a reload never shows a stale one.
    const std::string query = sheet.liveVersion ? "?v=" + std::to_string(*sheet.liveVersion) : "";
    // The query is added after the file name is escaped: version 7 turns "a.png" into "a.png?v=7",
    // in both the link and the picture.
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                       Escaped(sheet.title) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n" +
                       Tabs(sheet.tabs) + "<h1>" +
                       Escaped(sheet.title) + "</h1>\n<p><label><input type=\"checkbox\" id=\"overlay-switch\"> Outline the "
                       "buttons, caption boxes and the copyright line</label></p>\n";
    for (const SheetRow& row : sheet.rows) {
        html += "<h2>" + Escaped(row.heading) + "</h2>\n<div>\n";
        for (std::size_t i = 0; i < row.pictures.size(); ++i) {
            const SheetPicture& picture = row.pictures[i];
            const std::string file = Escaped(picture.file);
            html += "<figure><a href=\"" + file + query + "\">";
            const std::string image = "<img src=\"" + file + query + "\" alt=\"" + Escaped(picture.caption) + "\">";
            // Only the first picture of a row is shown at full size with the outlines over it. The
            // others are 300 by 200 thumbnails, where the pixel positions of the boxes would be
            // wrong.
            if (i == 0) {
                html += "<div class=\"frame\">" + image;
                for (const SheetBox& box : row.boxes)
                    html += Box(box);
                html += "</div>";
            } else {
                html += image;
            }
            html += "</a><figcaption>" + Escaped(picture.caption) + "</figcaption></figure>\n";
        }
        html += "</div>\n" + Items(row.items);
    }
    html += Findings(sheet.findings);
    // Placed at the end of the body because the script looks up the checkbox as soon as it runs,
    // so that element must already exist.
    html += std::string("<script>") + kOverlayScript;
    // The version is defined first, as the polling code that follows compares against it.
    if (sheet.liveVersion)
        html += "const shownVersion = " + std::to_string(*sheet.liveVersion) + ";" + kLiveScript;
    return html + "</script>\n</body>\n</html>\n";
}

// The content for version.js: a call to the function the live page defines. A page showing version
// 7 ignores a 7 and reloads on an 8, or on any other number.
std::string LiveVersionScript(long long version)
{
    return "discmenuRendered(" + std::to_string(version) + ");\n";
}
