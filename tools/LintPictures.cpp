#include "tools/Lint.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/graphics/PictureKinds.h"
#include "platform/system/Files.h"
#include "tools/MenuProbe.h"
#include "tools/NameMatch.h"
#include "tools/SettingsSource.h"

namespace {

using ReadGraphic = TPicture::ReadResult (*)(std::span<const std::byte>, const PictureView&);

struct PictureKind {
    const char* name;
    ReadGraphic read;
};

// The kinds the menu reads, by the names people know them by. Which extension stands for
// which kind is the picture table's to say.
constexpr PictureKind kKinds[] = {
    {"bitmap", TBitmap::Read}, {"JPEG", TJPEGImage::Read}, {"icon", TIcon::Read}, {"metafile", TMetafile::Read}};

struct PictureSetting {
    const char* key;
    const char* effect;  // what the menu shows when the picture does not load
    TImage* target;      // where the menu loads it
    TImage* shownIn;     // the box it is seen in
};

const PictureKind* KindOfExtension(const std::string& name)
{
    const TPicture::FileFormat* format = TPicture::FindFileFormat(name);
    if (!format)
        return nullptr;
    const ReadGraphic* read = format->reader.target<ReadGraphic>();
    for (const PictureKind& kind : kKinds) {
        if (read && *read == kind.read)
            return &kind;
    }
    return nullptr;
}

std::string Plural(int count, const char* what)
{
    return std::to_string(count) + " " + what;
}

// What of a picture falls outside its box: the backdrop is seen from its top-left corner,
// a button centred in its box, each offset truncated toward zero.
std::optional<std::string> CutOff(const TPicture& picture, const TImage& box)
{
    const int width = picture.Width();
    const int height = picture.Height();
    if (width <= box.Width() && height <= box.Height())
        return std::nullopt;
    const int left = box.Center() ? (box.Width() - width) / 2 : 0;
    const int top = box.Center() ? (box.Height() - height) / 2 : 0;
    const std::pair<int, const char*> edges[] = {{std::max(0, -left), "at the left"},
                                                 {std::max(0, left + width - box.Width()), "at the right"},
                                                 {std::max(0, -top), "at the top"},
                                                 {std::max(0, top + height - box.Height()), "at the bottom"}};
    std::string parts;
    for (const auto& [pixels, edge] : edges) {
        if (pixels == 0)
            continue;
        parts += (parts.empty() ? "" : ", ") + Plural(pixels, pixels == 1 ? "pixel" : "pixels") + " " + edge;
    }
    return "the picture is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, larger than the " +
           std::to_string(box.Width()) + " x " + std::to_string(box.Height()) + (box.Center() ? " button box" : " window") +
           ": " + parts + " are cut off";
}

void CheckPicture(const SettingsSource& settings, const PictureSetting& setting, FindingList& findings)
{
    const std::string name = settings.Read("ZVK-Layout", setting.key);
    if (name.empty())
        return;
    const settings::ProfileEntry* entry = settings.Entry("ZVK-Layout", setting.key);
    const auto report = [&](Severity severity, const std::string& message) {
        findings.Add(severity, entry->line, entry->key, message);
    };
    const std::string effect = std::string(": ") + setting.effect;
    if (!FileExists(name)) {
        std::error_code error;
        const bool folder = std::filesystem::is_directory(ResolvePath(name), error);
        report(Severity::Error, (folder ? name + " is a folder, not a picture" : "there is no file " + name) + effect);
        return;
    }
    const PictureKind* kind = KindOfExtension(name);
    if (!kind) {
        const std::string extension = TPicture::ExtensionOf(name);
        report(Severity::Error,
               (extension.empty() ? std::string("the name has no extension, so the menu never loads it")
                                  : "." + extension + " pictures are never loaded") +
                   " (the menu reads .bmp, .jpg, .jpeg, .ico, .wmf and .emf)" + effect);
        return;
    }
    TPicture picture;
    if (!picture.LoadFromFile(name, setting.target->View())) {
        report(Severity::Error, std::string("the file is not a valid ") + kind->name + " (" + picture.LastReason() + ")" + effect);
        return;
    }
    for (const std::string& note : picture.Graphic()->Notes())
        report(Severity::Warning, "the picture is not shown quite as it was drawn: " + note);
    if (const auto cut = CutOff(picture, *setting.shownIn))
        report(Severity::Warning, *cut);
    if (const auto note = ConvertedNameNote(name))
        report(Severity::Note, *note);
}

}  // namespace

void CheckPictures(const SettingsSource& settings, MenuProbe& probe, FindingList& findings)
{
    TFormPreinstaller& form = probe.Form();
    const PictureSetting pictures[] = {
        {"ButtonUp", "the items show their captions without buttons", form.ImageButtonUp, form.ItemImages[0]},
        {"ButtonGlow", "a highlighted item shows no button", form.ImageButtonGlow, form.ItemImages[0]},
        {"Backdrop", "the window shows its plain grey instead of a backdrop", form.ImageBackground,
         form.ImageBackground},
        {"BackdropLowRes", "on displays of 1 to 7 bits per pixel the window shows its plain grey instead of a backdrop",
         form.ImageBackground, form.ImageBackground},
    };
    for (const PictureSetting& setting : pictures)
        CheckPicture(settings, setting, findings);
}
