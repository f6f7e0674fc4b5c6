#include "app/VoxaShell.h"

#include "mainwindow/TfrmMain.h"

VoxaShell::VoxaShell(const QString& appFolder, ServerAccounts::Scope accounts)
    : users_(*this, *this, *this, *this, std::move(accounts))
{
    state().AppFolder = appFolder;
    connector_.CheckAhead();
    // The main window exists (hidden) before the start-up dialogue runs.
    main_ = std::make_unique<TfrmMain>(*this, *this, *this, *this);
    dm_.setMainWindow(main_.get());
}

VoxaShell::~VoxaShell()
{
    dm_.setMainWindow(nullptr);
    main_.reset();
}

QWidget* VoxaShell::mainWindow() { return main_.get(); }

void VoxaShell::RestartRequiredProc() { main_->RestartRequiredProc(); }

void VoxaShell::ShowOwnerSettings() { main_->ShowOwnerSettings(); }

void VoxaShell::AdministratorModeChanged() { main_->AdministratorModeChanged(); }
