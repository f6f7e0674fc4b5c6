#pragma once

#include <QString>
#include <QStringList>

class Connection;

// The events by which the database announces committed writes: a trigger on
// every office table but the activity log posts VOXA_<table> after each
// insert, update and delete (the creation script makes them; a database made
// before them gets them from ensure()).
namespace TableEvents {

QString eventName(const QString& table);   // "VOXA_TBL_ORDERS"
QString triggerName(const QString& table); // "EV_TBL_ORDERS"
// The tables that announce their writes.
QStringList tables();
QString triggerSql(const QString& table);

// Adds the triggers the database lacks, in one transaction of its own on a
// connection that may change the schema (SYSDBA); returns the tables it gave
// one. Server errors are raised (DbServerError).
QStringList ensure(Connection& connection);

} // namespace TableEvents
