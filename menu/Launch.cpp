#include "menu/Main.h"

#include "platform/controls/TApplication.h"
#include "platform/shell/OpenAction.h"

void TFormPreinstaller::LaunchCommand(const std::string& command)
{
    Application()->Screen().SetCursor(crAppStart);
    const std::int32_t result = openAction_->ShellExecuteOpen(command);
    ReportLaunch(result, command);
}

void TFormPreinstaller::ReportLaunch(std::int32_t result, const std::string& command)
{
    std::string message;
    if (result <= 32)
        message = "There has been an error running the program.";
    if (message.empty()) {
        TimerRunPause->SetEnabled(true);
        PanelBackground->SetEnabled(false);
        // A timer of no length never fires and a negative one waits for weeks, so a
        // RunDelay of 0 or less means no pause rather than a menu locked for good.
        if (Settings.RunDelay <= 0)
            TimerRunPauseTimer(TimerRunPause);
        return;
    }
    Application()->Screen().SetCursor(crDefault);
    const std::string title = Application()->Title();
    // The fixed text says that something failed; the line under it says what and why, so
    // the person at the menu (or the one who made the medium) can do something about it.
    Application()->MessageBox(message, title, MB_ICONWARNING, command + ": " + openAction_->FailureReason());
}

void TFormPreinstaller::TimerRunPauseTimer(TObject*)
{
    ResetHighlight();
    PanelBackground->SetEnabled(true);
    Application()->Screen().SetCursor(crDefault);
    TimerRunPause->SetEnabled(false);
}
