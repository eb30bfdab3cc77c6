// A stand-in menu on the GTK backend, for the tests of the backend itself and for timing its
// first frame: one 600 x 400 window with one item, shown by the same sequence the menu uses.
//
//   discmenu-backend-demo [--title TEXT] [--fail-show MESSAGE] [--hint TEXT] [--report-first-frame]
//
// --fail-show makes the show event fail as a bad settings file does; a click on the item
// closes the window; --report-first-frame prints one line once the first frame is on the
// server.
#include <gdk/gdk.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/controls/TApplication.h"
#include "platform/controls/TLabel.h"
#include "platform/gtk/GtkBackend.h"

namespace {

struct DemoOptions {
    std::string title = "Backend demo";
    std::string failure;
    std::string hint;
    bool reportFirstFrame = false;
};

DemoOptions Parse(int argc, char** argv)
{
    DemoOptions options;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        const bool hasValue = index + 1 < argc;
        if (argument == "--title" && hasValue)
            options.title = argv[++index];
        else if (argument == "--fail-show" && hasValue)
            options.failure = argv[++index];
        else if (argument == "--hint" && hasValue)
            options.hint = argv[++index];
        else if (argument == "--report-first-frame")
            options.reportFirstFrame = true;
    }
    return options;
}

DemoOptions Options;

gboolean ReportFirstFrame(gpointer)
{
    gdk_display_sync(gdk_display_get_default());
    std::printf("first frame\n");
    std::fflush(stdout);
    return G_SOURCE_REMOVE;
}

class DemoForm : public TForm {
public:
    explicit DemoForm(TComponent* owner) : TForm(owner)
    {
        SetBounds(0, 0, 600, 400);
        TLabel* item = Create<TLabel>();
        item->SetParent(this);
        item->SetBounds(100, 100, 200, 30);
        item->SetAutoSize(false);
        item->Font().SetHeight(20);
        item->Font().SetColor(clBlack);
        item->SetColor(clWhite);
        item->SetCaption("Close the demo");
        item->SetCursor(crHandPoint);
        item->SetHint(Options.hint);
        item->SetShowHint(true);
        item->OnClick = [this](TObject*) { Close(); };
        OnShow = [](TObject*) {
            if (!Options.failure.empty())
                throw Exception(Options.failure);
        };
    }

    void Paint(cairo_t* cr) const override
    {
        TForm::Paint(cr);
        if (Options.reportFirstFrame && !reported_) {
            reported_ = true;
            // After the paint phase of this frame has ended and sent its drawing.
            g_idle_add(ReportFirstFrame, nullptr);
        }
    }

private:
    mutable bool reported_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    Options = Parse(argc, argv);
    std::string error;
    std::unique_ptr<GtkBackend> backend = GtkBackend::Open(StartupNotification::TakeFromEnvironment(), error);
    if (!backend) {
        std::fprintf(stderr, "discmenu-backend-demo: %s\n", error.c_str());
        return 0;
    }
    TApplication application(*backend);
    application.Initialize();
    application.SetTitle(Options.title);
    DemoForm* form = nullptr;
    application.CreateForm(form);
    application.Run();
    return 0;
}
