#include "common/ConstantsUnt.h"
#include "common/ReusedCodes.h"
#include "support/ScriptedUser.h"

#include "support/QtPrinting.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Every case runs with a scripted user that expects no message box unless told.
class AmountInWordsTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        EXPECT_TRUE(user.done()) << user.remaining().join(u'\n').toStdString();
        ReusedCodes::SetApplyInvoiceCurrencyFormat(nullptr);
        InvoiceCurrencyFormat::current() = InvoiceCurrencyFormat();
    }

    static InvoiceCurrencyFormat tl()
    {
        InvoiceCurrencyFormat f;
        f.majorSymbol = QStringLiteral("TL");
        f.minorSymbol = QStringLiteral("KR");
        return f;
    }

    ScriptedUser user;
};

struct WordsCase
{
    double amount;
    const char* text;
};

TEST_F(AmountInWordsTest, WritesAmountsInTurkishWords)
{
    const WordsCase cases[] = {
        {0.05, "//beşKR//"},
        {0.50, "//elliKR//"},
        {5, "//beşTL//"},
        {11, "//onbirTL//"},
        {100, "//yüzTL//"},
        {125.50, "//yüzyirmibeşTLelliKR//"},
        {354, "//üçyüzellidörtTL//"},
        {1000, "//binTL//"},
        {1001, "//binbirTL//"},
        {1500.05, "//binbeşyüzTLbeşKR//"},
        {2000, "//ikibinTL//"},
        {2023.99, "//ikibinyirmiüçTLdoksandokuzKR//"},
        {11000, "//onbirbinTL//"},
        {20000, "//yirmibinTL//"},
        {101000, "//yüzbirbinTL//"},
        {999999, "//dokuzyüzdoksandokuzbindokuzyüzdoksandokuzTL//"},
        {1000000, "//birmilyonTL//"},
        {1001000, "//birmilyonbinTL//"},
        {2500000, "//ikimilyonbeşyüzbinTL//"},
        {10000000, "//onmilyonTL//"},
        {1000000001, "//birmilyarbirTL//"},
        {1010000000, "//birmilyaronmilyonTL//"},
        {1000000000000, "//birtrilyonTL//"},
        {12345678901234.56,
         "//onikitrilyonüçyüzkırkbeşmilyaraltıyüzyetmişsekizmilyondokuzyüzbirbinikiyüzotuzdörtTLellialtıKR//"},
        // The largest amount with words (.99 is not a double at this size).
        {99999999999999.98,
         "//doksandokuztrilyondokuzyüzdoksandokuzmilyardokuzyüzdoksandokuzmilyondokuzyüzdoksandokuzbin"
         "dokuzyüzdoksandokuzTLdoksansekizKR//"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(AmountInWords(nullptr, c.amount, tl()), QString::fromUtf8(c.text));
    }
}

TEST_F(AmountInWordsTest, ZeroAndAmountsThatRoundToZero)
{
    EXPECT_EQ(AmountInWords(nullptr, 0.0, tl()), K::AmountZero);
    EXPECT_EQ(AmountInWords(nullptr, -0.0, tl()), K::AmountZero);
    EXPECT_EQ(AmountInWords(nullptr, std::numeric_limits<double>::quiet_NaN(), tl()), K::AmountZero);
    EXPECT_EQ(AmountInWords(nullptr, 0.004, tl()), QString());
    EXPECT_EQ(AmountInWords(nullptr, -0.004, tl()), QString());
}

TEST_F(AmountInWordsTest, CentsAreRoundedHalvesToEven)
{
    EXPECT_EQ(AmountInWords(nullptr, 0.125, tl()), QStringLiteral("//onikiKR//"));
    EXPECT_EQ(AmountInWords(nullptr, 0.135, tl()), QStringLiteral("//ondörtKR//"));
    EXPECT_EQ(AmountInWords(nullptr, 1.995, tl()), QStringLiteral("//ikiTL//"));
}

TEST_F(AmountInWordsTest, NegativeAmountsAreWrittenWithMinus)
{
    EXPECT_EQ(AmountInWords(nullptr, -125.5, tl()), QStringLiteral("//eksiyüzyirmibeşTLelliKR//"));
    EXPECT_EQ(AmountInWords(nullptr, -0.05, tl()), QStringLiteral("//eksibeşKR//"));
}

TEST_F(AmountInWordsTest, AmountsOfAHundredTrillionOrMoreAreRefusedWithAWarning)
{
    const double tooLarge[] = {1e14, 99999999999999.996, 1e300, -1e14,
                               std::numeric_limits<double>::infinity()};
    for (double amount : tooLarge) {
        SCOPED_TRACE(amount);
        user.expectMessage(K::AmountTooLarge, Answer::Ok,
                           {.caption = K::Caption, .icon = Ui::Icon::Warning, .buttons = Ui::Buttons::Ok});
        EXPECT_EQ(AmountInWords(nullptr, amount, tl()), K::AmountTooLargeResult);
        EXPECT_TRUE(user.done());
    }
}

TEST_F(AmountInWordsTest, LongestTextFitsTheColumn)
{
    EXPECT_LE(AmountInWords(nullptr, 77777777777777.77, tl()).size(), 200);
}

TEST_F(AmountInWordsTest, TakesTheSymbolsOfTheCurrentInvoice)
{
    ReusedCodes::SetApplyInvoiceCurrencyFormat([] {
        InvoiceCurrencyFormat::current().useCurrency(QStringLiteral("USD"), QStringLiteral("CENT"));
    });
    EXPECT_EQ(AmountInWords(nullptr, 1.5), QStringLiteral("//birUSDelliCENT//"));
}

TEST_F(AmountInWordsTest, WithoutACurrencyTheMinorSymbolIsKR)
{
    InvoiceCurrencyFormat::current().useRegional(QLocale(QLocale::Turkish, QLocale::Turkey));
    EXPECT_EQ(AmountInWords(nullptr, 2.25), QStringLiteral("//iki₺yirmibeşKR//"));
}

TEST(NumberWords, FollowTheDigitTables)
{
    const char* units[] = {"", "bir", "iki", "üç", "dört", "beş", "altı", "yedi", "sekiz", "dokuz"};
    const char* tens[] = {"", "on", "yirmi", "otuz", "kırk", "elli", "altmış", "yetmiş", "seksen", "doksan"};
    const char* hundreds[] = {"",        "yüz",     "ikiyüz",   "üçyüz",   "dörtyüz",
                              "beşyüz", "altıyüz", "yediyüz", "sekizyüz", "dokuzyüz"};
    for (int d = 0; d <= 9; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(DigitWord(d), QString::fromUtf8(units[d]));
        EXPECT_EQ(TensWord(d), QString::fromUtf8(tens[d]));
        EXPECT_EQ(HundredsWord(d), QString::fromUtf8(hundreds[d]));
    }
    for (int outside : {-1, 10}) {
        EXPECT_EQ(DigitWord(outside), QString());
        EXPECT_EQ(TensWord(outside), QString());
        EXPECT_EQ(HundredsWord(outside), QString());
    }
}

} // namespace
