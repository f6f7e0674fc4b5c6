/*
 * Checks the edit-mask machinery under a Turkish program locale: EditMask reads a mask spec and
 * converts between shown and stored text, MaskedLineEdit turns key clicks into filled positions,
 * and MaskedValue parses shown text into dates and times or refuses it with a message. The table
 * tests loop over their cases under SCOPED_TRACE, so a failure names the display text or the keys
 * of its case. A last test switches to a US English locale to show that the same spec yields slash
 * separators and month-first dates.
 */
#include "widgets/DBEditError.h"
#include "widgets/EditMask.h"
#include "widgets/MaskedLineEdit.h"
#include "widgets/MaskedValue.h"
#include "widgets/TypedValue.h"

#include "common/RegionalFormats.h"
#include "support/DefaultLocale.h"
#include "support/QtPrinting.h"
#include "support/ScriptedUser.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// The spec has three parts split by ';': the template, the save-literals flag and the blank
// character; '9' marks an optional digit and '0' a required one, as the tests below assert.
const QString DateMask = QStringLiteral("!99/99/0000;1;_");
const QString TimeMask = QStringLiteral("!90:00;1;_");

// A mask's '/' and ':' are the locale's separators: these tests run under the
// program's choice for a machine set to C, Turkish ("__.__.____").
class TurkishMasks : public ::testing::Test
{
    // As a fixture member this is built before every test body in the three fixtures; the US test
    // below builds its own locale instead.
    DefaultLocale locale_{RegionalFormats::programLocale(QLocale::c())};
};
using EditMaskTest = TurkishMasks;
using MaskedLineEditTest = TurkishMasks;
using MaskedValueTest = TurkishMasks;

TEST_F(EditMaskTest, ParsesTemplateSaveFlagAndBlank)
{
    const EditMask date(DateMask);
    EXPECT_EQ(date.length(), 10);
    EXPECT_EQ(date.blankText(), QStringLiteral("__.__.____"));
    EXPECT_TRUE(date.savesLiterals());
    EXPECT_TRUE(date.isLiteral(2));
    EXPECT_FALSE(date.isRequired(0)); // day digits are optional
    EXPECT_TRUE(date.isRequired(6));  // year digits are not
    EXPECT_EQ(date.sections().size(), 3);

    // With flag 0 the literals are dropped from the stored text, so "12-34" stores as "1234", and
    // '*' becomes the blank.
    const EditMask noLiterals(QStringLiteral("99-99;0;*"));
    EXPECT_EQ(noLiterals.blankText(), QStringLiteral("**-**"));
    EXPECT_EQ(noLiterals.storedText(QStringLiteral("12-34")), QStringLiteral("1234"));
}

struct StoredCase
{
    const char* mask;
    const char* display;
    bool empty;
    bool complete;
    const char* stored;
};

TEST_F(EditMaskTest, AlignsSectionsAndJudgesCompleteness)
{
    // Each section is right-aligned before completeness is judged, so "9_:30" becomes " 9:30" and
    // its required second hour digit is filled, while "09:3_" becomes "09: 3" and leaves the first
    // required minute digit blank.
    const StoredCase cases[] = {
        {"!99/99/0000;1;_", "12.03.2026", false, true, "12.03.2026"},
        {"!99/99/0000;1;_", "1_.3_.2026", false, true, " 1. 3.2026"},
        {"!99/99/0000;1;_", "__.__.____", true, false, "  .  .    "},
        {"!99/99/0000;1;_", "12.03.202_", false, false, "12.03. 202"},
        {"!90:00;1;_", "9_:30", false, true, " 9:30"},
        {"!90:00;1;_", "__:30", false, false, "  :30"},
        {"!90:00;1;_", "09:3_", false, false, "09: 3"},
    };
    for (const StoredCase& c : cases) {
        const EditMask mask{QString::fromLatin1(c.mask)};
        const QString display = QString::fromLatin1(c.display);
        SCOPED_TRACE(c.display);
        EXPECT_EQ(mask.isEmpty(display), c.empty);
        EXPECT_EQ(mask.isComplete(display), c.complete);
        EXPECT_EQ(mask.storedText(display), QString::fromLatin1(c.stored));
    }
}

TEST_F(EditMaskTest, DisplaysStoredText)
{
    // displayFor turns stored text back into shown text: spaces become the blank '_', and a null
    // string gives the whole blank text.
    const EditMask date(DateMask);
    EXPECT_EQ(date.displayFor(QStringLiteral(" 1. 3.2026")), QStringLiteral("_1._3.2026"));
    EXPECT_EQ(date.displayFor(QStringLiteral("12.03.2026")), QStringLiteral("12.03.2026"));
    EXPECT_EQ(date.displayFor(QString()), QStringLiteral("__.__.____"));
}

