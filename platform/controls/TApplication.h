#pragma once

#include <cstdint>
#include <exception>
#include <vector>
#include <string>

#include "platform/controls/Backend.h"
#include "platform/controls/TComponent.h"
#include "platform/controls/TForm.h"
#include "platform/controls/TScreen.h"
#include "platform/system/Exception.h"

// Flags of the message box: its icon.
inline constexpr unsigned MB_OK = 0x00;
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONWARNING = 0x30;

// The application object, made by whoever runs the menu and handed to the window it owns:
// its title captions the taskbar entry and every box, its
// main window is the first one created, and its event delivery shows every failure of a
// handler in the error box and goes on.
class TApplication : public TComponent {
public:
    explicit TApplication(Backend& backend);
    ~TApplication() override;

    void Initialize() { initialized_ = true; }
    bool Initialized() const { return initialized_; }

    const std::string& Title() const { return title_; }
    void SetTitle(std::string title);

    template <typename T>
    void CreateForm(T*& reference)
    {
        reference = Create<T>();
        if (!mainForm_) {
            mainForm_ = reference;
            backend_.CreateWindow(*reference);
        }
    }
    TForm* MainForm() const { return mainForm_; }

    // Shows the main window (running its show event first) and delivers events until the
    // main window is closed.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }

    // `detail`, where given, is a second, smaller line under the text.
    void MessageBox(const std::string& text, const std::string& caption, unsigned flags,
                    const std::string& detail = {});
    // The error box: the failure's message, with a full stop where it ends in neither
    // ".", "!" nor ")" or any other character up to ".", under the application's title.
    void ShowException(const std::string& message);

    // Runs a handler the way the event loop delivers an event: a failure it raises is shown
    // in the error box and goes no further.
    template <typename Handler>
    void Deliver(Handler&& handler) noexcept
    {
        try {
            handler();
        } catch (const Exception& failure) {
            ShowException(failure.Message());
        } catch (const std::exception& failure) {
            ShowException(failure.what());
        }
    }

    // Starts a timer of the backend whose every firing is delivered as the event loop
    // delivers an event; StopTimer of the backend stops it.
    template <typename Handler>
    std::uint64_t StartTimer(unsigned milliseconds, Handler handler)
    {
        return backend_.StartTimer(milliseconds, [this, handler = std::move(handler)] { Deliver(handler); });
    }

    // The taskbar picture: size × size premultiplied ARGB pixels.
    void SetIcon(int size, const std::vector<std::uint32_t>& pixels);

    Backend& GetBackend() { return backend_; }
    TScreen& Screen() { return screen_; }

private:
    Backend& backend_;
    TScreen screen_;
    bool initialized_ = false;
    std::string title_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
};

// The error box's text for a failure's message.
std::string ErrorBoxText(const std::string& message);
