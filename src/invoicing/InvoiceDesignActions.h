#pragma once

class ShellContext;

// "Fatura Tasarımla": asks the first-run question (or, once it was turned
// off, whether to design now) and records the answer. The settings wizard
// and the designer it leads to arrive with invoice printing; until then an
// "Evet" only records the answer.
void AC_DesignInvoiceExecute(ShellContext& shell);

// The start-up offer: runs the action when a layout key is missing, unless
// the question was turned off.
void OfferInvoiceDesignAtStartUp(ShellContext& shell);
