#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "menu/Main.h"
#include "platform/controls/TApplication.h"
#include "platform/headless/HeadlessBackend.h"
#include "presentation/MediumSnapshot.h"
#include "tests/support/files/WorkingFolder.h"

// A menu started the way the program starts it, headless, in a temporary medium folder
// that the test fills first. The current directory is the medium while the session lives.
class MenuSession {
public:
    MenuSession();
    ~MenuSession();

    const std::filesystem::path& Medium() const { return medium_.Path(); }
    // Writes a file of the medium (folders are made as needed).
    void Write(const std::string& relativePath, std::string_view bytes) const { medium_.Write(relativePath, bytes); }
    void Write(const std::string& relativePath, std::span<const std::byte> bytes) const { medium_.Write(relativePath, bytes); }
    void WriteSettings(const std::string& text) const { Write("autorun.inf", text); }

    // The display the menu will start on (before Start).
    void SetDisplay(MonitorGeometry monitor, int colorDepth = 24)
    {
        backend_ = std::make_unique<HeadlessBackend>(monitor, colorDepth);
    }

    // The language preferences the medium is loaded for (before Start); none by default.
    void SetLanguages(std::vector<std::string> languages) { languages_ = std::move(languages); }

    // Start-up through the show sequence and the first showing.
    void Start();

    // Shutdown: the application goes, with the window it owns.
    void End();

    HeadlessBackend& Backend() { return *backend_; }
    TFormPreinstaller& Form() { return MenuForm(*application_); }
    TApplication& App() { return *application_; }
    // The medium as the menu loaded it at Start.
    const presentation::MediumSnapshot& Snapshot() const { return *snapshot_; }

private:
    WorkingFolder medium_;
    std::unique_ptr<HeadlessBackend> backend_;
    std::vector<std::string> languages_;
    std::optional<presentation::MediumSnapshot> snapshot_;
    std::unique_ptr<TApplication> application_;
};

// The middle of a control's box, in window coordinates.
inline std::pair<int, int> CentreOf(const TControl* control)
{
    const TRect box = control->WindowRect();
    return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}
