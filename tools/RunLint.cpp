/*
 * Runs the checks over a medium's loads and turns what they find into a sorted report, a printed
 * list and an exit status. Each load is checked by itself; the first serves as the base, and
 * findings from the others are added only where the base does not have them already. Those
 * additions are then labelled with the language section or the languages they concern. Sorting the
 * merged report comes last, because the labelling relies on positions in the list.
 */
#include "tools/Lint.h"

#include <algorithm>
#include <cstdio>

#include "settings/MenuLanguage.h"
#include "tools/MediumLanguages.h"
#include "tools/SettingsSource.h"

namespace {

std::size_t CountOf(const std::vector<Finding>& findings, Severity severity)
{
    return static_cast<std::size_t>(
        std::count_if(findings.begin(), findings.end(), [&](const Finding& finding) { return finding.severity == severity; }));
}

// Notes don't count as problems: with notes alone the text still begins "no problems found", and
// their number follows after a semicolon. Hidden notes are counted too, with a hint at the option
// that lists them.
std::string Summary(const std::vector<Finding>& findings, bool showNotes)
{
    const std::size_t errors = CountOf(findings, Severity::Error);
    const std::size_t warnings = CountOf(findings, Severity::Warning);
    const std::size_t notes = CountOf(findings, Severity::Note);
    std::string summary = errors + warnings == 0 ? std::string("no problems found")
                                                 : Counted(errors, "error", "errors") + ", " +
                                                       Counted(warnings, "warning", "warnings");
    if (notes > 0)
        summary += (errors + warnings == 0 ? "; " : ", ") + Counted(notes, "note", "notes") +
                   (showNotes ? "" : " (--notes lists them)");
    return summary;
}

// All four fields must agree, so two different messages about the same line stay separate
// findings.
bool SameFinding(const Finding& a, const Finding& b)
{
    return a.severity == b.severity && a.line == b.line && a.subject == b.subject && a.message == b.message;
}

// Groups by severity in the order of the enumerators, then by line. The sort is stable, so
// findings of equal severity and line stay in the order they were added.
void SortFindings(std::vector<Finding>& findings)
{
    std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
        return a.severity != b.severity ? a.severity < b.severity : a.line < b.line;
    });
}

// The language section a line of the file stands in, or null: a section runs from its
// header to the next one.
const settings::ProfileSection* LanguageSectionAt(const settings::ProfileFile& profile, int line)
{
    const settings::ProfileSection* at = nullptr;
    for (const settings::ProfileSection& section : profile.Sections()) {
        if (section.line > line)
            break;
        at = &section;
    }
    return at && line > 0 && settings::SplitLanguageSection(at->name) ? at : nullptr;
}

// The findings of one load; the starter and the programs, which no language changes, only
// when `withStarter`.
LintReport MediumFindings(const presentation::MediumSnapshot& medium, bool withStarter)
{
    // A missing or unreadable file is reported as an error, but the checks still run on what the
    // load holds.
    const SettingsSource settings(medium);
    FindingList list;
    if (!settings.FileName())
        list.Add(Severity::Error, 0, "autorun.inf", "the folder has no autorun.inf: the menu comes up empty");
    else if (const auto problem = medium.SettingsProblemText())
        list.Add(Severity::Error, 0, *settings.FileName(),
                 "it " + *problem + ": the menu reads no settings from it and comes up empty");
    CheckFileStructure(settings, list);
    CheckWindowsAutorun(settings, list);
    CheckValues(settings, list);
    // A failing integer ends the start-up before the artwork and the menu table: what
    // they would have shown is no finding yet.
    if (!settings.Reading().failure) {
        CheckPictures(settings, list);
        CheckCaptions(settings, list);
        CheckLegibility(settings, list);
        CheckCommands(settings, list);
        // Navigation is checked only when a file was there and gave its text; otherwise the empty
        // menu has already been reported.
        if (settings.FileName() && !medium.SettingsProblemText())
            CheckNavigation(settings, list);
    }
    if (withStarter)
        CheckStarter(list);

    LintReport report{settings.ReportName(), list.All()};
    SortFindings(report.findings);
    return report;
}

}  // namespace

