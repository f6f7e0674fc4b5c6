#pragma once

#include "common/Money.h"

// The three amounts of one invoice item.
struct InvoiceItemAmounts
{
    Money gross;      // before tax (INV_ITEMS_GRSS_TOT)
    Money tax;        // the tax (INV_ITEMS_TAX_TOTAL)
    Money grandTotal; // with tax (INV_ITEMS_GRAND_TOTAL)

    friend bool operator==(const InvoiceItemAmounts&, const InvoiceItemAmounts&) = default;
};

// Item amounts from quantity, unit price and tax rate (whole percent, as money
// so that it enters exactly). Each stored result is rounded once to a
// ten-thousandth, halves to even:
//   product G = quantity × unit price;
//   tax not included: gross = G, tax = rate/100 × G, grand total = G + tax;
//   tax included (the unit price contains the tax): gross = G ÷ (rate/100 + 1),
//   tax = rate/100 × gross, grand total = gross + tax (G up to the two roundings).
// Throws std::overflow_error when an amount leaves the 64-bit range and
// std::domain_error for a tax-included rate of -100.
InvoiceItemAmounts CalculateInvoiceItemAmounts(Money quantity, Money unitPrice, Money taxRate, bool taxIncluded);
