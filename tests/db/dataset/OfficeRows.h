/*
 * Builds INSERT statements for a client, a contact of a client, and a currency. The given values
 * are placed into the SQL with QString::arg, and every other required column gets a fixed value.
 */
#pragma once

#include <QString>

// SQL for the few rows the dataset tests start from.
namespace OfficeRows {

// The short name fills CLI_SH_NM and, with " A.Ş." appended, CLI_NAME.
inline QString client(int id, const QString& shortName)
{
    return QStringLiteral("INSERT INTO TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, CLI_TAX_ID, "
                          "CLI_PHONE_1) VALUES (%1, '%2', '%2 A.Ş.', 'Adres', 'Kadıköy', '123', '555')")
        .arg(id)
        .arg(shortName);
}

inline QString contact(int id, int clientId, const QString& name)
{
    return QStringLiteral("INSERT INTO TBL_CLIENT_CONTACTS (CLIENT_CONTACT_ID, CLI_CNT_CLI_FR_ID, CLI_CNT_PRSN_NM) "
                          "VALUES (%1, %2, '%3')")
        .arg(id)
        .arg(clientId)
        .arg(name);
}

inline QString currency(int id, const QString& name, const QString& symbol)
{
    // arg(name, symbol) fills %2 and %3 in one call.
    return QStringLiteral("INSERT INTO TBL_INV_CURRENCIES (INV_CURRENCIES_ID, INV_CUR_NM, INV_CUR_SYMBOL, "
                          "INV_CUR_SMALL_SYMBOL) VALUES (%1, '%2', '%3', 'c')")
        .arg(id)
        .arg(name, symbol);
}

} // namespace OfficeRows
