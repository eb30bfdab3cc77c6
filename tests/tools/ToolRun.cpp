#include "ToolRun.h"

#include <cairo.h>
#include <sys/wait.h>

#include <cstdio>

namespace tool_test {

namespace fs = std::filesystem;

Result RunShell(const std::string& command)
{
    Result result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.output.append(buffer, count);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

Result RunCheck(const std::string& arguments)
{
    return RunShell(std::string(DISCMENU_CHECK) + " " + arguments + " 2>/dev/null");
}

std::string Quote(const fs::path& path)
{
    return "'" + path.string() + "'";
}

std::vector<std::uint32_t> ReadPng(const fs::path& path, int& width, int& height)
{
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    std::vector<std::uint32_t> pixels;
    width = height = 0;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        width = cairo_image_surface_get_width(surface);
        height = cairo_image_surface_get_height(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] & 0xFFFFFF);
    }
    cairo_surface_destroy(surface);
    return pixels;
}

}  // namespace tool_test
