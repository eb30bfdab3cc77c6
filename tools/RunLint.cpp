#include "tools/Lint.h"

#include <algorithm>
#include <cstdio>

#include "tools/SettingsSource.h"

namespace {

std::size_t CountOf(const std::vector<Finding>& findings, Severity severity)
{
    return static_cast<std::size_t>(
        std::count_if(findings.begin(), findings.end(), [&](const Finding& finding) { return finding.severity == severity; }));
}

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

}  // namespace

LintReport CollectFindings(const presentation::MediumSnapshot& medium)
{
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
        if (settings.FileName() && !medium.SettingsProblemText())
            CheckNavigation(settings, list);
    }
    CheckStarter(list);

    LintReport report{settings.ReportName(), list.All()};
    std::stable_sort(report.findings.begin(), report.findings.end(), [](const Finding& a, const Finding& b) {
        return a.severity != b.severity ? a.severity < b.severity : a.line < b.line;
    });
    return report;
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

int RunLint(const presentation::MediumSnapshot& medium, bool showNotes)
{
    const LintReport report = CollectFindings(medium);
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

int LintStatus(const std::vector<Finding>& findings)
{
    if (CountOf(findings, Severity::Error) > 0)
        return 2;
    return CountOf(findings, Severity::Warning) > 0 ? 1 : 0;
}
