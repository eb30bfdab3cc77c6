#include "tests/support/MenuSession.h"

#include "app/Startup.h"

MenuSession::MenuSession() : backend_(std::make_unique<HeadlessBackend>()) {}

MenuSession::~MenuSession()
{
    End();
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
