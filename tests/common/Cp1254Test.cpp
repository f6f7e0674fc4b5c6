#include "common/Cp1254.h"

#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace {

// Bytes that Windows-1254 leaves undefined.
bool undefinedByte(int b) { return b == 0x81 || (b >= 0x8D && b <= 0x90) || b == 0x9D || b == 0x9E; }

TEST(Cp1254, EveryDefinedByteSurvivesTheRoundTrip)
{
    for (int b = 0; b < 256; ++b) {
        if (undefinedByte(b))
            continue;
        SCOPED_TRACE(b);
        const QByteArray one(1, static_cast<char>(b));
        const QString text = Cp1254::decode(one);
        ASSERT_EQ(text.size(), 1);
        EXPECT_NE(text[0], QChar(0xFFFD));
        EXPECT_EQ(Cp1254::encode(text), one);
    }
}

TEST(Cp1254, TurkishLettersHaveTheirCodePagePositions)
{
    const struct
    {
        char16_t ch;
        unsigned char byte;
    } cases[] = {
        {u'Ğ', 0xD0}, {u'İ', 0xDD}, {u'Ş', 0xDE}, {u'ğ', 0xF0}, {u'ı', 0xFD}, {u'ş', 0xFE},
        {u'Ç', 0xC7}, {u'ç', 0xE7}, {u'Ö', 0xD6}, {u'ö', 0xF6}, {u'Ü', 0xDC}, {u'ü', 0xFC},
        {u'€', 0x80}, {u'‰', 0x89}, {u'A', 0x41},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.byte);
        EXPECT_EQ(Cp1254::encode(QString(QChar(c.ch))), QByteArray(1, static_cast<char>(c.byte)));
        EXPECT_EQ(Cp1254::decode(QByteArray(1, static_cast<char>(c.byte))), QString(QChar(c.ch)));
    }
}

TEST(Cp1254, RefusesCharactersWithoutACodePageForm)
{
    const QString text = QStringLiteral("Müşteri \u0101");
    try {
        Cp1254::encode(text);
        FAIL() << "no error";
    } catch (const Cp1254Error& e) {
        EXPECT_EQ(e.bad, QChar(0x0101));
        EXPECT_EQ(e.text, text);
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("U+0101"))) << e.what();
    }

    QByteArray out("unchanged");
    EXPECT_FALSE(Cp1254::tryEncode(text, &out));
    EXPECT_EQ(out, QByteArray("unchanged"));
    EXPECT_FALSE(Cp1254::canEncode(text));
    EXPECT_FALSE(Cp1254::canEncode(QString::fromUtf8("😀")));
    EXPECT_TRUE(Cp1254::canEncode(QStringLiteral("Müşteri Adı")));
}

TEST(Cp1254, UndefinedBytesDecodeToTheReplacementCharacter)
{
    EXPECT_EQ(Cp1254::decode(QByteArray("a\x81z")), QStringLiteral("a\uFFFDz"));
}

} // namespace
