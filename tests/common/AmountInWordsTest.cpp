#include "common/ConstantsUnt.h"
#include "common/ReusedCodes.h"
#include "support/ScriptedUser.h"

#include "support/QtPrinting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <random>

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

// Above 2^46 (about 7·10^13) doubles are 1/64 apart, and the shortest text
// that reads back as the same double can end a hundredth away from the
// amount's own value: the kuruş come from the exact value.
TEST_F(AmountInWordsTest, KurusOfAmountsAboveSeventyTrillionComeFromTheExactValue)
{
    const WordsCase cases[] = {
        {70368744177664.09, "//yetmiştrilyonüçyüzaltmışsekizmilyaryediyüzkırkdörtmilyonyüzyetmişyedibinaltıyüz"
                            "altmışdörtTLdokuzKR//"},
        {70368744177664.91, "//yetmiştrilyonüçyüzaltmışsekizmilyaryediyüzkırkdörtmilyonyüzyetmişyedibinaltıyüz"
                            "altmışdörtTLdoksanbirKR//"},
        {99937400136651.41,
         "//doksandokuztrilyondokuzyüzotuzyedimilyardörtyüzmilyonyüzotuzaltıbinaltıyüzellibirTLkırkbirKR//"},
        {81493897685708.59,
         "//seksenbirtrilyondörtyüzdoksanüçmilyarsekizyüzdoksanyedimilyonaltıyüzseksenbeşbinyediyüzsekizTL"
         "ellidokuzKR//"},
        {77125039094456.09,
         "//yetmişyeditrilyonyüzyirmibeşmilyarotuzdokuzmilyondoksandörtbindörtyüzellialtıTLdokuzKR//"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AmountInWords(nullptr, c.amount, tl()), QString::fromUtf8(c.text));
    }
}

// An independent reckoning of the kuruş: below 2^46 from the amount's
// ten-thousandths, as the invoice arithmetic holds it, rounded in whole
// numbers (halves to even); above, where a double holds no ten-thousandths,
// the C library's fixed notation of its exact value.
long long referenceHundredths(long long tenThousandths, double amount)
{
    if (amount >= 70368744177664.0) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.2f", amount);
        return QString::fromLatin1(buf).remove(u'.').toLongLong();
    }
    long long hundredths = tenThousandths / 100;
    const long long rest = tenThousandths % 100;
    if (rest > 50 || (rest == 50 && hundredths % 2 == 1))
        ++hundredths;
    return hundredths;
}

// The words built group by group of three digits.
QString referenceWords(long long hundredths)
{
    const long long whole = hundredths / 100;
    const int kurus = int(hundredths % 100);

    auto group = [](int n) {
        QString words = HundredsWord(n / 100);
        words.append(TensWord(n / 10 % 10));
        words.append(DigitWord(n % 10));
        return words;
    };
    const struct
    {
        long long scale;
        const char* name;
    } scales[] = {{1000000000000LL, "trilyon"}, {1000000000LL, "milyar"}, {1000000LL, "milyon"}, {1000LL, "bin"}};
    QString text = QStringLiteral("//");
    for (const auto& s : scales) {
        const int g = int(whole / s.scale % 1000);
        if (g == 1 && s.scale == 1000)
            text += QStringLiteral("bin");
        else if (g != 0)
            text += group(g) + QString::fromUtf8(s.name);
    }
    text += group(int(whole % 1000));
    if (whole != 0)
        text += QStringLiteral("TL");
    if (kurus != 0)
        text += TensWord(kurus / 10) + DigitWord(kurus % 10) + QStringLiteral("KR");
    return text + QStringLiteral("//");
}

TEST_F(AmountInWordsTest, AgreesWithAnIndependentReckoningOverRandomAmounts)
{
    std::mt19937_64 rng(20261213); // fixed seed: a failure repeats
    std::uniform_int_distribution<int> digitsOf(1, 16);
    int checked = 0;
    for (int i = 0; i < 3000; ++i) {
        // Amounts of 1 to 16 digits of kuruş, so every size up to 10^14 is met.
        long long limit = 1;
        for (int d = digitsOf(rng); d > 0; --d)
            limit *= 10;
        const long long kurus = std::uniform_int_distribution<long long>(1, limit - 1)(rng);
        // Every third amount carries two more decimals, as item amounts do,
        // where a double still holds all its digits (up to 15).
        const long long extra = static_cast<long long>(rng() % 100);
        const long long units = i % 3 == 0 && kurus < 10000000000000LL ? kurus * 100 + extra : kurus * 100;
        const double amount = QStringLiteral("%1.%2").arg(units / 10000).arg(units % 10000, 4, 10, QLatin1Char('0')).toDouble();
        if (amount >= 1e14 || AmountInWords(nullptr, amount, tl()).isEmpty())
            continue;
        SCOPED_TRACE(QString::number(amount, 'f', 6).toStdString());
        ASSERT_EQ(AmountInWords(nullptr, amount, tl()), referenceWords(referenceHundredths(units, amount)));
        ++checked;
    }
    EXPECT_GT(checked, 2900);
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
    // The kuruş of the fixed-point value, as the screen shows them: these
    // doubles lie just below a half kuruş.
    EXPECT_EQ(AmountInWords(nullptr, 25.075, tl()), QStringLiteral("//yirmibeşTLsekizKR//"));
    EXPECT_EQ(AmountInWords(nullptr, 2.675, tl()), QStringLiteral("//ikiTLaltmışsekizKR//"));
    EXPECT_EQ(AmountInWords(nullptr, 1.005, tl()), QStringLiteral("//birTL//"));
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
    EXPECT_EQ(AmountInWords(nullptr, 2.25), QStringLiteral("//ikiTLyirmibeşKR//"));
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
