/*
 * Reports item commands that the start plan refuses, and adds a guess at what was meant.
 * CheckCommands reads the plan already attached to each item and starts nothing itself.
 * RefusalReason turns the plan's failure into words, and NotFoundHint tries the hint functions in
 * turn until one has an answer. The hints are appended straight to the message, so each brings its
 * own leading blank or semicolon, and an empty one leaves the message as it is.
 */
#include "tools/Lint.h"

#include <cctype>
#include <optional>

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
    // A command of blanks alone has no start, and substr would throw on npos, so it becomes empty
    // text. Only the command is folded, not the keyword it is compared with, which must therefore
    // be in lower case to match.
    const std::string bare = start == std::string::npos ? "" : FoldCase(command.substr(start, end - start + 1));
    for (const CommandKeyword& keyword : CommandKeywords()) {
        if (bare == keyword.word)
            return std::string(" (the menu's own commands are written exactly \"") + std::string(keyword.word) +
                   "\", in lower case without blanks)";
    }
    return {};
}

// Removes blanks at both ends, but not tabs; text of blanks alone becomes empty.
std::string Trimmed(const std::string& text)
{
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : text.substr(start, text.find_last_not_of(' ') - start + 1);
}

// A name written as on Windows, from the root of a drive or of the file system, and what
// it names on the medium.
std::optional<std::string> RootHint(const std::string& command)
{
    const auto separator = [](char c) { return c == '\\' || c == '/'; };
    // A drive needs a separator after its colon: D:\setup.exe counts, D:setup.exe does not. The
    // cast is needed because isalpha is undefined for negative char values.
    const bool drive = command.size() > 2 && std::isalpha(static_cast<unsigned char>(command[0])) &&
                       command[1] == ':' && separator(command[2]);
    const bool root = !drive && !command.empty() && separator(command[0]);
    if (!drive && !root)
        return std::nullopt;
    // Skips the whole run of separators, starting behind the colon for a drive, so D:\tools\a.exe
    // leaves tools\a.exe. When nothing but separators follows, there is no name to recommend and
    // the hint gives the reason alone.
    const std::size_t name = command.find_first_not_of("\\/", drive ? 2 : 0);
    const std::string relative = name == std::string::npos ? std::string() : command.substr(name);
    const std::string start = drive ? "a drive letter names no drive here" : "a leading " + command.substr(0, 1) +
                                                                              " starts at the root of the computer's "
                                                                              "file system, not of the medium";
    if (relative.empty())
        return " (" + start + ")";
    const std::string found = FoundOnMedium(relative) ? ", which is on the medium" : "";
    return " (" + start + ": names are taken from the medium's root, so write " + relative + found + ")";
}

// The text up to a blank that names a file on the medium, when the rest was meant as its
// arguments: the menu hands the whole text to the "open" action as one name.
std::optional<std::string> ArgumentsHint(const std::string& command)
{
    // Works from the last blank to the first, so the longest name is tried first: for setup.exe /S
    // /Q that is "setup.exe /S", then "setup.exe". A blank at position 0 ends the loop, as no name
    // stands before it and blank - 1 would wrap round.
    for (std::size_t blank = command.rfind(' '); blank != std::string::npos && blank > 0;
         blank = command.rfind(' ', blank - 1)) {
        std::string name = Trimmed(command.substr(0, blank));
        // Quotes around the name are no part of it and would spoil the search on the medium. The
        // size test makes sure that something lies between them.
        if (name.size() > 2 && name.front() == '"' && name.back() == '"')
            name = name.substr(1, name.size() - 2);
        if (!name.empty() && FoundOnMedium(name))
            return "; the whole text is taken as one file name and no arguments are passed, so " + name +
                   ", which is on the medium, is never started with \"" + Trimmed(command.substr(blank)) +
                   "\" (a script that starts it with them does)";
    }
    return std::nullopt;
}

// What an author most likely meant by a name that finds nothing.
std::string NotFoundHint(const std::string& command)
{
    // The order matters, as the first answer wins. The near name comes last because it is a guess
    // from spelling, while the others rest on the form of the command or on a file that was found.
    if (std::string keyword = KeywordHint(command); !keyword.empty())
        return keyword;
    if (const auto arguments = ArgumentsHint(command))
        return *arguments;
    if (const auto root = RootHint(command))
        return *root;
    if (const auto nearest = NearestOnMedium(command))
        return " (did you mean " + *nearest + "?)";
    return {};
}

// Continues the sentence that begins with the quoted command. It makes sense only for a plan whose
// way is Refuse; failures without a case of their own share the last text.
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
            // No command means no command line to point at, so the finding goes to the caption's
            // line.
            findings.Add(Severity::Error, item.captionLine, item.captionKey,
                         "the item has no Command: a click on it shows the warning box that the program could "
                         "not be started");
            continue;
        }
        if (!item.plan)
            continue;
        const CommandPlan& plan = *item.plan;
        if (plan.way == CommandPlan::Way::Refuse) {
            // Hints about arguments, roots and near names apply when nothing was found. For the
            // other refusals only the keyword hint is tried.
            const bool notFound =
                plan.failure == StartResult::FileNotFound || plan.failure == StartResult::PathNotFound;
            findings.Add(Severity::Error, item.commandLine, item.commandKey,
                         "'" + item.command + "' " + RefusalReason(plan) +
                             ": a click on the item shows the warning box" +
                             (notFound ? NotFoundHint(item.command) : KeywordHint(item.command)));
            continue;
        }
        // A URI is not looked up as a file name on the medium, so a note on name conversion does
        // not apply to it.
        if (IsUri(item.command))
            continue;
        if (const auto note = ConvertedNameNote(item.command))
            findings.Add(Severity::Note, item.commandLine, item.commandKey, *note);
    }
}
