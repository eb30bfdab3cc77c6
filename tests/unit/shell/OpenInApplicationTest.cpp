#include <gtest/gtest.h>

#include <glib.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/shell/OpenCommand.h"
#include "platform/shell/OpenInApplication.h"
#include "tests/support/files/TemporaryFolder.h"
#include "tests/unit/shell/ShellFixture.h"

namespace {

namespace fs = std::filesystem;

// Whether GIO hands a local file to an application as a path or as a file: URI depends on
// its version and on the application's entry; either names the same file.
std::string LocalName(const std::string& line)
{
    if (line.rfind("file://", 0) != 0)
        return line;
    const std::string uri = line.substr(0, line.find('\n'));
    gchar* path = g_filename_from_uri(uri.c_str(), nullptr, nullptr);
    const std::string name = path ? std::string(path) + "\n" : line;
    g_free(path);
    return name;
}

std::string FileUri(const std::string& path)
{
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    const std::string text = uri ? uri : "";
    g_free(uri);
    return text;
}

constexpr auto ReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

// A desktop of our own: one application, the default for plain text, folders and the
// URI scheme "discmenu-test", that appends what it was asked to open to a log file. The
// environment points the application database at it before GIO is first used, and
// nothing of the machine's own desktop (no other applications, no MIME database) shows.
class OpenInApplicationTest : public ShellFixture {
protected:
    static void SetUpTestSuite()
    {
        desktop_ = std::make_unique<TemporaryFolder>("desktop");
        fs::create_directories(desktop_->At("empty"));
        const fs::path handler = desktop_->Write("handler.sh", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + Log() + "'\n");
        fs::permissions(handler, fs::perms::owner_all);
        desktop_->Write("data/applications/discmenu-test-handler.desktop",
                        "[Desktop Entry]\nType=Application\nName=Test handler\nExec=" + handler.string() +
                            " %u\nMimeType=text/plain;inode/directory;x-scheme-handler/discmenu-test;\n");
        // An application that runs in a terminal, where the desktop finds none.
        desktop_->Write("data/applications/discmenu-test-console.desktop",
                        "[Desktop Entry]\nType=Application\nName=Test console\nExec=" + handler.string() +
                            " %u\nTerminal=true\nMimeType=x-scheme-handler/discmenu-console;\n");
        desktop_->Write("config/mimeapps.list",
                        "[Default Applications]\ntext/plain=discmenu-test-handler.desktop\n"
                        "inode/directory=discmenu-test-handler.desktop\n"
                        "x-scheme-handler/discmenu-test=discmenu-test-handler.desktop\n"
                        "x-scheme-handler/discmenu-console=discmenu-test-console.desktop\n");

        setenv("XDG_DATA_HOME", desktop_->At("data").c_str(), 1);
        setenv("XDG_DATA_DIRS", desktop_->At("empty").c_str(), 1);
        setenv("XDG_CONFIG_HOME", desktop_->At("config").c_str(), 1);
        setenv("XDG_CONFIG_DIRS", desktop_->At("empty").c_str(), 1);
        setenv("XDG_CURRENT_DESKTOP", "", 1);
    }
    static void TearDownTestSuite() { desktop_.reset(); }

    static std::string Log() { return desktop_->At("opened.log").string(); }

    static std::unique_ptr<TemporaryFolder> desktop_;
};

std::unique_ptr<TemporaryFolder> OpenInApplicationTest::desktop_;

TEST_F(OpenInApplicationTest, OpensDocumentsFoldersAndUrisInTheirApplication)
{
    MakeFile("Docs/Read Me.txt", "Hello, world.\n", ReadOnly);
    const std::pair<std::string, std::string> cases[] = {
        // The desktop hands local files to applications by their path.
        {"docs\\READ ME.TXT", At("Docs/Read Me.txt")},
        {"DOCS", At("Docs")},
        {"discmenu-test:item?a=1", "discmenu-test:item?a=1"},
    };
    for (const auto& [command, opened] : cases) {
        SCOPED_TRACE(command);
        fs::remove(Log());
        EXPECT_GT(OpenCommand(command).result, 32);
        EXPECT_EQ(LocalName(WaitForLine(Log())), opened + "\n");
    }
    EXPECT_EQ(CountZombieChildren(), 0);
}

// The reason names the kind of thing the command names, in the menu's words: an address
// is no file, and the desktop's own message is another library's.
TEST_F(OpenInApplicationTest, SaysWhyNoApplicationOpenedIt)
{
    MakeFile("data.bin", std::string("\x00\x01\x02\x03\xFF\xFE", 6), ReadOnly);
    const std::pair<std::string, std::string> cases[] = {
        {"data.bin", "no application is set up to open this kind of file"},
        {"https://example.org/", "no application is set up to open web addresses"},
        {"MAILTO:someone@example.org", "no application is set up to open mail addresses"},
        {"discmenu-unknown-scheme:item", "no application is set up to open addresses that start with discmenu-unknown-scheme:"},
        {"discmenu-console:item", "the application set up to open addresses that start with discmenu-console: could not start"},
    };
    // No terminal for the console application to run in.
    const std::string previousPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", desktop_->At("empty").c_str(), 1);
    for (const auto& [command, reason] : cases) {
        const StartOutcome outcome = OpenCommand(command);
        EXPECT_LE(outcome.result, 32) << command;
        EXPECT_EQ(StartFailureReason(outcome), reason) << command;
    }
    setenv("PATH", previousPath.c_str(), 1);
    EXPECT_FALSE(fs::exists(Log()));
}

// The application an opening would start, looked up without starting it, as the try-out
// names it; none, with the start result the opening would fail with, where there is none.
TEST_F(OpenInApplicationTest, NamesTheApplicationWithoutStartingIt)
{
    MakeFile("readme.txt", "Hello, world.\n", ReadOnly);
    MakeFile("data.bin", std::string("\x00\x01\x02\x03\xFF\xFE", 6), ReadOnly);
    for (const std::string& uri : {FileUri(At("readme.txt")), FileUri(root_)}) {
        std::int32_t failure = StartResult::Started;
        const auto application = DefaultApplicationFor(uri, failure);
        ASSERT_TRUE(application) << uri;
        EXPECT_EQ(application->name, "Test handler");
        EXPECT_EQ(application->id, "discmenu-test-handler.desktop");
    }
    std::int32_t failure = StartResult::Started;
    EXPECT_EQ(DefaultApplicationFor("discmenu-test:item", failure)->id, "discmenu-test-handler.desktop");
    EXPECT_FALSE(DefaultApplicationFor(FileUri(At("data.bin")), failure));
    EXPECT_EQ(failure, StartResult::NoAssociation);
    failure = StartResult::Started;
    EXPECT_FALSE(DefaultApplicationFor("discmenu-unknown-scheme:item", failure));
    EXPECT_EQ(failure, StartResult::NoAssociation);
    EXPECT_FALSE(fs::exists(Log()));
}

}  // namespace
