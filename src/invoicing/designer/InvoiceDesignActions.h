#pragma once

class ShellContext;
class TVOXA_DM;
struct InvoicePrintData;

// "Fatura Tasarımla": asks the first-run question (or, once it was turned
// off, whether to design now), records the answer and on a yes opens the
// invoice settings wizard, which leads to the layout designer.
void AC_DesignInvoiceExecute(ShellContext& shell);

// The start-up offer: runs the action when a layout key is missing, unless
// the question was turned off.
void OfferInvoiceDesignAtStartUp(ShellContext& shell);

// "Taranmış Fatura Görüntüsünü Yükle": loads the image into the open
// settings wizard; with no wizard open, the chosen image (once it loads)
// becomes the stored invoice image.
void AC_Load_Invoice_ImageExecute(ShellContext& shell);

// "Fatura Yazdır" after the main window shows the invoice: fills the
// designer window with the current invoice and shows it as print preview.
void PrintCurrentInvoice(ShellContext& shell);

// The current invoice and its items as they print; leaves the items on the
// last one. Brings the invoice currency format up to date first.
InvoicePrintData readInvoicePrintData(TVOXA_DM& dm);