// What the user types (keys separated by spaces are separate key clicks;
// "<" is Backspace), what the edit then shows and how often it beeps (a
// character that has no place in the mask).
struct TypingCase
{
    const char* mask;
    const char* keys;
    const char* shown;
    int beeps = 0;
};

TEST_F(MaskedLineEditTest, TypingFillsPositionsAndStepsOverSeparators)
{
    // A separator typed after a partial section right-aligns it and moves on, so "1 . 3" shows
    // "_1._3"; in the time mask '/' is not the separator and beeps. "1203 < <" deletes the 3 and
    // then the 0, so the 5 lands in the month's first place. The ninth digit in "120320269" has no
    // place left and beeps.
    const TypingCase cases[] = {
        {"!99/99/0000;1;_", "1 2 0 3 2026", "12.03.2026"},
        {"!99/99/0000;1;_", "1 . 3 . 2026", "_1._3.2026"},
        // The separator the cursor has just stepped over is not typed twice.
        {"!99/99/0000;1;_", "12 . 03 . 2026", "12.03.2026"},
        {"!99/99/0000;1;_", "1 a 2", "12.__.____", 1},
        {"!99/99/0000;1;_", "1203 < < 5", "12.5_.____"},
        {"!99/99/0000;1;_", "120320269", "12.03.2026", 1},
        {"!99/99/0000;1;_", "ab 12", "12.__.____", 2},
        {"!90:00;1;_", "09 / 30", "09:30", 1},
        {"!90:00;1;_", "9 : 30", "_9:30"},
        {"!90:00;1;_", "0930", "09:30"},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.keys);
        // Each expected beep is registered before typing, and done() is checked after it, so both
        // a missing and an extra beep fail the case.
        ScriptedUser user;
        for (int i = 0; i < c.beeps; ++i)
            user.expectBeep();
        MaskedLineEdit edit;
        edit.setEditMask(QString::fromLatin1(c.mask));
        // Typing starts at the first position so the shown text depends on the keys alone.
        edit.setCursorPosition(0);
        for (const QString& k : QString::fromLatin1(c.keys).split(QLatin1Char(' '))) {
            if (k == QLatin1String("<"))
                QTest::keyClick(&edit, Qt::Key_Backspace);
            else
                QTest::keyClicks(&edit, k);
        }
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown));
        EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    }
}

// With all selected, the first key blanks every position and then fills the first, giving "7_"
// rather than overwriting one digit of "12.03.2026".
TEST_F(MaskedLineEditTest, TypingOverSelectionBlanksItFirst)
{
    MaskedLineEdit edit;
    edit.setEditMask(DateMask);
    edit.setMaskedValue(QStringLiteral("12.03.2026"));
    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("7"));
    EXPECT_EQ(edit.text(), QStringLiteral("7_.__.____"));
}

TEST_F(MaskedLineEditTest, ReportsUserEditsButNotValuesFromCode)
{
    MaskedLineEdit edit;
    edit.setEditMask(DateMask);
    int edits = 0;
    QObject::connect(&edit, &MaskedLineEdit::userEdited, [&] { ++edits; });
    // Neither setMaskedValue nor setText counts as a user edit, so edits must stay at 0 before any
    // key is clicked.
    edit.setMaskedValue(QStringLiteral("01.02.2026"));
    edit.setText(QStringLiteral("03.04.2026"));
    EXPECT_EQ(edits, 0);
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, QStringLiteral("1"));
    // Only the digit changes the text, so the count is exactly 1.
    QTest::keyClick(&edit, Qt::Key_Left); // moving changes nothing
    EXPECT_EQ(edits, 1);
}

struct ParseCase
{
    const char* mask;
    const char* display;
    FieldType type;
    QVariant value;    // expected value when it parses
    QString refusal{}; // else the Turkish message it is refused with
};

