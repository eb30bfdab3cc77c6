/*
 * Command-line entry of discmenu-check: it parses the options, rejects combinations that make no
 * sense, and hands over to one mode. At most one mode option may be given; with none, the folder
 * or image is checked. Modes that make a medium or an image, and the check of an image, run from
 * the starting directory. The others run after the program has entered the medium folder, so
 * output paths are made absolute before that step. The value returned by the chosen mode becomes
 * the exit status.
 */
#include <glib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "tools/ControlBoxes.h"
#include "tools/ImageLint.h"
#include "tools/Lint.h"
#include "tools/MakeImage.h"
#include "tools/MakeMedium.h"
#include "tools/MediumLanguages.h"
#include "tools/NewMedium.h"
#include "platform/system/Files.h"
#include "presentation/MediumSnapshot.h"
#include "tools/MenuPreview.h"
#include "tools/RenderAll.h"
#include "tools/SettingsJson.h"
#include "tools/TryOut.h"
#include "tools/WatchMedium.h"

namespace {

constexpr int kExitUsage = 2;

// Strings filled in by GLib's option parser come from its allocator and must go back through
// g_free, not delete.
struct GFreer {
    void operator()(gchar* text) const { g_free(text); }
};
using OwnedText = std::unique_ptr<gchar, GFreer>;

// GLib writes through pointers to these fields, so the flags have to be gboolean and the numbers
// gint; a C++ bool would be too small for what is stored. The defaults also mean "not given":
// hover -1 is no button, a null string is an absent option.
struct Options {
    gboolean json = FALSE;
    gchar* render = nullptr;
    gchar* renderAll = nullptr;
    gchar* makeMedium = nullptr;
    gchar* makeImage = nullptr;
    gchar* newMedium = nullptr;
    gchar* watch = nullptr;
    gchar* lang = nullptr;
    gboolean notes = FALSE;
    gboolean tryOut = FALSE;
    gboolean version = FALSE;
    gboolean overlay = FALSE;
    gint depth = 24;
    gint page = 0;
    gint hover = -1;
    std::string directory = ".";
};

// Returns the exit status so that callers can report and leave in one statement.
int Usage(const char* message)
{
    std::fprintf(stderr, "discmenu-check: %s\nTry 'discmenu-check --help'.\n", message);
    return kExitUsage;
}

// Files the author names are taken relative to where the author stands; the medium is
// entered after.
std::string Absolute(const gchar* path)
{
    return std::filesystem::absolute(path).string();
}

int Render(const presentation::MediumSnapshot& medium, const Options& options, const std::string& output)
{
    MenuPreview preview(medium);
    // Without a page or hover the preview stays as it was first built. Page 3 alone calls Show(3,
    // nullopt); hover 2 alone calls Show(0, 2).
    if (options.page != 0 || options.hover >= 0)
        preview.Show(options.page, options.hover >= 0 ? std::optional<int>(options.hover) : std::nullopt);
    std::vector<HeadlessBackend::FrameMark> marks;
    if (options.overlay) {
        // The boxes are taken from the form after Show, so they match the page being written.
        // Without the overlay the list stays empty and the picture has no outlines.
        for (const ControlBox& control : ShownControlBoxes(preview.Form()))
            marks.push_back({control.box, BoxCoordinates(control.box), BoxColor(control.kind)});
    }
    if (!preview.Backend().WritePng(output, marks)) {
        std::fprintf(stderr, "discmenu-check: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    // The entries hold addresses inside options, which must outlive the parse. The all-null entry
    // at the end tells GLib where the list stops.
    const GOptionEntry entries[] = {
        {"json", 0, 0, G_OPTION_ARG_NONE, &options.json, "Print what the menu reads from the settings file as JSON", nullptr},
        {"render", 0, 0, G_OPTION_ARG_FILENAME, &options.render, "Write the menu as it is first shown to a PNG file", "OUT.png"},
        {"render-all", 0, 0, G_OPTION_ARG_FILENAME, &options.renderAll,
         "Write every page and every highlighted item as PNG files, with an index.html", "OUTDIR"},
        {"watch", 0, 0, G_OPTION_ARG_FILENAME, &options.watch,
         "Render as --render-all does, and again whenever autorun.inf or a picture it names changes, until "
         "interrupted; the index.html reloads itself",
         "OUTDIR"},
        {"make-medium", 0, 0, G_OPTION_ARG_FILENAME, &options.makeMedium,
         "Put the discmenu program and the starter autorun.sh into a folder that is to become a medium", "DIR"},
        {"try", 0, 0, G_OPTION_ARG_NONE, &options.tryOut,
         "Open the menu on the desktop to try it out: a command that would start something is printed instead",
         nullptr},
        {"make-image", 0, 0, G_OPTION_ARG_FILENAME, &options.makeImage,
         "Write an image of the medium folder: a disc (ISO 9660 with Rock Ridge and Joliet, in read order) for "
         "OUT.iso, a stick (FAT) for OUT.img",
         "OUT.iso|OUT.img"},
        {"overlay", 0, 0, G_OPTION_ARG_NONE, &options.overlay,
         "With --render: outline each button, caption box and the copyright line with its coordinates", nullptr},
        {"version", 0, 0, G_OPTION_ARG_NONE, &options.version, "Print the version and exit", nullptr},
        {"new", 0, 0, G_OPTION_ARG_FILENAME, &options.newMedium,
         "Make a folder a new medium to start from: a commented autorun.inf, placeholder pictures, a sample install "
         "script, the program and the starter",
         "DIR"},
        {"lang", 0, 0, G_OPTION_ARG_STRING, &options.lang,
         "Read the sections of this language (de, de_AT; '' for the base sections alone) instead of the one the "
         "environment prefers",
         "LL[_CC]"},
        {"notes", 0, 0, G_OPTION_ARG_NONE, &options.notes, "With the check: list the notes as well", nullptr},
        {"depth", 0, 0, G_OPTION_ARG_INT, &options.depth, "Colour depth of the display in bits per pixel (default 24)", "BITS"},
        {"page", 0, 0, G_OPTION_ARG_INT, &options.page, "With --render: show page N (0 to 7)", "N"},
        {"hover", 0, 0, G_OPTION_ARG_INT, &options.hover, "With --render: rest the pointer on the button of SLOT (0 to 4)", "SLOT"},
        {nullptr, 0, 0, G_OPTION_ARG_NONE, nullptr, nullptr, nullptr},
    };
    GOptionContext* context = g_option_context_new("[DIR] - check the start-up menu of a medium folder");
    g_option_context_add_main_entries(context, entries, nullptr);
    g_option_context_set_description(context,
                                     "Without an option, checks the folder (default: the current one) and lists "
                                     "every problem the menu would meet.\nExit status: 0 no problem, 1 warnings "
                                     "only, 2 errors or a usage error.");
    GError* error = nullptr;
    // Parsing removes the options it recognises from argc and argv, so afterwards argc is 1
    // without a folder and 2 with one.
    const bool parsed = g_option_context_parse(context, &argc, &argv, &error);
    g_option_context_free(context);
    // Ownership is taken before the first return, so each way out of main frees the strings. Later
    // code tests and reads these owners, not the raw fields in options.
    const OwnedText render(options.render), renderAll(options.renderAll), makeMedium(options.makeMedium),
        newMedium(options.newMedium), watch(options.watch), lang(options.lang),
        makeImage(options.makeImage);
    if (!parsed) {
        // The message belongs to the error, so it is printed before the error is freed.
        const int status = Usage(error->message);
        g_error_free(error);
        return status;
    }
    if (options.version) {
        std::printf("discmenu-check %s\n", DISCMENU_VERSION);
        return 0;
    }
    if (argc > 2)
        return Usage("name at most one folder");
    if (argc == 2)
        options.directory = argv[1];
    // Only options that choose a mode are counted: --json with --render gives 2 and is refused.
    // --overlay, --page, --hover, --depth, --lang and --notes only adjust a mode or the check.
    const int modes = (options.json ? 1 : 0) + (render ? 1 : 0) + (renderAll ? 1 : 0) + (makeMedium ? 1 : 0) +
                      (newMedium ? 1 : 0) + (watch ? 1 : 0) + (options.tryOut ? 1 : 0) + (makeImage ? 1 : 0);
    if (modes > 1)
        return Usage("give only one of --json, --render, --render-all, --watch, --make-medium, --make-image, --new and "
                     "--try");
    if (options.depth < 1 || options.depth > 32)
        return Usage("--depth takes 1 to 32 bits per pixel");
    if (options.page < 0 || options.page >= PageCount)
        return Usage("--page takes 0 to 7");
    if (options.hover < -1 || options.hover >= SlotCount)
        return Usage("--hover takes a slot from 0 to 4");
    if (!render && (options.page != 0 || options.hover >= 0 || options.overlay))
        return Usage("--page, --hover and --overlay go with --render");
    if (options.notes && modes > 0)
        return Usage("--notes goes with the check alone");
    // Checked before a mode is chosen, so a refused language code is a usage error even for modes
    // that never use it. An absent option is passed on as null.
    const auto languages = LanguagesAskedFor(lang.get());
    if (!languages)
        return Usage("--lang takes a language code such as de or de_AT, or '' for the base sections");
    if (makeMedium) {
        // The folder is the option's own argument here; a second one on the command line would be
        // ambiguous.
        if (argc == 2)
            return Usage("--make-medium names its folder itself");
        return MakeMedium(makeMedium.get());
    }
    // Both paths are passed as typed and still mean what the user wrote, because the current
    // directory has not changed yet.
    if (makeImage)
        return MakeImage(makeImage.get(), options.directory);
    if (newMedium) {
        if (argc == 2)
            return Usage("--new names its folder itself");
        return NewMedium(newMedium.get());
    }

    // A disc or stick image is checked as each of its namespaces shows it.
    std::error_code notFolder;
    // The name decides the kind of image, but a real folder called "disc.iso" is still treated as
    // a folder. The error_code overload does not throw; a path that cannot be examined counts as
    // no folder and goes to the image check.
    if (const auto kind = ImageKindOfName(options.directory);
        kind && argc == 2 && !std::filesystem::is_directory(options.directory, notFolder)) {
        if (modes > 0)
            return Usage("an image is only checked; give its folder to the other modes");
        return LintImage(options.directory, *kind, options.notes);
    }
    // At most one of the three is set, as the mode count above ensures. For the other modes the
    // output stays empty and is not used.
    const gchar* outputOption = render ? render.get() : renderAll ? renderAll.get() : watch.get();
    const std::string output = outputOption ? Absolute(outputOption) : "";
    // From here on the medium is the current directory, which GetCurrentDir below relies on. A
    // folder that cannot be entered gives the usage status 2.
    if (chdir(options.directory.c_str()) != 0) {
        std::fprintf(stderr, "discmenu-check: cannot open the folder %s\n", options.directory.c_str());
        return kExitUsage;
    }
    if (options.tryOut)
        return TryOut(lang.get());
    if (watch)
        return WatchMedium(output, options.depth);
    // The pages and the check look at the menu of every language the file has.
    if (renderAll)
        return RenderEveryLanguage(output, LoadEveryLanguage(options.depth)) ? 0 : 1;
    // With the other modes already returned, having neither option left means the plain check.
    // --render and --json go on to share the one snapshot loaded below, in the languages asked
    // for.
    if (!render && !options.json)
        return RunLint(LoadEveryLanguage(options.depth), options.notes);
    const presentation::MediumSnapshot medium =
        presentation::LoadMedium(GetCurrentDir(), options.depth, presentation::LoadPurpose::Check, *languages);
    if (render)
        return Render(medium, options, output);
    // Set by SettingsJson through its reference parameter. The JSON is printed either way, so a
    // failure shows only in the exit status.
    bool failed = false;
    std::printf("%s\n", SettingsJson(medium, failed).c_str());
    return failed ? 1 : 0;
}
