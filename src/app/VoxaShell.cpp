#include "app/VoxaShell.h"

#include "invoicing/InvoiceDesignActions.h"
#include "records/TfrmMain.h"

VoxaShell::VoxaShell(const QString& appFolder)
{
    state().AppFolder = appFolder;
    connector_.CheckAhead();
    // The main window exists (hidden) before the start-up dialogue runs.
    main_ = std::make_unique<TfrmMain>(*this);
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

void VoxaShell::AC_DesignInvoiceExecute() { ::AC_DesignInvoiceExecute(*this); }