TEST_F(MaskedValueTest, TurnsMaskedTextIntoDatesAndTimesOrRefusesItInTurkish)
{
    const QString label = QStringLiteral("Teklif Tarihi");
    // A fully blank mask parses to a null QVariant with no refusal, while any partly filled
    // required section, like the month in "12.__.2026", is refused as incomplete. Filled text that
    // is no real date or time, such as the 31st of February or month 13, gets the notADate or
    // notATime message. For VarChar the stored text comes back as it is, with spaces.
    const ParseCase cases[] = {
        {"!99/99/0000;1;_", "12.03.2026", FieldType::Date, QDate(2026, 3, 12)},
        {"!99/99/0000;1;_", "_1._3.2026", FieldType::Date, QDate(2026, 3, 1)},
        {"!99/99/0000;1;_", "__.__.____", FieldType::Date, QVariant()},
        {"!99/99/0000;1;_", "12.0_.____", FieldType::Date, {}, TypedValue::incomplete(label, QStringLiteral("12.0_.____"))},
        {"!99/99/0000;1;_", "12.__.2026", FieldType::Date, {}, TypedValue::incomplete(label, QStringLiteral("12.__.2026"))},
        {"!99/99/0000;1;_", "12.05.199_", FieldType::Date, {}, TypedValue::incomplete(label, QStringLiteral("12.05.199_"))},
        {"!99/99/0000;1;_", "31.02.2027", FieldType::Date, {}, TypedValue::notADate(label, QStringLiteral("31.02.2027"))},
        {"!99/99/0000;1;_", "_1.13.2027", FieldType::Date, {}, TypedValue::notADate(label, QStringLiteral("_1.13.2027"))},
        {"!90:00;1;_", "_9:30", FieldType::Time, QTime(9, 30)},
        {"!90:00;1;_", "__:__", FieldType::Time, QVariant()},
        {"!90:00;1;_", "25:00", FieldType::Time, {}, TypedValue::notATime(label, QStringLiteral("25:00"))},
        {"!90:00;1;_", "09:3_", FieldType::Time, {}, TypedValue::incomplete(label, QStringLiteral("09:3_"))},
        {"!99/99/0000;1;_", "1_.3_.2026", FieldType::VarChar, QStringLiteral(" 1. 3.2026")},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.display);
        const EditMask mask{QString::fromLatin1(c.mask)};
        const QString display = QString::fromLatin1(c.display);
        // Both stay empty unless parse throws, so an empty refusal means the case parsed and its
        // value is compared.
        QString refusal;
        QVariant value;
        try {
            value = MaskedValue::parse(mask, display, c.type, label);
        } catch (const DBEditError& e) {
            refusal = e.message();
        }
        EXPECT_EQ(refusal, c.refusal);
        if (refusal.isEmpty()) {
            EXPECT_EQ(value, c.value);
        }
    }
    // The message builder itself is pinned once, so the table cases above can compare refusals
    // against the builders rather than literal text.
    EXPECT_EQ(TypedValue::notADate(label, QStringLiteral("31.02.2027")),
              QStringLiteral("'Teklif Tarihi' alanına girilen \"31.02.2027\" geçerli bir tarih değil!...\r\n"
                             "Lütfen tarihi gg.aa.yyyy biçiminde giriniz!..."));
}

TEST_F(MaskedValueTest, FormatsValuesIntoTheMask)
{
    const EditMask date(DateMask);
    const EditMask time(TimeMask);
    // Formatting zero-pads, so the 1st of March shows "01.03.2026", not the "_1._3.2026" that
    // parse also accepts; a null value gives the blank text.
    EXPECT_EQ(MaskedValue::format(date, QDate(2026, 3, 1), FieldType::Date, {}), QStringLiteral("01.03.2026"));
    EXPECT_EQ(MaskedValue::format(date, QVariant(), FieldType::Date, {}), QStringLiteral("__.__.____"));
    EXPECT_EQ(MaskedValue::format(time, QTime(9, 5), FieldType::Time, {}), QStringLiteral("09:05"));
}

// A machine set to US English keeps its own formats: the same mask shows its
// slashes and dates are typed month first, as its grids show them.
TEST(MaskedValueUs, SlashesAndTheMonthFirst)
{
    // Built inside the test, not from a fixture, so only this test runs under the US locale.
    const DefaultLocale us(RegionalFormats::programLocale(QLocale(QLocale::English, QLocale::UnitedStates)));
    const EditMask date(DateMask);
    EXPECT_EQ(date.blankText(), QStringLiteral("__/__/____"));
    EXPECT_EQ(EditMask(TimeMask).blankText(), QStringLiteral("__:__"));
    // Month first: "12/05/2027" is the 5th of December, and "31/02/2027" throws because 31 is read
    // as the month.
    EXPECT_EQ(MaskedValue::parse(date, QStringLiteral("12/05/2027"), FieldType::Date, QStringLiteral("Tarih")),
              QVariant(QDate(2027, 12, 5)));
    EXPECT_EQ(MaskedValue::format(date, QDate(2027, 12, 5), FieldType::Date, {}), QStringLiteral("12/05/2027"));
    EXPECT_THROW(MaskedValue::parse(date, QStringLiteral("31/02/2027"), FieldType::Date, QStringLiteral("Tarih")),
                 DBEditError);
    // The expected form swaps the first two parts of the Turkish "gg.aa.yyyy" and uses '/',
    // following the locale's order and separator.
    EXPECT_EQ(TypedValue::dateForm(), QStringLiteral("aa/gg/yyyy"));
}

} // namespace
