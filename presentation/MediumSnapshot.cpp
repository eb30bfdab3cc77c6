#include "presentation/MediumSnapshot.h"

#include "platform/graphics/PictureKinds.h"
#include "presentation/Placement.h"
#include "settings/MenuCommand.h"
#include "settings/MenuLanguage.h"
#include "settings/SettingsFile.h"

namespace presentation {

namespace {

using settings::SettingKey;

// The picture table as the menu has it: "jpg" joins the kinds the platform reads, once
// for the whole process, whoever loads first.
void RegisterMenuPictureFormats()
{
    static const bool registered = [] {
        TPicture::RegisterFileFormat("jpg", "JPEGs", TJPEGImage::Read);
        return true;
    }();
    (void)registered;
}

// The menu loads its pictures in this order, each into its box.
struct ArtworkTarget {
    std::string MenuSettings::*file;
    DesignRole box;
};
constexpr ArtworkTarget kArtworkOrder[] = {
    {&MenuSettings::BackdropFile, DesignRole::Backdrop},
    {&MenuSettings::ButtonUpFile, DesignRole::ButtonUp},
    {&MenuSettings::ButtonGlowFile, DesignRole::ButtonGlow},
};

// A picture the menu would load: a name that is empty or names no file loads nothing, and
// neither does a file its kind can't read.
void LoadArtwork(ArtworkLoad& load, const ComponentDesign& box)
{
    load.exists = ResolvedFileExists(load.path);
    if (!load.exists) {
        load.reason = "there is no file " + load.name;
        return;
    }
    auto picture = std::make_unique<TPicture>();
    if (!picture->LoadFromFile(load.path, PictureViewOf(box))) {
        load.reason = picture->LastReason();
        return;
    }
    load.picture = std::move(picture);
}

void LoadPictures(MediumSnapshot& medium, LoadPurpose purpose)
{
    RegisterMenuPictureFormats();
    for (const ArtworkTarget& target : kArtworkOrder) {
        for (const SettingKey& setting : settings::SettingKeys()) {
            const auto* file = std::get_if<std::string MenuSettings::*>(&setting.destination);
            if (setting.kind != settings::SettingKind::FileName || !file || *file != target.file)
                continue;
            const bool shown = settings::ReadOnDepth(setting.depths, medium.colorDepth);
            if (!shown && purpose == LoadPurpose::Menu)
                continue;
            // What the menu got for the key on this display, or what the file gives for the
            // other display's backdrop.
            std::string name = shown ? medium.values.*target.file
                                     : settings::LanguageSections(medium.profile, medium.language.value_or(""))
                                           .Read(setting.section, setting.key);
            if (name.empty())
                continue;
            ArtworkLoad load;
            load.setting = &setting;
            load.path = ResolvePathIn(medium.folder, name);
            load.name = std::move(name);
            load.shown = shown;
            LoadArtwork(load, DesignOf(target.box));
            medium.pathsLookedFor.push_back(load.path);
            medium.artwork.push_back(std::move(load));
        }
    }
}

void PlanItems(MediumSnapshot& medium, LoadPurpose purpose)
{
    for (const settings::SettingRead& read : medium.reading.reads) {
        if (!read.item || read.item->destination != &MenuActions::Caption)
            continue;
        ItemLoad item{read.slot, read.page, std::nullopt};
        const std::string& command = medium.values.MenuEntries[read.slot][read.page].Command;
        if (purpose == LoadPurpose::Check && CommandOf(command) == MenuCommand::Launch) {
            item.plan = PlanCommandIn(medium.folder, command);
            if (!IsUri(command) && !item.plan->entry.empty())
                medium.pathsLookedFor.push_back(item.plan->entry);
        }
        medium.items.push_back(std::move(item));
    }
}

// The show sequence moves each group as a block from its design place, and the copyright
// line only where it then lies wholly on the backdrop, at the size of its final text.
void Place(MediumSnapshot& medium)
{
    const MenuSettings& values = medium.values;
    Placement& placement = medium.placement;
    for (int slot = 0; slot < SlotCount; ++slot) {
        const bool groupOne = slot < kGroupOneSlots;
        const ComponentDesign& anchor = DesignOf(DesignRole::ItemButton, groupOne ? 0 : kGroupOneSlots);
        const std::int32_t top = groupOne ? values.GroupOneTop : values.GroupTwoTop;
        const std::int32_t left = groupOne ? values.GroupOneLeft : values.GroupTwoLeft;
        const auto moved = [&](const ComponentDesign& member) {
            return Point{GroupMemberPosition(member.left, anchor.left, left), GroupMemberPosition(member.top, anchor.top, top)};
        };
        placement.buttons[slot] = moved(DesignOf(DesignRole::ItemButton, slot));
        placement.captions[slot] = moved(DesignOf(DesignRole::ItemCaption, slot));
    }
    const ComponentDesign& copyright = DesignOf(DesignRole::Copyright);
    const ComponentDesign& backdrop = DesignOf(DesignRole::Backdrop);
    placement.copyrightSize = render::MeasureCaption(DesignFont(copyright.label), values.CopyrightText);
    if (CopyrightMovesTo(values.CRTop, backdrop.height, placement.copyrightSize.height))
        placement.copyrightTop = values.CRTop;
    if (CopyrightMovesTo(values.CRLeft, backdrop.width, placement.copyrightSize.width))
        placement.copyrightLeft = values.CRLeft;
}

MediumSnapshot Begin(const std::string& folder, int colorDepth)
{
    MediumSnapshot medium;
    medium.folder = folder;
    medium.colorDepth = colorDepth;
    medium.settingsPath = settings::SettingsFilePath(folder);
    medium.pathsLookedFor.push_back(medium.settingsPath);
    return medium;
}

MediumSnapshot Complete(MediumSnapshot medium, settings::ProfileFile profile, LoadPurpose purpose,
                        std::span<const std::string> languages)
{
    medium.profile = std::move(profile);
    medium.language = settings::ChooseLanguage(medium.profile, languages);
    medium.reading = settings::ReadSettings(settings::LanguageSections(medium.profile, medium.language.value_or("")),
                                            medium.colorDepth, medium.values);
    // A failing integer ends the show sequence before the artwork and the pages: nothing
    // of them is loaded, as the menu loads nothing of them.
    if (!medium.reading.failure) {
        LoadPictures(medium, purpose);
        PlanItems(medium, purpose);
    }
    // Last, as it measures the copyright line: the pictures are decoded while the font
    // system reads its configuration.
    Place(medium);
    return medium;
}

}  // namespace

const TPicture* MediumSnapshot::PictureFor(std::string MenuSettings::*file) const
{
    for (const ArtworkLoad& load : artwork) {
        if (load.shown && load.picture && std::get<std::string MenuSettings::*>(load.setting->destination) == file)
            return load.picture.get();
    }
    return nullptr;
}

const ArtworkLoad* MediumSnapshot::ArtworkOf(std::string_view key) const
{
    for (const ArtworkLoad& load : artwork) {
        if (load.setting->key == key)
            return &load;
    }
    return nullptr;
}

std::optional<std::string> MediumSnapshot::SettingsProblemText() const
{
    if (settingsProblem == FileProblem::None)
        return std::nullopt;
    return DescribeFileProblem(settingsProblem, kMaxMediumFileBytes);
}

MediumSnapshot LoadMedium(const std::string& folder, int colorDepth, LoadPurpose purpose,
                          std::span<const std::string> languages)
{
    MediumSnapshot medium = Begin(folder, colorDepth);
    FileContent bytes = ReadRegularFile(medium.settingsPath, kMaxMediumFileBytes);
    if (bytes.Problem() != FileProblem::Missing)
        medium.settingsFileName = medium.settingsPath.substr(medium.settingsPath.find_last_of('/') + 1);
    medium.settingsProblem = bytes.Problem();
    // A settings file without text reads as one without keys, as a missing one does.
    settings::ProfileFile profile = bytes ? settings::ProfileFile::Parse(*bytes) : settings::ProfileFile{};
    return Complete(std::move(medium), std::move(profile), purpose, languages);
}

MediumSnapshot LoadMediumWithSettings(const std::string& folder, std::span<const std::byte> settingsFile,
                                      int colorDepth, LoadPurpose purpose, std::span<const std::string> languages)
{
    MediumSnapshot medium = Begin(folder, colorDepth);
    medium.settingsFileName = "autorun.inf";
    return Complete(std::move(medium), settings::ProfileFile::Parse(settingsFile), purpose, languages);
}

bool LoadsAlikeOnDepths(int colorDepth, int otherDepth)
{
    for (const SettingKey& setting : settings::SettingKeys()) {
        if (settings::ReadOnDepth(setting.depths, colorDepth) != settings::ReadOnDepth(setting.depths, otherDepth))
            return false;
    }
    return true;
}

TFont DesignFont(const LabelDesign& label)
{
    TFont font;
    font.SetName("Arial");
    font.SetHeight(label.fontHeight);
    font.SetBold(label.bold);
    font.SetColor(label.fontColor);
    return font;
}

}  // namespace presentation
