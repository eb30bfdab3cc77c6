#include "tools/Lint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/graphics/PictureKinds.h"
#include "presentation/FormDesign.h"
#include "tools/Canvas.h"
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
    bool button = false;             // drawn see-through with ThruButton=1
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
    return ListedWithAnd(extensions);
}

// How a picture lies in its box (the backdrop from the window's corner, a button centred):
// at each edge, how far it stops short of the box (positive) or runs past it (negative).
struct Margins {
    int left, right, top, bottom;
};
Margins MarginsIn(const TPicture& picture, const ComponentDesign& box)
{
    const PictureView view = presentation::PictureViewOf(box);
    const int left = PictureOffset(box.width, picture.Width(), view.centred);
    const int top = PictureOffset(box.height, picture.Height(), view.centred);
    return {left, box.width - picture.Width() - left, top, box.height - picture.Height() - top};
}

// "3 pixels at the left, 1 pixel at the bottom": the margins of this sign, edge by edge.
std::string Edges(const Margins& margins, int sign)
{
    const std::pair<int, const char*> edges[] = {{margins.left, "at the left"},
                                                 {margins.right, "at the right"},
                                                 {margins.top, "at the top"},
                                                 {margins.bottom, "at the bottom"}};
    std::string parts;
    for (const auto& [margin, edge] : edges) {
        if (margin * sign > 0)
            parts += (parts.empty() ? "" : ", ") + Counted(margin * sign, "pixel", "pixels") + " " + edge;
    }
    return parts;
}

// "the picture is 80 x 50 pixels, larger than the 76 x 44 button box"
std::string SizeAgainstBox(const TPicture& picture, const ComponentDesign& box, const char* comparison)
{
    return "the picture is " + std::to_string(picture.Width()) + " x " + std::to_string(picture.Height()) +
           " pixels, " + comparison + " than the " + std::to_string(box.width) + " x " + std::to_string(box.height) +
           (presentation::PictureViewOf(box).centred ? " button box" : " window");
}

// What of a picture falls outside its box.
std::optional<std::string> CutOff(const TPicture& picture, const ComponentDesign& box)
{
    if (picture.Width() <= box.width && picture.Height() <= box.height)
        return std::nullopt;
    return SizeAgainstBox(picture, box, "larger") + ": " + Edges(MarginsIn(picture, box), -1) + " are cut off";
}

// What a picture leaves of its box uncovered: the window's grey at the right and bottom of
// a backdrop, the backdrop around a button.
std::optional<std::string> LeftUncovered(const TPicture& picture, const ComponentDesign& box)
{
    if (picture.Width() >= box.width && picture.Height() >= box.height)
        return std::nullopt;
    return SizeAgainstBox(picture, box, "smaller") + ": strips of " + Edges(MarginsIn(picture, box), +1) +
           (presentation::PictureViewOf(box).centred ? " show the backdrop around the button"
                                                     : " show the window's plain grey");
}

// How far (Euclidean, in 0-255 RGB) a pixel beside the see-through colour may lie from it
// and still be seen as its fringe: an edge drawn with smoothing against the key colour
// mixes the two.
constexpr double kHaloDistance = 128;

// A bitmap button drawn see-through: the pixels next to its key colour that are near it but
// not it stay drawn, a rim of the key colour around the shape against the backdrop.
std::optional<std::string> KeyHalo(const TPicture& picture, const ComponentDesign& box)
{
    if (!dynamic_cast<const TBitmap*>(picture.Graphic()))
        return std::nullopt;
    const TRect area{0, 0, box.width, box.height};
    const int left = PictureOffset(box.width, picture.Width(), true);
    const int top = PictureOffset(box.height, picture.Height(), true);
    Canvas plain(area);
    plain.DrawGraphic(*picture.Graphic(), left, top, area, false);
    Canvas keyed(area);
    keyed.DrawGraphic(*picture.Graphic(), left, top, area, true);
    const auto isKey = [&](int x, int y) {
        return area.Contains(x, y) && (plain.At(x, y) >> 24) == 255 && (keyed.At(x, y) >> 24) == 0;
    };
    const auto besideKey = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (isKey(x + dx, y + dy))
                    return true;
            }
        }
        return false;
    };
    std::optional<std::uint32_t> key;
    for (int y = 0; y < box.height && !key; ++y) {
        for (int x = 0; x < box.width && !key; ++x) {
            if (isKey(x, y))
                key = plain.At(x, y) & 0xFFFFFF;
        }
    }
    if (!key)
        return std::nullopt;
    const auto distance = [&](std::uint32_t colour) {
        double sum = 0;
        for (const int shift : {16, 8, 0}) {
            const double channel = static_cast<int>((colour >> shift) & 0xFF) - static_cast<int>((*key >> shift) & 0xFF);
            sum += channel * channel;
        }
        return std::sqrt(sum);
    };
    std::size_t fringe = 0;
    for (int y = 0; y < box.height; ++y) {
        for (int x = 0; x < box.width; ++x) {
            if ((keyed.At(x, y) >> 24) == 255 && besideKey(x, y) && distance(plain.At(x, y) & 0xFFFFFF) <= kHaloDistance)
                ++fringe;
        }
    }
    if (fringe == 0)
        return std::nullopt;
    char colour[8];
    std::snprintf(colour, sizeof colour, "%06X", static_cast<unsigned>(*key));
    return "with ThruButton=1 the see-through colour is the bottom-left pixel's, RGB " + std::string(colour) + ", but " +
           Counted(fringe, "pixel", "pixels") + " beside it lie within a distance of " +
           std::to_string(static_cast<int>(kHaloDistance)) +
           " of it (Euclidean, in 0-255 RGB) without being it: they stay drawn, a fringe of that colour around the "
           "button (smoothing against the key colour makes it; draw the edges hard, or without the key colour)";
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
        const auto nearest = folder ? std::nullopt : NearestOnMedium(name);
        report(Severity::Error, (folder ? name + " is a folder, not a picture" : "there is no file " + name) +
                                    (nearest ? " (did you mean " + *nearest + "?)" : "") + effect);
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
    if (const auto uncovered = LeftUncovered(*load->picture, setting.shownIn))
        report(Severity::Warning, *uncovered);
    if (setting.button && settings.Values().ThruButton) {
        if (const auto halo = KeyHalo(*load->picture, setting.shownIn))
            report(Severity::Warning, *halo);
    }
    if (const auto note = ConvertedNameNote(name))
        report(Severity::Note, *note);
}

}  // namespace

void CheckPictures(const SettingsSource& settings, FindingList& findings)
{
    const ComponentDesign& button = DesignOf(DesignRole::ItemButton, 0);
    const ComponentDesign& backdrop = DesignOf(DesignRole::Backdrop);
    const PictureSetting pictures[] = {
        {"ButtonUp", "the items show their captions without buttons", button, true},
        {"ButtonGlow", "a highlighted item shows no button", button, true},
        {"Backdrop", "the window shows its plain grey instead of a backdrop", backdrop},
        {"BackdropLowRes", "on displays of 1 to 7 bits per pixel the window shows its plain grey instead of a backdrop",
         backdrop},
    };
    for (const PictureSetting& setting : pictures)
        CheckPicture(settings, setting, findings);
}
