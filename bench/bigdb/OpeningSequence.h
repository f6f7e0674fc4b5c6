#pragma once

#include "db/TVOXA_DM.h"

#include <QString>
#include <QStringList>

#include <memory>

// The data module's opening sequence alone, as both benchmarks measure it:
// construct the data module, attach both connections as SYSDBA, start the
// transactions, assign the record events and open every dataset in order
// (admin: the activity log too). *opened tells whether the sequence ran to
// its end.
inline std::unique_ptr<TVOXA_DM> openOfficeModule(const QString& databaseName, const QStringList& sysdbaParams,
                                                  bool admin, bool* opened)
{
    auto dm = std::make_unique<TVOXA_DM>();
    dm->IBDBVOXA.attach(databaseName, sysdbaParams);
    dm->IB_TRVOXA.start();
    dm->IBDBUSERS.attach(databaseName, sysdbaParams);
    dm->IB_TRUSERS.start();
    dm->DoGenericEventAssignments();
    dm->state().CurrentUser.UserNm = QStringLiteral("SYSDBA");
    dm->state().CurrentUser.IsAdmin = admin ? 1 : 0;
    *opened = dm->OpenDatasets();
    return dm;
}
