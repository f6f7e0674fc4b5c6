#pragma once

#include <QString>
#include <QStringList>

class Connection;
struct OfficeTable;

// Databases made by earlier versions of the creation script let both roles
// take keys from the generators themselves (and so move them back), let
// administrators read and write the user table, and logged a changed key
// only under its new value. The start-up, once attached as the server
// administrator, brings such a database to the present form:
//
//  - every office table gets its key trigger (a new row without a key takes
//    the next value of the table's generator), which alone may use it;
//  - no role or user keeps USAGE on a generator, nor any right on TBL_USR;
//  - TBL_LOGS gets LOG_TABLE_OLD_ID_FR and the log triggers fill it;
//  - SP_CURRENT_USR shows a logged-in user his own row of TBL_USR;
//  - TBL_USR gets USR_PW_CHANGE, and SP_CURRENT_USR_PW / SP_SET_CURRENT_USR_PW
//    let a logged-in user read and replace his own password digest.
//
// Nothing is dropped: rows, generator values and the roles' rights on the
// office tables stay as they are. A database made by the present script (or
// upgraded before) is left alone.
namespace SchemaUpgrade {

// The procedure that gives the connected user his own row of TBL_USR
// (USER_ID, USR_NM, USR_ADMIN), granted to both roles.
inline const QString kCurrentUserProcedure = QStringLiteral("SP_CURRENT_USR");
// The connected user's own digest and must-change flag (USR_PW, USR_PW_CHANGE),
// and the procedure that replaces his digest and clears the flag.
inline const QString kCurrentPasswordProcedure = QStringLiteral("SP_CURRENT_USR_PW");
inline const QString kSetCurrentPasswordProcedure = QStringLiteral("SP_SET_CURRENT_USR_PW");

// The triggers of one table as the creation script makes them.
QString keyTriggerName(const QString& table);
QString logTriggerName(const QString& table);
QString keyTriggerSql(const OfficeTable& table);
QString logTriggerSql(const OfficeTable& table);

// Makes every change the database still needs and commits. Returns one line
// per change (empty when there was nothing to do).
QStringList apply(Connection& sysdba);

} // namespace SchemaUpgrade
