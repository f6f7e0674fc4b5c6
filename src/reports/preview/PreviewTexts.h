#pragma once

#include <QString>

// The notices of the report preview; %1 is the file's path unless said
// otherwise. The caption is the program's warning caption (Ui::warn).
namespace PreviewText {

inline const QString NotPrinted = QStringLiteral("Rapor yazdırılamadı.");
inline const QString PdfNotWritten = QStringLiteral("PDF dosyası yazılamadı:\n%1");
inline const QString NotSaved = QStringLiteral("Rapor kaydedilemedi:\n%1");
// The caption of the panel listing what the report could not show.
inline const QString NotShown = QStringLiteral("Raporda gösterilemeyen bölümler:");
inline const QString NotAPreparedReport = QStringLiteral("Dosya okunamadı ya da kaydedilmiş bir rapor değil:\n%1");
// %1: the text searched for, which no page holds.
inline const QString NotFound = QStringLiteral("\"%1\" raporda bulunamadı.");

} // namespace PreviewText
