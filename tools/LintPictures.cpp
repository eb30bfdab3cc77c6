#include "tools/Lint.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/graphics/PictureKinds.h"
#include "presentation/FormDesign.h"
#include "tools/NameMatch.h"
#include "tools/SettingsSource.h"

namespace {

using ReadGraphic = TPicture::ReadResult (*)(std::span<const std::byte>, const PictureView&);
using presentation::ComponentDesign;
using presentation::DesignOf;
using presentation::DesignRole;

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
    const char* effect;            // what the menu shows when the picture does not load
    const ComponentDesign& shownIn;  // the box it is seen in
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

// ".bmp, .jpeg, .jpg, .ico, .wmf and .emf": every extension of the picture table, kind by
// kind.
std::string ExtensionsRead()
{
    std::vector<std::string> extensions;
    for (const PictureKind& kind : kKinds) {
        for (const TPicture::FileFormat& format : TPicture::FileFormats()) {
            if (KindOfExtension("." + format.extension) == &kind)
                extensions.push_back("." + format.extension);
        }
    }
    std::string list;
    for (std::size_t i = 0; i < extensions.size(); ++i)
        list += (i == 0 ? "" : i + 1 == extensions.size() ? " and " : ", ") + extensions[i];
    return list;
}

// What of a picture falls outside its box: the backdrop is seen from its top-left corner,
// a button centred in its box.
std::optional<std::string> CutOff(const TPicture& picture, const ComponentDesign& box)
{
    const int width = picture.Width();
    const int height = picture.Height();
    if (width <= box.width && height <= box.height)
        return std::nullopt;
    const bool centred = box.role != DesignRole::Backdrop;
    const int left = PictureOffset(box.width, width, centred);
    const int top = PictureOffset(box.height, height, centred);
    const std::pair<int, const char*> edges[] = {{std::max(0, -left), "at the left"},
                                                 {std::max(0, left + width - box.width), "at the right"},
                                                 {std::max(0, -top), "at the top"},
                                                 {std::max(0, top + height - box.height), "at the bottom"}};
    std::string parts;
    for (const auto& [pixels, edge] : edges) {
        if (pixels == 0)
            continue;
        parts += (parts.empty() ? "" : ", ") + Counted(pixels, "pixel", "pixels") + " " + edge;
    }
    return "the picture is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, larger than the " +
           std::to_string(box.width) + " x " + std::to_string(box.height) + (centred ? " button box" : " window") +
           ": " + parts + " are cut off";
}

void CheckPicture(const SettingsSource& settings, const PictureSetting& setting, FindingList& findings)
{
    const presentation::ArtworkLoad* load = settings.Medium().ArtworkOf(setting.key);
    if (!load)
        return;
    const std::string& name = load->name;
    const settings::ProfileEntry* entry = settings.Entry("ZVK-Layout", setting.key);
    const auto report = [&](Severity severity, const std::string& message) {
        findings.Add(severity, entry->line, entry->key, message);
    };
    const std::string effect = std::string(": ") + setting.effect;
    if (!load->exists) {
        std::error_code error;
        const bool folder = std::filesystem::is_directory(load->path, error);
        report(Severity::Error, (folder ? name + " is a folder, not a picture" : "there is no file " + name) + effect);
        return;
    }
    const PictureKind* kind = KindOfExtension(name);
    if (!kind) {
        const std::string extension = TPicture::ExtensionOf(name);
        report(Severity::Error,
               (extension.empty() ? std::string("the name has no extension, so the menu never loads it")
                                  : "." + extension + " pictures are never loaded") +
                   " (the menu reads " + ExtensionsRead() + ")" + effect);
        return;
    }
    if (!load->picture) {
        report(Severity::Error, std::string("the file is not a valid ") + kind->name + " (" + load->reason + ")" + effect);
        return;
    }
    for (const std::string& note : load->picture->Graphic()->Notes())
        report(Severity::Warning, "the picture is not shown quite as it was drawn: " + note);
    if (const auto cut = CutOff(*load->picture, setting.shownIn))
        report(Severity::Warning, *cut);
    if (const auto note = ConvertedNameNote(name))
        report(Severity::Note, *note);
}

}  // namespace

void CheckPictures(const SettingsSource& settings, FindingList& findings)
{
    const ComponentDesign& button = DesignOf(DesignRole::ItemButton, 0);
    const ComponentDesign& backdrop = DesignOf(DesignRole::Backdrop);
    const PictureSetting pictures[] = {
        {"ButtonUp", "the items show their captions without buttons", button},
        {"ButtonGlow", "a highlighted item shows no button", button},
        {"Backdrop", "the window shows its plain grey instead of a backdrop", backdrop},
        {"BackdropLowRes", "on displays of 1 to 7 bits per pixel the window shows its plain grey instead of a backdrop",
         backdrop},
    };
    for (const PictureSetting& setting : pictures)
        CheckPicture(settings, setting, findings);
}
