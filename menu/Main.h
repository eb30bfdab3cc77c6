#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/controls/TForm.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TLabel.h"
#include "platform/controls/TPanel.h"
#include "platform/controls/TTimer.h"
#include "settings/MenuSettings.h"

class OpenAction;
class TApplication;
namespace presentation {
struct MediumSnapshot;
}

// The menu window: one page of the menu table in five item slots over a backdrop. Its
// fields (Settings) are what the settings give, copied from the medium's snapshot when the
// show sequence reads them; read by the tests and the authoring tool.
class TFormPreinstaller : public TForm {
public:
    // The window's size as designed, which no setting changes.
    static constexpr int kDesignWidth = 600;
    static constexpr int kDesignHeight = 400;

    explicit TFormPreinstaller(TComponent* owner);
    ~TFormPreinstaller() override;

    // Components, created in the order of the window definition (which is the stacking
    // order), declared in the order of the class.
    TPanel* PanelBackground = nullptr;
    TLabel* LabelActionOne = nullptr;
    TLabel* LabelActionTwo = nullptr;
    TLabel* LabelActionFive = nullptr;
    TImage* ImageBackground = nullptr;
    TImage* ImageActionOne = nullptr;
    TImage* ImageActionTwo = nullptr;
    TImage* ImageActionFive = nullptr;
    TLabel* LabelCopyright = nullptr;
    TLabel* LabelHLColor = nullptr;
    TImage* ImageActionThree = nullptr;
    TLabel* LabelActionThree = nullptr;
    TTimer* TimerRunPause = nullptr;
    TLabel* LabelTextColor = nullptr;
    TImage* ImageButtonUp = nullptr;
    TImage* ImageButtonGlow = nullptr;
    TImage* ImageActionFour = nullptr;
    TLabel* LabelActionFour = nullptr;

    // Event handlers.
    void ImageActionClick(TObject* Sender);
    void LabelMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void ImageBackgroundMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void TimerRunPauseTimer(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, TKey Key, TShiftState Shift);

    // Where the commands of the menu's items are started; set once, before the window shows.
    void SetOpenAction(OpenAction& action) { openAction_ = &action; }
    // What the show sequence applies: the medium as loaded, which outlives the window. Set
    // once, before the window shows; without one the window shows its defaults.
    void SetMedium(const presentation::MediumSnapshot& medium) { medium_ = &medium; }
    // Shows a page of the menu table as navigation shows it (the authoring tool's previews
    // go through here too). Pages outside the table are ignored.
    void SelectPage(std::int32_t page);

    MenuSettings Settings;
    std::array<TLabel*, SlotCount> ItemLabels{};
    std::array<TImage*, SlotCount> ItemImages{};
    std::int32_t PageIndex = 0;

private:
    void CreateComponents();

    void LoadSettings();
    void ApplyLayout();
    void ResetHighlight();
    void LoadArtwork();
    void ShowPage();
    void RunCommand(std::string command);
    void LaunchCommand(const std::string& command);
    void ReportLaunch(std::int32_t result, const std::string& command);

    OpenAction* openAction_ = nullptr;
    const presentation::MediumSnapshot* medium_ = nullptr;

    // The keyboard moves the one highlight the pointer moves and runs what a click runs.
    void HighlightItem(TLabel* label, TImage* image);
    int HighlightedSlot() const;
    void MoveHighlight(int step);
    void RunHighlightedItem();
    // Set while a key runs an item's command, so that a page it shows gets the highlight.
    bool keyboardCommand_ = false;
};

// The menu window of an application that runs the menu.
TFormPreinstaller& MenuForm(TApplication& application);
