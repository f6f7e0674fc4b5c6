#include "OfficeFixture.h"

#include "common/ConstantsUnt.h"
#include "common/RegionalFormats.h"
#include "db/dataset/Field.h"
#include "widgets/DBEdit.h"
#include "widgets/DBEditError.h"

#include "support/DefaultLocale.h"
#include "support/ScriptedUser.h"

#include <QClipboard>

#include <optional>

namespace {

// Values typed into a contract's price and start date, the way an office
// user types them, on machines set to different locales.
class TypedValues : public OfficeFixture
{
protected:
    void SetUp() override
    {
        OfficeFixture::SetUp();
        contracts->fieldByName(QStringLiteral("CONT_PRICE_QUO"))->setLabel(QStringLiteral("Teklif Edilen Fiyat"));
        contracts->fieldByName(QStringLiteral("CONT_START_DATE"))->setLabel(QStringLiteral("İhalenin Başlangıç Tarihi"));
    }
};

// A price takes what a number can hold; anything else beeps and is not typed.
TEST_F(TypedValues, LettersTypedIntoAPriceAreRefused)
{
    struct KeysCase
    {
        const char* column;
        const char* keys;
        const char* shown;
        int beeps;
        QVariant stored;
    };
    const KeysCase cases[] = {
        {"CONT_PRICE_QUO", "12a,5", "12,5", 1, 12.5},
        {"CONT_PRICE_QUO", "abc7", "7", 3, 7.0},
        {"CONT_PRICE_QUO", "1.234,56 TL", "1.234,56", 3, 1234.56}, // the space groups nothing in Turkish
        {"CONT_PRICE_QUO", "-0,5e", "-0,5", 1, -0.5},
        {"CONT_AWARDED", "1,5", "15", 1, 15}, // a whole number takes no decimal separator
    };
    for (const KeysCase& c : cases) {
        SCOPED_TRACE(c.keys);
        DBEdit edit(dsContracts.get(), QString::fromLatin1(c.column), window.get());
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Delete);
        ScriptedUser user;
        for (int i = 0; i < c.beeps; ++i)
            user.expectBeep();
        QTest::keyClicks(&edit, QString::fromLatin1(c.keys));
        EXPECT_TRUE(user.done()) << user.transcript().join(u'\n').toStdString();
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown));
        contracts->post();
        EXPECT_EQ(contractValue(c.column), c.stored);
        EXPECT_TRUE(recorder.errors.isEmpty());
    }

    // The keypad's decimal key gives the Turkish comma.
    DBEdit price(dsContracts.get(), QStringLiteral("CONT_PRICE_QUO"), window.get());
    price.selectAll();
    QTest::keyClick(&price, Qt::Key_Delete);
    QTest::keyClick(&price, Qt::Key_7, Qt::KeypadModifier);
    QTest::keyClick(&price, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(&price, Qt::Key_5, Qt::KeypadModifier);
    EXPECT_EQ(price.text(), QStringLiteral("7,5"));
    contracts->post();
    EXPECT_EQ(contractValue("CONT_PRICE_QUO"), QVariant(7.5));
}

