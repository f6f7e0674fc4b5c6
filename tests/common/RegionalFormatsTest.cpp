#include "common/InvoiceCurrencyFormat.h"
#include "common/RegionalFormats.h"

#include "support/DefaultLocale.h"
#include "support/QtPrinting.h"

#include <QDate>
#include <QTime>

#include <gtest/gtest.h>

namespace {

// The locale a machine is set to, by the name its environment gives, and the
// formats the program then uses. C, POSIX and names the platform does not know
// get Turkish formats; a real language keeps its own.
struct MachineCase
{
    const char* machine;
    const char* program;  // name of the locale chosen
    const char* date;     // 5 March 2026 as grids show it
    const char* time;     // 14:05 as grids show it
    const char* clock;    // 14:05:09 as the status bar shows it
    const char* number;   // the sample in messages
    QChar dateSeparator;
};

TEST(RegionalFormats, TheMachineLocaleOrTurkishWhenItIsNoRealLanguage)
{
    const MachineCase cases[] = {
        {"C", "tr_TR", "05.03.2026", "14:05", "14:05:09", "1.234,56", u'.'},
        {"POSIX", "tr_TR", "05.03.2026", "14:05", "14:05:09", "1.234,56", u'.'},
        {"xx_YY", "tr_TR", "05.03.2026", "14:05", "14:05:09", "1.234,56", u'.'}, // no such locale
        {"tr_TR", "tr_TR", "05.03.2026", "14:05", "14:05:09", "1.234,56", u'.'},
        {"en_US", "en_US", "03/05/2026", "2:05 PM", "2:05:09 PM", "1,234.56", u'/'},
        {"de_DE", "de_DE", "05.03.2026", "14:05", "14:05:09", "1.234,56", u'.'},
        {"en_GB", "en_GB", "05/03/2026", "14:05", "14:05:09", "1,234.56", u'/'},
    };
    for (const MachineCase& c : cases) {
        SCOPED_TRACE(c.machine);
        const QLocale program = RegionalFormats::programLocale(QLocale(QString::fromLatin1(c.machine)));
        EXPECT_EQ(program.name(), QString::fromLatin1(c.program));
        EXPECT_EQ(program.toString(QDate(2026, 3, 5), RegionalFormats::dateFormat(program)), QString::fromLatin1(c.date));
        EXPECT_EQ(program.toString(QTime(14, 5), RegionalFormats::timeFormat(program)), QString::fromLatin1(c.time));
        EXPECT_EQ(program.toString(QTime(14, 5, 9), RegionalFormats::longTimeFormat(program)),
                  QString::fromLatin1(c.clock));
        EXPECT_EQ(RegionalFormats::numberSample(program), QString::fromLatin1(c.number));
        EXPECT_EQ(RegionalFormats::dateSeparator(program), c.dateSeparator);
        EXPECT_EQ(RegionalFormats::timeSeparator(program), u':');
    }
    EXPECT_TRUE(RegionalFormats::monthFirst(QLocale(QLocale::English, QLocale::UnitedStates)));
    EXPECT_FALSE(RegionalFormats::monthFirst(QLocale(QLocale::Turkish, QLocale::Turkey)));
    // A locale that writes the year first keeps it first in grids.
    EXPECT_EQ(RegionalFormats::dateFormat(QLocale(QLocale::Swedish, QLocale::Sweden)), QStringLiteral("yyyy-MM-dd"));
}

TEST(RegionalFormats, StartUpMakesTheChoiceTheDefault)
{
    const DefaultLocale restore{QLocale()};
    const QLocale chosen = RegionalFormats::useProgramLocale();
    EXPECT_EQ(chosen, RegionalFormats::programLocale(QLocale::system()));
    EXPECT_EQ(QLocale(), chosen);
    EXPECT_NE(QLocale().language(), QLocale::C) << "the program never formats by the C locale";
}

// The invoice currency format keeps its rule, the regional decimal separator:
// on a machine set to C that is the Turkish comma.
TEST(RegionalFormats, InvoiceCurrencyFormatOnAMachineSetToC)
{
    const DefaultLocale program{RegionalFormats::programLocale(QLocale::c())};
    InvoiceCurrencyFormat f;
    EXPECT_EQ(f.decimalSeparator, QStringLiteral(","));
    f.useCurrency(QStringLiteral("TL"), QStringLiteral("KR"));
    EXPECT_EQ(f.format(1234.5), QStringLiteral("1.234,50 TL"));
    f.useRegional();
    // The Turkish lira as "TL": its sign ₺ has no form in the database's code page.
    EXPECT_EQ(f.format(0.5), QStringLiteral("0,50 TL"));
}

} // namespace
