/*
 * Runs a menu headlessly: Start loads the medium for the backend's colour depth, then hands
 * application, backend and snapshot to RunMenu.
 */
#include "tests/support/MenuSession.h"

#include "app/Startup.h"

MenuSession::MenuSession() : backend_(std::make_unique<HeadlessBackend>()) {}

MenuSession::~MenuSession()
{
    End();
}

void MenuSession::End()
{
    // The application goes before the snapshot it was run with.
    application_.reset();
    snapshot_.reset();
}

void MenuSession::Start()
{
    snapshot_ = presentation::LoadMedium(medium_.Path().string(), backend_->ColorDepth(), presentation::LoadPurpose::Menu,
                                           languages_);
    application_ = std::make_unique<TApplication>(*backend_);
    RunMenu(*application_, *backend_, *snapshot_);
}
