/*
 * Computes an invoice item's gross, tax and grand total from Money values, rounding each
 * multiplication and division once through Money::product and Money::mulDiv.
 */
#include "common/InvoiceArithmetic.h"

InvoiceItemAmounts CalculateInvoiceItemAmounts(Money quantity, Money unitPrice, Money taxRate, bool taxIncluded)
{
    const Money hundred = Money::fromInt(100);
    const Money product = Money::product(unitPrice, quantity);

    InvoiceItemAmounts a;
    // G ÷ (r ÷ 100 + 1) is G × 100 ÷ (r + 100), computed exactly and rounded once.
    a.gross = taxIncluded ? Money::mulDiv(product, hundred, taxRate + hundred) : product;
    // The tax comes from the already rounded gross. With tax included, a product of 118 at rate 18
    // gives a gross of 100, a tax of 18 and a total of 118.
    a.tax = Money::mulDiv(taxRate, a.gross, hundred);
    a.grandTotal = a.gross + a.tax;
    return a;
}
