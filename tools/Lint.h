#pragma once

#include <span>

#include "tools/Finding.h"

class SettingsSource;
namespace presentation {
struct MediumSnapshot;
}

// The checks of the lint, each over a loaded medium as the menu reads it. Each adds its
// findings to the list.

// Sections and keys the menu never reads, repeated ones, values cut at 63 characters.
void CheckFileStructure(const SettingsSource& settings, FindingList& findings);
// Integers that stop the settings, colours that read other than written, RunDelay, and a
// copyright position that is dropped (at the copyright line's real size).
void CheckValues(const SettingsSource& settings, FindingList& findings);
// The backdrops and button pictures: missing, of a kind never loaded, misnamed, damaged,
// larger or smaller than where they are shown.
void CheckPictures(const SettingsSource& settings, FindingList& findings);
// What the Windows [autorun] section names: the program to start and the icon.
void CheckWindowsAutorun(const SettingsSource& settings, FindingList& findings);
// Captions cut off by their box or by the window, measured as the menu lays them out, and
// captions and the copyright line whose single "&" the menu turns into an underline.
void CheckCaptions(const SettingsSource& settings, FindingList& findings);
// Captions that the window draws under another button or caption, and captions whose
// colour the eye can't tell from the pictures behind them.
void CheckLegibility(const SettingsSource& settings, FindingList& findings);
// Item commands the "open" action could not start, with what was most likely meant:
// arguments written after the name, a drive letter, a leading "\", a near name.
void CheckCommands(const SettingsSource& settings, FindingList& findings);
// Pages nobody reaches, dead ends, navigation that does nothing.
void CheckNavigation(const SettingsSource& settings, FindingList& findings);
// Whether the folder carries what makes a desktop start the menu.
void CheckStarter(FindingList& findings);
// The menu programs of the folder: one for each kind of processor, each needing only what
// every GTK 3 desktop of the last years has.
void CheckPrograms(FindingList& findings);

// Every finding of every check on the medium (whose folder is the current directory),
// errors first, then warnings,
// then notes, each by line; and the name of the settings file they are about.
struct LintReport {
    std::string fileName;
    std::vector<Finding> findings;
};
LintReport CollectFindings(const presentation::MediumSnapshot& medium);
// The same over the loads of one medium for each of its languages (LoadEveryLanguage),
// the base first: a finding that a language's menu repeats is reported once, one only
// that menu has says so, and one about a line of a language section names the section.
LintReport CollectFindings(std::span<const presentation::MediumSnapshot> media);

// "error", "warning" or "note".
const char* SeverityName(Severity severity);

// "1 error, 2 warnings; 3 notes": the report's last line, after the file's name.
std::string LintSummary(const std::vector<Finding>& findings, bool showNotes);
// The exit status of a report: 2 when there are errors, 1 when there are warnings only, else 0.
int LintStatus(const std::vector<Finding>& findings);

// Runs every check on the medium and prints the report: errors, then warnings,
// then (when `showNotes`) notes, then a summary line. Returns the exit status: 2 when there
// are errors, 1 when there are warnings only, else 0.
int RunLint(std::span<const presentation::MediumSnapshot> media, bool showNotes);