// What a value typed (or pasted) into the price and the start date becomes,
// per machine locale: the stored value, or the Turkish message naming the
// field (the post is then abandoned and the text stays for correcting). A
// machine set to C works with the Turkish formats; one set to US English
// with its own, so a Turkish-looking number is refused there rather than
// read as something else.
TEST_F(TypedValues, TypedValuesPerMachineLocale)
{
    const QString price = QStringLiteral("Teklif Edilen Fiyat");
    const QString start = QStringLiteral("İhalenin Başlangıç Tarihi");
    auto notANumber = [&](const char* typed, const char* sample) {
        return K::TypedValueNotANumber.arg(price, QString::fromUtf8(typed), QString::fromUtf8(sample));
    };
    auto notADate = [&](const char* shown, const char* form) {
        return K::TypedValueNotADate.arg(start, QString::fromUtf8(shown), QString::fromUtf8(form));
    };
    auto incomplete = [&](const char* shown) { return K::TypedValueIncomplete.arg(start, QString::fromUtf8(shown)); };

    struct TypedCase
    {
        const char* machine;
        const char* column;
        const char* typed; // dates: with the machine's own date separator in place of '.'
        bool pasted;
        QVariant stored;   // when it is stored
        QString message;   // else the message
    };
    const TypedCase cases[] = {
        {"C", "CONT_PRICE_QUO", "1.234,56", false, 1234.56, {}},
        {"C", "CONT_PRICE_QUO", "1234,56", false, 1234.56, {}},
        {"C", "CONT_PRICE_QUO", "45,50", false, 45.5, {}},
        {"C", "CONT_PRICE_QUO", "-0,5", false, -0.5, {}},
        {"C", "CONT_PRICE_QUO", "abc", true, {}, notANumber("abc", "1.234,56")},
        {"C", "CONT_START_DATE", "31.02.2027", false, {}, notADate("31.02.2027", "gg.aa.yyyy")},
        {"C", "CONT_START_DATE", "12.05.199", false, {}, incomplete("12.05.199_")},
        {"C", "CONT_START_DATE", "12.05.2027", false, QDate(2027, 5, 12), {}},

        {"tr_TR", "CONT_PRICE_QUO", "1.234,56", false, 1234.56, {}},
        {"tr_TR", "CONT_PRICE_QUO", "1234,56", false, 1234.56, {}},
        {"tr_TR", "CONT_PRICE_QUO", "45,50", false, 45.5, {}},
        {"tr_TR", "CONT_PRICE_QUO", "-0,5", false, -0.5, {}},
        {"tr_TR", "CONT_PRICE_QUO", "abc", true, {}, notANumber("abc", "1.234,56")},
        {"tr_TR", "CONT_PRICE_QUO", "12.5", true, {}, notANumber("12.5", "1.234,56")},
        {"tr_TR", "CONT_START_DATE", "31.02.2027", false, {}, notADate("31.02.2027", "gg.aa.yyyy")},
        {"tr_TR", "CONT_START_DATE", "12.05.199", false, {}, incomplete("12.05.199_")},
        {"tr_TR", "CONT_START_DATE", "12.05.2027", false, QDate(2027, 5, 12), {}},

        {"en_US", "CONT_PRICE_QUO", "1.234,56", false, {}, notANumber("1.234,56", "1,234.56")},
        {"en_US", "CONT_PRICE_QUO", "1234,56", false, {}, notANumber("1234,56", "1,234.56")},
        {"en_US", "CONT_PRICE_QUO", "45,50", false, {}, notANumber("45,50", "1,234.56")},
        {"en_US", "CONT_PRICE_QUO", "-0,5", false, {}, notANumber("-0,5", "1,234.56")},
        {"en_US", "CONT_PRICE_QUO", "abc", true, {}, notANumber("abc", "1,234.56")},
        {"en_US", "CONT_PRICE_QUO", "1,234.56", false, 1234.56, {}},
        {"en_US", "CONT_START_DATE", "31.02.2027", false, {}, notADate("31/02/2027", "aa/gg/yyyy")},
        {"en_US", "CONT_START_DATE", "12.05.199", false, {}, incomplete("12/05/199_")},
        {"en_US", "CONT_START_DATE", "12.05.2027", false, QDate(2027, 12, 5), {}}, // the month first
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(std::string(c.machine) + " " + c.typed);
        const DefaultLocale program{RegionalFormats::programLocale(QLocale(QString::fromLatin1(c.machine)))};
        const QString column = QString::fromLatin1(c.column);
        QString typed = QString::fromUtf8(c.typed);
        if (column == QLatin1String("CONT_START_DATE"))
            typed.replace(u'.', RegionalFormats::dateSeparator());
        {
            DBEdit edit(dsContracts.get(), column, window.get());
            edit.selectAll();
            ScriptedUser user;
            if (c.pasted) {
                QApplication::clipboard()->setText(typed);
                QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
            } else {
                QTest::keyClicks(&edit, typed);
            }
            if (!c.message.isEmpty())
                user.expectMessage(c.message, Answer::Ok, {.caption = K::Caption, .icon = Ui::Icon::Warning});
            const QString shown = edit.text();
            bool posted = true;
            try {
                contracts->post();
            } catch (const DBEditError&) {
                posted = false;
            }
            EXPECT_TRUE(user.done()) << user.transcript().join(u'\n').toStdString();
            EXPECT_EQ(posted, c.message.isEmpty());
            if (posted) {
                EXPECT_EQ(contracts->value(column), c.stored);
                // What is stored is what was shown: the field's own text gives it back.
                EXPECT_EQ(contracts->fieldByName(column)->convert(contracts->fieldByName(column)->text()), c.stored);
            } else {
                EXPECT_EQ(contracts->state(), DatasetState::Edit);
                EXPECT_EQ(edit.text(), shown) << "what was typed stays for correcting";
            }
        }
        if (contracts->state() != DatasetState::Browse)
            contracts->cancel();
    }
}

} // namespace