LintReport CollectFindings(std::span<const presentation::MediumSnapshot> media)
{
    // There must be at least one load, the base one in front. Only this one checks the starter, so
    // its findings aren't repeated for each language.
    LintReport report = MediumFindings(media.front(), true);
    const settings::ProfileFile& profile = media.front().profile;
    // Marks where the base's findings end. From here on languagesOf[i] belongs to
    // report.findings[baseFindings + i], so nothing may reorder the list before the labels are
    // added.
    const std::size_t baseFindings = report.findings.size();
    // The languages whose menus meet each finding the base's menu does not.
    std::vector<std::vector<std::string>> languagesOf;
    for (const presentation::MediumSnapshot& medium : media.subspan(1)) {
        for (Finding& finding : MediumFindings(medium, false).findings) {
            const auto same = [&](const Finding& seen) { return SameFinding(seen, finding); };
            // Worked out afresh for every finding, since the push_back below may move the vector's
            // storage.
            const auto base = report.findings.begin() + static_cast<std::ptrdiff_t>(baseFindings);
            if (std::any_of(report.findings.begin(), base, same))
                continue;
            // The position among the added findings. When nothing matches, find_if returns the
            // end: with 5 base findings and 2 added ones that gives 2, the size of languagesOf,
            // which the next test takes as "new".
            const auto seen =
                static_cast<std::size_t>(std::distance(base, std::find_if(base, report.findings.end(), same)));
            if (seen == languagesOf.size()) {
                report.findings.push_back(std::move(finding));
                languagesOf.emplace_back();
            }
            // Reached for new and known findings alike, so one entry gathers every language that
            // meets it.
            languagesOf[seen].push_back(LanguageLabel(medium));
        }
    }
    for (std::size_t i = 0; i < report.findings.size(); ++i) {
        Finding& finding = report.findings[i];
        // Lines are looked up in the base load's profile, for the findings of the other loads as
        // well.
        const settings::ProfileSection* section = LanguageSectionAt(profile, finding.line);
        // A finding about a language section's line is named by the section; one about a
        // line of the base sections that only some languages' menus meet names them.
        if (section && !finding.subject.starts_with('['))
            finding.subject = "[" + section->name + "] " + finding.subject;
        else if (!section && i >= baseFindings) {
            // With 5 base findings, the finding at index 6 takes its languages from entry 1.
            const auto& languages = languagesOf[i - baseFindings];
            finding.message += std::string(" (in the menu") + (languages.size() == 1 ? "" : "s") + " for " +
                               ListedWithAnd(languages) + ")";
        }
    }
    // The added findings stand at the end until now; this puts them among the others by severity
    // and line.
    SortFindings(report.findings);
    return report;
}

// For one load there is nothing to merge, so findings keep their subjects and messages as the
// checks wrote them.
LintReport CollectFindings(const presentation::MediumSnapshot& medium)
{
    return MediumFindings(medium, true);
}

const char* SeverityName(Severity severity)
{
    switch (severity) {
    case Severity::Error:
        return "error";
    case Severity::Warning:
        return "warning";
    case Severity::Note:
        return "note";
    }
    return "";
}

// Skipped notes still show up in the summary's count, and the summary is printed even when there
// are no findings. The result is the status LintStatus gives.
int RunLint(std::span<const presentation::MediumSnapshot> media, bool showNotes)
{
    const LintReport report = CollectFindings(media);
    const std::vector<Finding>& findings = report.findings;
    const std::string& file = report.fileName;
    for (const Finding& finding : findings) {
        if (finding.severity == Severity::Note && !showNotes)
            continue;
        std::printf("%s:%d: %s: %s: %s\n", file.c_str(), finding.line, finding.subject.c_str(),
                    SeverityName(finding.severity), finding.message.c_str());
    }
    std::printf("%s: %s\n", file.c_str(), Summary(findings, showNotes).c_str());
    return LintStatus(findings);
}

std::string LintSummary(const std::vector<Finding>& findings, bool showNotes)
{
    return Summary(findings, showNotes);
}

// The worst finding decides: 2 with any error, 1 with warnings but no error, 0 with notes alone or
// nothing.
int LintStatus(const std::vector<Finding>& findings)
{
    if (CountOf(findings, Severity::Error) > 0)
        return 2;
    return CountOf(findings, Severity::Warning) > 0 ? 1 : 0;
}
