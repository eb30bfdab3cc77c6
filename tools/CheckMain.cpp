#include <glib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "tools/MenuProbe.h"
#include "tools/SettingsJson.h"

namespace {

constexpr int kExitUsage = 2;

struct Options {
    gboolean json = FALSE;
    gchar* render = nullptr;
    gint depth = 24;
    gint page = 0;
    gint hover = -1;
    std::string directory = ".";
};

int Usage(const char* message)
{
    std::fprintf(stderr, "discmenu-check: %s\nTry 'discmenu-check --help'.\n", message);
    return kExitUsage;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    const GOptionEntry entries[] = {
        {"json", 0, 0, G_OPTION_ARG_NONE, &options.json, "Print what the menu reads from the settings file as JSON", nullptr},
        {"render", 0, 0, G_OPTION_ARG_FILENAME, &options.render, "Write the menu as it is first shown to a PNG file", "OUT.png"},
        {"depth", 0, 0, G_OPTION_ARG_INT, &options.depth, "Colour depth of the display in bits per pixel (default 24)", "BITS"},
        {"page", 0, 0, G_OPTION_ARG_INT, &options.page, "With --render: show page N (0 to 7)", "N"},
        {"hover", 0, 0, G_OPTION_ARG_INT, &options.hover, "With --render: rest the pointer on the button of SLOT (0 to 4)", "SLOT"},
        {nullptr, 0, 0, G_OPTION_ARG_NONE, nullptr, nullptr, nullptr},
    };
    GOptionContext* context = g_option_context_new("[DIR] - check the start-up menu of a medium folder");
    g_option_context_add_main_entries(context, entries, nullptr);
    GError* error = nullptr;
    const bool parsed = g_option_context_parse(context, &argc, &argv, &error);
    g_option_context_free(context);
    const std::unique_ptr<gchar, decltype(&g_free)> renderOption(options.render, g_free);
    if (!parsed) {
        const int status = Usage(error->message);
        g_error_free(error);
        return status;
    }
    if (argc > 2)
        return Usage("name at most one folder");
    if (argc == 2)
        options.directory = argv[1];
    if (options.json == (options.render != nullptr))
        return Usage("give either --json or --render OUT.png");
    if (options.depth < 1 || options.depth > 32)
        return Usage("--depth takes 1 to 32 bits per pixel");
    if (options.page < 0 || options.page >= PageCount)
        return Usage("--page takes 0 to 7");
    if (options.hover < -1 || options.hover >= SlotCount)
        return Usage("--hover takes a slot from 0 to 4");

    // The output is named relative to where the author stands, the medium is entered after.
    std::string renderPath;
    if (options.render)
        renderPath = std::filesystem::absolute(options.render).string();
    if (chdir(options.directory.c_str()) != 0) {
        std::fprintf(stderr, "discmenu-check: cannot open the folder %s\n", options.directory.c_str());
        return kExitUsage;
    }

    MenuProbe probe(options.depth);
    if (options.json) {
        std::printf("%s\n", SettingsJson(probe, options.depth).c_str());
        return probe.StartupError() ? 1 : 0;
    }
    if (options.page != 0 || options.hover >= 0)
        probe.Preview(options.page, options.hover >= 0 ? std::optional<int>(options.hover) : std::nullopt);
    if (!probe.Backend().WritePng(renderPath)) {
        std::fprintf(stderr, "discmenu-check: cannot write %s\n", renderPath.c_str());
        return 1;
    }
    return 0;
}
