// discmenu-check on a medium whose settings carry sections per language.
#include <gtest/gtest.h>

#include <json-glib/json-glib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ToolRun.h"

namespace {

namespace fs = std::filesystem;
using namespace tool_test;

// The numbers at the right are the line numbers the tests expect in findings, so a line added or
// removed shifts them. Item 2 of page 0 has its Command in the base but its Caption only under de,
// so it is an item of the German menus alone. The de_AT section is written in another letter case
// and still has to count, while de-CH, with a hyphen, must be turned down.
const char* kSettings =
    "[ZVK-Product]\r\n"
    "Title=Sample Disc\r\n"                               // 2
    "[ZVK-Layout]\r\n"
    "Backdrop=missing.jpg\r\n"                            // 4
    "[ZVK-Menu]\r\n"
    "Item[0][0].Caption=Install\r\n"                      // 6
    "Item[0][0].Command=exit\r\n"
    "Item[1][0].Caption=Read me\r\n"                      // 8
    "Item[2][0].Command=handbuch.pdf\r\n"
    "Item[4][0].Caption=Exit\r\n"                         // 10
    "Item[4][0].Command=exit\r\n"
    "[ZVK-Product.de]\r\n"                                // 12
    "Title=Beispiel\r\n"
    "Titel=Falsch\r\n"                                    // 14
    "[ZVK-Menu.de]\r\n"
    "Item[1][0].Command=liesmich.txt\r\n"                 // 16
    "Item[2][0].Caption=Handbuch\r\n"
    "Item[3][0].Hint=Ohne Beschriftung\r\n"               // 18
    "Item[4][0].Caption=Verlassen\r\n"
    "[zvk-menu.DE_at]\r\n"                                // 20
    "Item[0][0].Caption=Installieren\r\n"
    "[ZVK-Menu.de-CH]\r\n"                                // 22
    "Item[0][0].Caption=Installiere\r\n";

// discmenu-check in an environment of the given locale variables and no others.
Result RunIn(const std::string& environment, const std::string& arguments)
{
    // The -u options clear what the surrounding session has set before env applies the given
    // assignments. The shell splits the unquoted environment, so "LANGUAGE=fr:de LANG=en_US.UTF-8"
    // becomes two variables and an empty string none. Callers must quote paths in the arguments
    // themselves. Error output is dropped, so the result holds standard output alone.
    return RunShell("env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG " + environment + " " +
                    std::string(DISCMENU_CHECK) + " " + arguments + " 2>/dev/null");
}

struct Reported {
    std::string language;  // "(null)" for none
    std::string title;
    std::string install;
};

// Output that is no JSON leaves the language at "(unparsed)", a value no case expects, so the
// comparison fails instead of the test crashing.
Reported JsonOf(const std::string& output)
{
    JsonParser* parser = json_parser_new();
    Reported reported{"(unparsed)", "", ""};
    if (json_parser_load_from_data(parser, output.c_str(), static_cast<gssize>(output.size()), nullptr)) {
        JsonObject* object = json_node_get_object(json_parser_get_root(parser));
        // The null test has to come first: the string getter gives a null pointer for a JSON null,
        // and a std::string must not be assigned one.
        reported.language = json_object_get_null_member(object, "language")
                                ? "(null)"
                                : json_object_get_string_member(object, "language");
        reported.title = json_object_get_string_member(object, "title");
        JsonObject* first = json_array_get_object_element(json_object_get_array_member(object, "menu"), 0);
        reported.install = json_object_get_string_member(first, "caption");
    }
    g_object_unref(parser);
    return reported;
}

// Fallback goes key by key: de_AT takes the caption "Installieren" from its own section and the
// title "Beispiel" from de, while de itself keeps the base's caption "Install". LANGUAGE=fr:de
// skips fr, which has no sections here, and a C locale turns LANGUAGE off. An explicit --lang wins
// over the environment, and DE is reported as de. An empty code, or one without sections, gives
// the base.
TEST(LanguageTool, JsonReadsTheLanguageTheMenuWouldOrTheOneAskedFor)
{
    TemporaryFolder medium;
    medium.Write("autorun.inf", kSettings);
    struct Case {
        const char* environment;
        const char* arguments;
        const char* language;
        const char* title;
        const char* install;
    };
    const Case cases[] = {
        {"LANG=de_AT.UTF-8", "", "de_AT", "Beispiel", "Installieren"},
        {"LANGUAGE=fr:de LANG=en_US.UTF-8", "", "de", "Beispiel", "Install"},
        {"LANGUAGE=de LANG=C.UTF-8", "", "(null)", "Sample Disc", "Install"},
        {"", "", "(null)", "Sample Disc", "Install"},
        {"LANG=fr_FR.UTF-8", "--lang de_AT", "de_AT", "Beispiel", "Installieren"},
        {"LANG=fr_FR.UTF-8", "--lang DE", "de", "Beispiel", "Install"},
        {"LANG=de_AT.UTF-8", "--lang ''", "(null)", "Sample Disc", "Install"},
        {"LANG=de_AT.UTF-8", "--lang it", "(null)", "Sample Disc", "Install"},
    };
    for (const Case& example : cases) {
        const Result result = RunIn(example.environment, std::string("--json ") + example.arguments + " " +
                                                             Quote(medium.Path()));
        // The plain check ends with status 2 on this same medium; with --json its errors do not
        // reach the exit status.
        EXPECT_EQ(result.status, 0) << example.environment << " " << example.arguments;
        const Reported reported = JsonOf(result.output);
        EXPECT_EQ(reported.language, example.language) << example.environment << " " << example.arguments;
        EXPECT_EQ(reported.title, example.title) << example.environment << " " << example.arguments;
        EXPECT_EQ(reported.install, example.install) << example.environment << " " << example.arguments;
    }
    // Malformed codes are refused with status 2, unlike a well-formed code without sections, which
    // falls back to the base.
    for (const char* wrong : {"de-AT", "C", "deutsch"})
        EXPECT_EQ(RunIn("", std::string("--json --lang ") + wrong + " " + Quote(medium.Path())).status, 2) << wrong;
}

TEST(LanguageTool, RenderDrawsTheLanguageTheMenuWouldOrTheOneAskedFor)
{
    TemporaryFolder medium;
    medium.Write("autorun.inf", kSettings);
    TemporaryFolder output;
    // Each call writes to the same frame.png, so the bytes are read back before the next run
    // replaces them. EXPECT is used because ASSERT cannot stand in a function that returns a
    // value.
    const auto frame = [&](const std::string& environment, const std::string& arguments) {
        const fs::path png = output.Path() / "frame.png";
        EXPECT_EQ(RunIn(environment, "--render " + Quote(png) + " " + arguments + " " + Quote(medium.Path())).status, 0);
        return ReadFile(png);
    };
    const std::string austrian = frame("LANG=de_AT.UTF-8", "");
    const std::string base = frame("LANG=de_AT.UTF-8", "--lang ''");
    // Without this the equalities below would also hold if the language had no effect on the
    // picture.
    EXPECT_NE(austrian, base);
    EXPECT_EQ(frame("LANG=fr_FR.UTF-8", "--lang de_AT"), austrian);
    EXPECT_EQ(frame("LANG=C", ""), base);
}

TEST(LanguageTool, TheCheckLooksAtEveryLanguageAndNamesItsSection)
{
    TemporaryFolder medium;
    medium.Write("autorun.inf", kSettings);
    // Whatever the environment: every language is checked.
    for (const char* environment : {"", "LANG=de_AT.UTF-8"}) {
        const Result result = RunIn(environment, Quote(medium.Path()));
        const std::string& out = result.output;
        EXPECT_EQ(result.status, 2) << out;
        // Found in the base and in every language's menu, reported once.
        const std::string backdrop = "autorun.inf:4: Backdrop: error: there is no file missing.jpg";
        // ASSERT ends the test when the text is missing; otherwise the next search would start at
        // npos + 1, which wraps to 0, and pass without having shown anything.
        ASSERT_NE(out.find(backdrop), std::string::npos) << out;
        EXPECT_EQ(out.find(backdrop, out.find(backdrop) + 1), std::string::npos) << out;
        EXPECT_NE(out.find("autorun.inf:14: [ZVK-Product.de] Titel: warning: the menu never reads this key (did you "
                           "mean Title?)\n"),
                  std::string::npos)
            << out;
        EXPECT_NE(out.find("autorun.inf:18: [ZVK-Menu.de] Item[3][0].Hint: warning: the menu never reads this key: "
                           "the item has no Caption\n"),
                  std::string::npos)
            << out;
        // A caption that only the language's menu cuts, once for de and de_AT alike.
        const std::string cut = "autorun.inf:19: [ZVK-Menu.de] Item[4][0].Caption: warning: the caption is";
        ASSERT_NE(out.find(cut), std::string::npos) << out;
        EXPECT_EQ(out.find(cut, out.find(cut) + 1), std::string::npos) << out;
        // A base line that only the languages' menus meet says whose menus they are.
        const std::string manual = "autorun.inf:9: Item[2][0].Command: error: 'handbuch.pdf' names no file";
        // The base has no Caption for item 2, so the missing handbuch.pdf matters only where de
        // supplies one, and de_AT inherits it. The second search starts at this finding, so a note
        // on an earlier line cannot satisfy it.
        const std::size_t found = out.find(manual);
        ASSERT_NE(found, std::string::npos) << out;
        EXPECT_NE(out.find("(in the menus for de and de_AT)\n", found), std::string::npos) << out;
        EXPECT_NE(out.find("autorun.inf:22: [ZVK-Menu.de-CH]: warning: \"de-CH\" is no language code"),
                  std::string::npos)
            << out;
        EXPECT_NE(out.find("(did you mean [ZVK-Menu.de_CH]?"), std::string::npos) << out;
    }
}

TEST(LanguageTool, RenderAllDrawsEveryLanguageBehindTabs)
{
    TemporaryFolder medium;
    medium.Write("autorun.inf", kSettings);
    TemporaryFolder output;
    const fs::path pages = output.Path() / "pages";
    // The environment asks for de_AT, yet the base must stay at the top of the folder, with de and
    // de_AT in folders of their own.
    ASSERT_EQ(RunIn("LANG=de_AT.UTF-8", "--render-all " + Quote(pages) + " " + Quote(medium.Path())).status, 0);
    for (const char* file : {"index.html", "page-0.png", "de/index.html", "de/page-0.png", "de_AT/page-0-hover-0.png"})
        EXPECT_TRUE(fs::exists(pages / file)) << file;
    EXPECT_FALSE(fs::exists(pages / "de-CH"));
    // The base's frames differ from the language's where its captions do.
    EXPECT_NE(ReadFile(pages / "page-0.png"), ReadFile(pages / "de/page-0.png"));
    const std::string base = ReadFile(pages / "index.html");
    EXPECT_NE(base.find("<nav class=\"languages\"><a href=\"index.html\" class=\"current\">base</a><a "
                        "href=\"de/index.html\">de</a><a href=\"de_AT/index.html\">de_AT</a></nav>"),
              std::string::npos)
        << base;
    const std::string german = ReadFile(pages / "de_AT/index.html");
    EXPECT_NE(german.find("<a href=\"../index.html\">base</a>"), std::string::npos);
    EXPECT_NE(german.find("Installieren"), std::string::npos);
}

TEST(LanguageTool, TheTemplatesLanguageExampleChecksCleanOnceUncommented)
{
    const InstalledTool tool(true);
    TemporaryFolder root;
    const fs::path folder = root.Path() / "disc";
    ASSERT_EQ(tool.Run("--new " + Quote(folder)).status, 0);
    std::string settings = ReadFile(folder / "autorun.inf");
    const std::size_t example = settings.find(";[ZVK-Menu.de]");
    ASSERT_NE(example, std::string::npos) << settings;
    // The first pass starts on the semicolon itself; later ones land on the newline before it and
    // step over that, so only the semicolon goes. A line starting with two keeps one and stays a
    // comment. Commented lines are opened down to the end of the file, so whatever follows the
    // example must be valid settings too.
    for (std::size_t line = example; line != std::string::npos; line = settings.find("\n;", line)) {
        if (settings[line] == '\n')
            ++line;
        settings.erase(line, 1);
    }
    // The unnamed stream is destroyed at the end of this statement, which flushes the file before
    // the tool reads it.
    std::ofstream(folder / "autorun.inf", std::ios::binary) << settings;
    const Result lint = tool.Run(Quote(folder));
    EXPECT_EQ(lint.status, 0) << lint.output;
    const Result json = RunIn("", "--json --lang de " + Quote(folder));
    EXPECT_EQ(JsonOf(json.output).install, "Installieren");
}

}  // namespace
