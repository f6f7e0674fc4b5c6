#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <stdexcept>

// Raised when a text holds a character that the Turkish Windows code page cannot store.
struct Cp1254Error : std::runtime_error
{
    Cp1254Error(const QString& text, QChar bad);
    QString text;
    QChar bad;
};

// The Turkish Windows code page (WIN1254), the single-byte form of every text
// that crosses the database boundary and of the digested passwords.
namespace Cp1254 {

// Throws Cp1254Error for a character with no CP1254 form; nothing is mangled silently.
QByteArray encode(const QString& text);
// Returns false and leaves out nothing: *out is untouched when a character has no form.
bool tryEncode(const QString& text, QByteArray* out);
QString decode(QByteArrayView bytes);
// Whether every character of the text has a CP1254 form.
bool canEncode(const QString& text);

} // namespace Cp1254
