/*
 * Shows pages of the menu table and runs the items' commands. A click or key reaches
 * ImageActionClick, which looks up the command by slot and current page; RunCommand then closes
 * the menu, launches a program or turns to another page through SelectPage.
 */
#include "menu/Main.h"

#include "settings/MenuCommand.h"

void TFormPreinstaller::ShowPage()
{
    for (int s = 0; s < SlotCount; ++s) {
        const MenuActions& entry = Settings.MenuEntries[s][PageIndex];
        TLabel* label = ItemLabels[s];
        TImage* image = ItemImages[s];
        label->SetCaption(entry.Caption);
        // An empty caption marks an unused slot, which is hidden whole.
        if (label->Caption().empty()) {
            label->SetVisible(false);
            image->SetVisible(false);
        } else {
            label->SetVisible(true);
            image->SetVisible(true);
            label->SetHint(entry.Hint);
            image->SetHint(entry.Hint);
            label->SetAccessibleDescription(TooltipText(entry.Hint));
            label->SetAccessiblePart(image);
        }
    }
    // A page reached by a key shows where the keyboard is: on its first item.
    if (keyboardCommand_) {
        // Clearing the highlight first makes MoveHighlight start before slot 0; otherwise it would
        // go on from the item just run.
        ResetHighlight();
        MoveHighlight(+1);
    }
}

void TFormPreinstaller::SelectPage(std::int32_t page)
{
    if (page < 0 || page >= PageCount)
        return;
    PageIndex = page;
    ShowPage();
}

void TFormPreinstaller::ImageActionClick(TObject* Sender)
{
    const int slot = static_cast<TComponent*>(Sender)->Tag();
    const std::string command = Settings.MenuEntries[slot][PageIndex].Command;
    RunCommand(command);
}

void TFormPreinstaller::RunCommand(std::string command)
{
    const MenuCommand kind = CommandOf(command);
    if (kind == MenuCommand::Exit) {
        Close();
        return;
    }
    if (kind == MenuCommand::Launch) {
        LaunchCommand(command);
        return;
    }
    SelectPage(PageAfter(kind, PageIndex));
}
