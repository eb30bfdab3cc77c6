// The lines of the try-out and what it expects a start to come to, without a display.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/files/WorkingFolder.h"
#include "tools/TryOpenAction.h"

namespace {

namespace fs = std::filesystem;

// Builds the plan for starting a program. The arguments are the full command line, with an
// interpreter or loader first; entry is the path on the medium, which may differ from the program:
// for xterm, /usr/bin/xterm runs while entry is /m/xterm.
CommandPlan Start(std::vector<std::string> arguments, StartSubject subject, std::string entry)
{
    CommandPlan plan;
    plan.way = CommandPlan::Way::StartProgram;
    plan.arguments = std::move(arguments);
    plan.subject = subject;
    // Names what the start needs besides the entry: the first argument of a script, or of a
    // program with more than one argument, such as one run by the loader. /m/bin/setup alone gives
    // an empty string. It reads plan.arguments because the parameter has been moved from by now.
    plan.needed = subject == StartSubject::Script || plan.arguments.size() > 1 ? plan.arguments.front() : "";
    plan.entry = std::move(entry);
    return plan;
}

// Plan for handing a URI to an application; needed stays at its default, since no interpreter or
// loader takes part.
CommandPlan Open(std::string uri, StartSubject subject, std::string entry)
{
    CommandPlan plan;
    plan.way = CommandPlan::Way::OpenInApplication;
    plan.uri = std::move(uri);
    plan.subject = subject;
    plan.entry = std::move(entry);
    return plan;
}

// The way is not set here and stays at the plan's default. The subject is Nothing unless something
// was found that can't be opened, as in the pipe case.
CommandPlan Refuse(std::int32_t failure, std::string entry, StartSubject subject = StartSubject::Nothing)
{
    CommandPlan plan;
    plan.failure = failure;
    plan.subject = subject;
    plan.entry = std::move(entry);
    return plan;
}

TriedCommand Tried(CommandPlan plan, std::int32_t result = StartResult::Started,
                   std::optional<DesktopApplication> application = std::nullopt)
{
    // A refused plan brings its own failure, and the result argument is ignored. The outcome must
    // be built before the return, which moves the plan away.
    const StartOutcome outcome(plan.way == CommandPlan::Way::Refuse ? plan.failure : result, plan.subject,
                               plan.needed);
    return {std::move(plan), outcome, std::move(application)};
}

// Feeds TryLine plans made by hand, with no files behind them. Several cases differ in one fact
// that changes the text: one argument or two for bin\setup, a program path equal to the entry or
// not, an application with or without a desktop file name.
TEST(TryLine, NamesTheCommandWhatItFoundAndHowItWouldStart)
{
    const DesktopApplication editor{"Text Editor", "org.example.Editor.desktop"};
    const struct {
        std::string command;
        TriedCommand tried;
        // The whole line, without a line end. Raw strings keep the backslashes readable; the tab
        // case needs an ordinary string, because the looked-for path holds a real tab while the
        // quoted command shows it as \x09.
        std::string line;
    } cases[] = {
        {"setup\\install.sh", Tried(Start({"/bin/sh", "/m/setup/INSTALL.SH"}, StartSubject::Script, "/m/setup/INSTALL.SH")),
         R"(try: "setup\install.sh" -> /m/setup/INSTALL.SH: run through /bin/sh (script))"},
        {"run.py", Tried(Start({"/usr/bin/env", "python3", "/m/run.py"}, StartSubject::Script, "/m/run.py")),
         R"(try: "run.py" -> /m/run.py: run through /usr/bin/env python3 (script))"},
        {"bin\\setup", Tried(Start({"/m/bin/setup"}, StartSubject::Program, "/m/bin/setup")),
         R"(try: "bin\setup" -> /m/bin/setup: run the program)"},
        {"bin\\setup",
         Tried(Start({"/lib64/ld-linux-x86-64.so.2", "/m/bin/setup"}, StartSubject::Program, "/m/bin/setup")),
         R"(try: "bin\setup" -> /m/bin/setup: run through the loader /lib64/ld-linux-x86-64.so.2 (the program has no execute permission))"},
        {"xterm", Tried(Start({"/usr/bin/xterm"}, StartSubject::Program, "/m/xterm")),
         R"(try: "xterm" -> /usr/bin/xterm: run the program found on PATH)"},
        {"readme.txt", Tried(Open("file:///m/readme.txt", StartSubject::Document, "/m/readme.txt"), StartResult::Started, editor),
         R"(try: "readme.txt" -> /m/readme.txt: open the file in Text Editor (org.example.Editor.desktop))"},
        {"docs", Tried(Open("file:///m/docs", StartSubject::Folder, "/m/docs"), StartResult::Started, DesktopApplication{"Files", ""}),
         R"(try: "docs" -> /m/docs: open the folder in Files)"},
        {"https://example.org/", Tried(Open("https://example.org/", StartSubject::Address, "/m/https:/example.org"),
                                       StartResult::Started, DesktopApplication{"Browser", "browser.desktop"}),
         R"(try: "https://example.org/" -> none: open the address in Browser (browser.desktop))"},
        // What the warning box says under its fixed text, and that it shows.
        {"setup\\missing.exe", Tried(Refuse(StartResult::FileNotFound, "/m/setup/missing.exe")),
         R"(try: "setup\missing.exe" -> none (looked for /m/setup/missing.exe): not started: no such file on this medium (the menu shows its warning box))"},
        {"", Tried(Refuse(StartResult::FileNotFound, "")),
         R"(try: "" -> none: not started: no such file on this medium (the menu shows its warning box))"},
        {"data.bin", Tried(Open("file:///m/data.bin", StartSubject::Document, "/m/data.bin"), StartResult::NoAssociation),
         R"(try: "data.bin" -> /m/data.bin: not started: no application is set up to open this kind of file (the menu shows its warning box))"},
        {"run.py", Tried(Start({"/usr/bin/python9", "/m/run.py"}, StartSubject::Script, "/m/run.py"), StartResult::FileNotFound),
         R"(try: "run.py" -> /m/run.py: not started: this computer lacks /usr/bin/python9, which runs this script (the menu shows its warning box))"},
        {"pipe", Tried(Refuse(StartResult::Failed, "/m/pipe", StartSubject::Special)),
         R"(try: "pipe" -> /m/pipe: not started: it is neither a file nor a folder, so nothing can start or open it (the menu shows its warning box))"},
        // A tab stays on the one line; a backslash is the command's own.
        {"a\tb\\c", Tried(Refuse(StartResult::FileNotFound, "/m/a\tb/c")),
         "try: \"a\\x09b\\c\" -> none (looked for /m/a\tb/c): not started: no such file on this medium (the menu shows its warning box)"},
    };
    for (const auto& [command, tried, line] : cases)
        EXPECT_EQ(TryLine(command, tried), line) << command;
}

// The try-out starts nothing, but foresees what the start would meet on this computer.
TEST(TryCommand, ForeseesWhatTheStartWouldMeet)
{
    const WorkingFolder medium("try");
    const fs::path marker = medium.At("ran");
    // If the script ran, it would leave the marker file, which the last check of the test looks
    // for. The file name is in capitals and the command in small letters, so the lookup has to
    // ignore case.
    medium.Write("setup/INSTALL.SH", "#!/bin/sh\ntouch '" + marker.string() + "'\n");
    // Read permission is enough, since /bin/sh is what gets run and it merely reads the script.
    fs::permissions(medium.At("setup/INSTALL.SH"), fs::perms::owner_read);
    medium.Write("tools/run.py", "#!/nonexistent/python9\n");

    const TriedCommand script = TryCommand("setup\\install.sh");
    // As with ShellExecute on Windows, a result above 32 means started and anything up to 32 a
    // failure.
    EXPECT_GT(script.outcome.result, 32);
    EXPECT_EQ(TryLine("setup\\install.sh", script), "try: \"setup\\install.sh\" -> " +
                                                        medium.At("setup/INSTALL.SH").string() +
                                                        ": run through /bin/sh (script)");
    const TriedCommand lacking = TryCommand("tools\\run.py");
    EXPECT_LE(lacking.outcome.result, 32);
    EXPECT_EQ(StartFailureReason(lacking.outcome), "this computer lacks /nonexistent/python9, which runs this script");
    EXPECT_LE(TryCommand("setup\\missing.exe").outcome.result, 32);

    // The action answers as the start would, and the reason is the one the box shows.
    std::FILE* output = std::tmpfile();
    ASSERT_NE(output, nullptr);
    TryOpenAction action(output);
    EXPECT_GT(action.ShellExecuteOpen("setup\\install.sh"), 32);
    // The reason belongs to the latest call: empty after a start, filled after a failure.
    EXPECT_EQ(action.FailureReason(), "");
    EXPECT_LE(action.ShellExecuteOpen("setup\\missing.exe"), 32);
    EXPECT_EQ(action.FailureReason(), "no such file on this medium");
    // Switching a stream from writing to reading needs a repositioning call, and the count must
    // begin at the first byte.
    std::rewind(output);
    int lines = 0;
    for (int character; (character = std::fgetc(output)) != EOF;)
        lines += character == '\n';
    std::fclose(output);
    // One line for each ShellExecuteOpen call, the failed one included.
    EXPECT_EQ(lines, 2);
    EXPECT_FALSE(fs::exists(marker));
}

}  // namespace
