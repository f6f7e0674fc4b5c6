/*
 * Converts text between QString and the single-byte Turkish Windows code page. Bytes below 0x80
 * stand for the same code unit, and higher bytes go through the 128-entry table. Encoding looks up
 * each UTF-16 code unit with byteFor: tryEncode stops at the first unit with no byte, encode turns
 * that failure into a Cp1254Error naming the unit, and canEncode only tests. decode never fails.
 */
#include "common/Cp1254.h"

#include <array>

namespace {

// 0x80..0xFF; 0 marks a byte the code page leaves undefined.
constexpr std::array<char16_t, 128> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0,      0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178,
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
    0x011E, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x0130, 0x015E, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
    0x011F, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x0131, 0x015F, 0x00FF,
};

// Byte for a character, or -1 when the code page has none.
int byteFor(char16_t c)
{
    if (c < 0x80)
        return c;
    // A linear scan of the 128 entries. A zero entry can never match, because a code unit of 0
    // already returned above.
    for (int i = 0; i < 128; ++i)
        if (kHigh[i] == c)
            return 0x80 + i;
    return -1;
}

} // namespace

// The message shows the bad code unit as four uppercase hex digits, so unit 0x3a9 appears as
// "U+03A9".
Cp1254Error::Cp1254Error(const QString& t, QChar b)
    : std::runtime_error(QStringLiteral("Metin Türkçe kod sayfasında (WIN1254) gösterilemeyen bir karakter içeriyor: U+%1")
                             .arg(QStringLiteral("%1").arg(b.unicode(), 4, 16, QLatin1Char('0')).toUpper())
                             .toStdString())
    , text(t)
    , bad(b)
{
}

bool Cp1254::tryEncode(const QString& text, QByteArray* out)
{
    QByteArray bytes;
    // One byte per UTF-16 code unit. A surrogate pair is two units, and neither is in the table,
    // so such a character always fails.
    bytes.resize(text.size());
    char* p = bytes.data();
    for (QChar ch : text) {
        const int b = byteFor(ch.unicode());
        // Returning here, before the move below, leaves *out as it was when a character cannot be
        // encoded.
        if (b < 0)
            return false;
        *p++ = static_cast<char>(b);
    }
    *out = std::move(bytes);
    return true;
}

QByteArray Cp1254::encode(const QString& text)
{
    QByteArray out;
    if (tryEncode(text, &out))
        return out;
    // A second pass finds the first code unit without a byte so the exception can name it; this
    // cost is paid only on failure.
    for (QChar ch : text)
        if (byteFor(ch.unicode()) < 0)
            throw Cp1254Error(text, ch);
    return out;
}

bool Cp1254::canEncode(const QString& text)
{
    for (QChar ch : text)
        if (byteFor(ch.unicode()) < 0)
            return false;
    return true;
}

QString Cp1254::decode(QByteArrayView bytes)
{
    // One QChar per byte, so the text has exactly as many characters as the input has bytes.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* p = out.data();
    for (char c : bytes) {
        // Going through unsigned char keeps bytes from 0x80 up positive, so b - 0x80 indexes
        // 0..127.
        const auto b = static_cast<unsigned char>(c);
        // An undefined byte maps to the replacement character rather than vanishing.
        *p++ = b < 0x80 ? QChar(char16_t(b)) : QChar(kHigh[b - 0x80] ? kHigh[b - 0x80] : char16_t(0xFFFD));
    }
    return out;
}
