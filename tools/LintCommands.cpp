#include "tools/Lint.h"

#include "platform/shell/CommandPlan.h"
#include "platform/shell/StartResult.h"
#include "platform/system/CaseFolding.h"
#include "settings/MenuCommand.h"
#include "tools/NameMatch.h"
#include "tools/SettingsSource.h"

namespace {

// A keyword written with capitals or blanks is no keyword: the menu hands it to the
// "open" action, which finds no such file.
std::string KeywordHint(const std::string& command)
{
    const std::size_t start = command.find_first_not_of(' ');
    const std::size_t end = command.find_last_not_of(' ');
    const std::string bare = start == std::string::npos ? "" : FoldCase(command.substr(start, end - start + 1));
    for (const CommandKeyword& keyword : CommandKeywords()) {
        if (bare == keyword.word)
            return std::string(" (the menu's own commands are written exactly \"") + std::string(keyword.word) +
                   "\", in lower case without blanks)";
    }
    return {};
}

std::string RefusalReason(const CommandPlan& plan)
{
    switch (plan.failure) {
    case StartResult::FileNotFound:
    case StartResult::PathNotFound:
        return "names no file on the medium, is no URI and no program on PATH";
    case StartResult::AccessDenied:
        return "cannot be started: it can't be read";
    case StartResult::NotAllowedToRun:
        return "cannot be started: it is a program on a medium mounted noexec";
    default:
        return "cannot be started: it is no regular file, or its #! line names no interpreter";
    }
}

}  // namespace

void CheckCommands(const SettingsSource& settings, FindingList& findings)
{
    for (const ItemSource& item : settings.Items()) {
        if (item.command.empty()) {
            findings.Add(Severity::Error, item.captionLine, item.captionKey,
                         "the item has no Command: a click on it shows the warning box that the program could "
                         "not be started");
            continue;
        }
        if (!item.plan || !*item.plan)
            continue;
        const CommandPlan& plan = **item.plan;
        if (plan.way == CommandPlan::Way::Refuse) {
            findings.Add(Severity::Error, item.commandLine, item.commandKey,
                         "'" + item.command + "' " + RefusalReason(plan) +
                             ": a click on the item shows the warning box" + KeywordHint(item.command));
            continue;
        }
        if (IsUri(item.command))
            continue;
        if (const auto note = ConvertedNameNote(item.command))
            findings.Add(Severity::Note, item.commandLine, item.commandKey, *note);
    }
}
