#include "tests/support/MenuSession.h"

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "app/Startup.h"

MenuSession::MenuSession() : previousDirectory_(std::filesystem::current_path())
{
    std::string pattern = (std::filesystem::temp_directory_path() / "discmenu-medium-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary medium");
    medium_ = pattern;
    std::filesystem::current_path(medium_);
    backend_ = std::make_unique<HeadlessBackend>();
}

MenuSession::~MenuSession()
{
    End();
    std::error_code ignored;
    std::filesystem::current_path(previousDirectory_, ignored);
    std::filesystem::remove_all(medium_, ignored);
}

void MenuSession::Write(const std::string& relativePath, const std::string& bytes) const
{
    const auto path = medium_ / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

void MenuSession::End()
{
    application_.reset();
    FormPreinstaller = nullptr;
}

void MenuSession::Start()
{
    application_ = std::make_unique<TApplication>(*backend_);
    RunMenu(*application_, *backend_);
}
