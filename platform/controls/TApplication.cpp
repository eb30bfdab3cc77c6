/*
 * Connects the main window to the backend, through which the title, icon, boxes and event loop
 * pass. Run shows the main form, then enters the loop unless showing it already ended the
 * application. Terminate sets the flag Run checks and asks the backend to quit, once.
 */
#include "platform/controls/TApplication.h"

#include <cairo.h>

#include <cstring>

TApplication::TApplication(Backend& backend) : TComponent(nullptr), backend_(backend), screen_(*this)
{
    // The base got a null owner and so a null application; components created later copy this
    // pointer.
    SetApplication(this);
}

TApplication::~TApplication()
{
    // The window and its timers stop what they asked of the backend while the application
    // they ask through still exists.
    DestroyComponents();
}

void TApplication::SetTitle(std::string title)
{
    title_ = std::move(title);
    backend_.SetTitle(title_);
}

void TApplication::SetIcon(int size, const std::vector<std::uint32_t>& pixels)
{
    if (size <= 0 || pixels.size() != static_cast<std::size_t>(size) * static_cast<std::size_t>(size))
        return;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Copied row by row, since cairo's stride may exceed four bytes per pixel times the width.
    for (int y = 0; y < size; ++y)
        std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride, &pixels[static_cast<std::size_t>(y) * size],
                    static_cast<std::size_t>(size) * 4);
    cairo_surface_mark_dirty(surface);
    backend_.SetIcon(surface);
    cairo_surface_destroy(surface);
}

void TApplication::Run()
{
    if (!mainForm_)
        return;
    mainForm_->ShowFirstTime();
    if (!terminated_)
        backend_.RunLoop();
}

void TApplication::Terminate()
{
    if (terminated_)
        return;
    terminated_ = true;
    backend_.Quit();
}

void TApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags,
                              const std::string& detail)
{
    const MessageIcon icon = (flags & 0xF0) == MB_ICONWARNING ? MessageIcon::Warning : MessageIcon::Error;
    backend_.MessageBox({text, detail}, caption, icon);
}

void TApplication::ShowException(const std::string& message)
{
    MessageBox(ErrorBoxText(message), title_, MB_ICONERROR);
}

std::string ErrorBoxText(const std::string& message)
{
    std::string text = message;
    // "Failed" gains a stop; "Done!" keeps its ending, as '!' sorts before '.'. The unsigned
    // comparison makes UTF-8 bytes above 0x7F gain one too.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}
