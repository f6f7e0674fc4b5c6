#pragma once

#include "common/InvoiceCurrencyFormat.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

// What one printed invoice shows, read from the invoice and its items.
struct InvoicePrintItem
{
    QString description;
    double quantity = 0;
    QVariant unitPrice; // null when the item has none
    double amount = 0;  // before tax
};

struct InvoicePrintData
{
    QString clientName;
    QString address;
    QString taxOffice;
    QString taxNumber;
    QDate date;
    QString amountInWords;
    double total = 0;
    double tax = 0;
    double grandTotal = 0;
    QString notes;
    // The invoice's currency: every amount of the print-out is written with it.
    InvoiceCurrencyFormat currency;
    QList<InvoicePrintItem> items;
};
