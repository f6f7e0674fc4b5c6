/*
 * Checks the data-bound controls (edit, memo, check box and look-up box) against the fixture's
 * contract row, its clients and their contacts. A user's typing or choosing starts an edit on the
 * row and writes into it, masked dates and times are written only once complete, and text that
 * does not make a value is held in the control until a post or leaving the control refuses it with
 * a Turkish message. ScriptedUser gives the expected answers to those messages, and recorder
 * collects errors that are reported rather than thrown. Values set from code refresh the controls
 * without their userChanged signals, and read-only controls, column widths and look-up lists are
 * tested as well.
 */
#include "OfficeFixture.h"

#include "db/dataset/Field.h"
#include "widgets/DBCheckBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBEditError.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DBMemo.h"
#include "widgets/LookupListModel.h"
#include "widgets/TypedValue.h"

#include "common/ConstantsUnt.h"
#include "support/ScriptedUser.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>

namespace {

using DataControls = OfficeFixture;

TEST_F(DataControls, MaskedDateTypedDigitByDigitIsWrittenIntoTheRow)
{
    // Contract 1's bid date shows through the mask; the row stays in browse until a key is typed.
    DBEdit edit(dsContracts.get(), QStringLiteral("CONT_BID_DATE"), window.get());
    showWindow();
    EXPECT_EQ(edit.text(), QStringLiteral("05.01.2026"));
    EXPECT_EQ(contracts->state(), DatasetState::Browse);
    QSignalSpy changed(&edit, &DBEdit::userChanged);

    edit.setFocus();
    // The whole mask is selected so typing replaces it; the mask steps over its dots, so 1, 2, 0,
    // 3, 2026 fill 12.03.2026.
    edit.selectAll();
    for (const char* keys : {"1", "2", "0", "3", "2026"})
        QTest::keyClicks(&edit, QString::fromLatin1(keys));

    EXPECT_EQ(edit.text(), QStringLiteral("12.03.2026"));
    EXPECT_EQ(contracts->state(), DatasetState::Edit) << "typing starts the edit";
    // Once the mask is complete, the row holds a QDate at once, before any post.
    EXPECT_EQ(contractValue("CONT_BID_DATE"), QVariant(QDate(2026, 3, 12)));
    EXPECT_GT(changed.count(), 0);

    contracts->post();
    EXPECT_EQ(contracts->state(), DatasetState::Browse);
    EXPECT_EQ(contractValue("CONT_BID_DATE"), QVariant(QDate(2026, 3, 12)));
    EXPECT_EQ(edit.text(), QStringLiteral("12.03.2026"));
}

TEST_F(DataControls, DayAndMonthOfOneDigitAndTheTimeMask)
{
    DBEdit date(dsContracts.get(), QStringLiteral("CONT_START_DATE"), window.get());
    DBEdit time(dsContracts.get(), QStringLiteral("CONT_BID_TIME"), window.get());
    EXPECT_EQ(time.text(), QStringLiteral("10:15"));

    // A dot typed after one digit moves on to the next part, so 1.3.2026 leaves _1._3.2026, read
    // as 1 March 2026.
    date.setCursorPosition(0);
    QTest::keyClicks(&date, QStringLiteral("1.3.2026"));
    time.selectAll();
    // The time mask works the same way: 9:30 is stored as nine thirty.
    QTest::keyClicks(&time, QStringLiteral("9:30"));

    EXPECT_EQ(date.text(), QStringLiteral("_1._3.2026"));
    EXPECT_EQ(contractValue("CONT_START_DATE"), QVariant(QDate(2026, 3, 1)));
    EXPECT_EQ(contractValue("CONT_BID_TIME"), QVariant(QTime(9, 30)));
}

TEST_F(DataControls, HalfTypedDateIsRefusedWhenPosting)
{
    DBEdit edit(dsContracts.get(), QStringLiteral("CONT_BID_DATE"), window.get());
    edit.selectAll();
    // Only day 12 and the first month digit are typed; the text is pending and the row keeps 5
    // January 2026.
    QTest::keyClicks(&edit, QStringLiteral("120"));
    EXPECT_EQ(edit.text(), QStringLiteral("12.0_.____"));
    EXPECT_EQ(contractValue("CONT_BID_DATE"), QVariant(QDate(2026, 1, 5))) << "nothing half-typed is written";

    ScriptedUser user;
    // The message is built from the field name and the typed text, and the box carries the
    // program's caption.
    user.expectMessage(TypedValue::incomplete(QStringLiteral("CONT_BID_DATE"), QStringLiteral("12.0_.____")),
                       Answer::Ok, {.caption = K::Caption});
    // The post shows the message and then throws DBEditError, so the caller learns that the post
    // did not happen.
    EXPECT_THROW(contracts->post(), DBEditError);
    EXPECT_TRUE(user.done()) << "the user is told which field holds what";
    EXPECT_EQ(contracts->state(), DatasetState::Edit) << "the post is abandoned";
    EXPECT_EQ(edit.text(), QStringLiteral("12.0_.____")) << "what was typed stays for correcting";

    // Esc gives back the stored value; the post then goes through.
    QTest::keyClick(&edit, Qt::Key_Escape);
    EXPECT_EQ(edit.text(), QStringLiteral("05.01.2026"));
    contracts->post();
    EXPECT_EQ(contracts->state(), DatasetState::Browse);
}

TEST_F(DataControls, HalfTypedDateIsRefusedWhenLeavingAndKeepsTheFocus)
{
    // The layout and widgets belong to window, and other is the widget that focus moves to when
    // leaving the edit.
    auto* layout = new QVBoxLayout(window.get());
    auto* edit = new DBEdit(dsContracts.get(), QStringLiteral("CONT_BID_DATE"), window.get());
    auto* other = new QLineEdit(window.get());
    layout->addWidget(edit);
    layout->addWidget(other);
    QSignalSpy exited(edit, &DBEdit::exited);
    showWindow();

    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("12.0"));
    ScriptedUser user;
    user.expectMessage(TypedValue::incomplete(QStringLiteral("CONT_BID_DATE"), QStringLiteral("12.0_.____")),
                       Answer::Ok);
    // Focus leaves by Tab; processEvents lets the control's check on leaving run.
    other->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();

    EXPECT_TRUE(user.done());
    ASSERT_EQ(recorder.errors.size(), 1);
    // The refusal is recorded under the class name EDBEditError, with the typed text in the
    // message.
    EXPECT_TRUE(recorder.errors[0].startsWith(QStringLiteral("EDBEditError: ")));
    EXPECT_TRUE(recorder.errors[0].contains(QStringLiteral("12.0_.____")));
    EXPECT_TRUE(edit->hasFocus()) << "the user is taken back to the date";
    EXPECT_EQ(exited.count(), 0);

    // Completed, it is accepted on leaving.
    edit->setCursorPosition(4);
    QTest::keyClicks(edit, QStringLiteral("3.2026"));
    other->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(recorder.errors.size(), 1);
    // Accepted: exited fires once and no error is added.
    EXPECT_EQ(exited.count(), 1);
    EXPECT_EQ(contractValue("CONT_BID_DATE"), QVariant(QDate(2026, 3, 12)));
}

// A wizard's "< Önceki" and "İptal" need no field to be right: a half-typed
// date says nothing when the user goes there, the click is not lost, and
// the typed text waits in the field.
TEST_F(DataControls, AHalfTypedDateDoesNotHoldBackAStepBackOrACancel)
{
    auto* layout = new QVBoxLayout(window.get());
    auto* edit = new DBEdit(dsContracts.get(), QStringLiteral("CONT_BID_DATE"), window.get());
    auto* back = new QPushButton(QStringLiteral("< Önceki"), window.get());
    // Focus moving to a widget with this property skips the check, so no message shows and focus
    // is not pulled back.
    back->setProperty(FieldBoundControl::kNeedsNoCheck, true);
    layout->addWidget(edit);
    layout->addWidget(back);
    showWindow();

    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("12.0"));
    ScriptedUser user; // no message
    // Focus arrives as a click would bring it.
    back->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(user.done());
    EXPECT_TRUE(recorder.errors.isEmpty());
    EXPECT_TRUE(back->hasFocus()) << "the click goes where it was meant";
    EXPECT_EQ(edit->text(), QStringLiteral("12.0_.____"));
}

TEST_F(DataControls, EmptiedMaskIsAnEmptyValue)
{
    // A known start date is set and posted first, so the control starts from 01.04.2026.
    contracts->edit();
    contracts->setValue(QStringLiteral("CONT_START_DATE"), QDate(2026, 4, 1));
    contracts->post();
    DBEdit edit(dsContracts.get(), QStringLiteral("CONT_START_DATE"), window.get());
    EXPECT_EQ(edit.text(), QStringLiteral("01.04.2026"));

    edit.selectAll();
    // Delete on the selected mask leaves only placeholders, which writes null into the row at
    // once; the post keeps the null.
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), QStringLiteral("__.__.____"));
    EXPECT_TRUE(contractValue("CONT_START_DATE").isNull());
    contracts->post();
    EXPECT_TRUE(contractValue("CONT_START_DATE").isNull());
}

TEST_F(DataControls, ImpossibleDateIsRefusedInTurkishNamingTheField)
{
    // The label replaces the field name in the message; fields with no label set are named by
    // their column, as the price message further down shows.
    contracts->fieldByName(QStringLiteral("CONT_BID_DATE"))->setLabel(QStringLiteral("İhaleye Teklif Verilen Tarih"));
    DBEdit edit(dsContracts.get(), QStringLiteral("CONT_BID_DATE"), window.get());
    edit.selectAll();
    // The eight digits fill the whole mask, but 31 February does not exist, so the text stays
    // pending.
    QTest::keyClicks(&edit, QStringLiteral("31022026"));
    ScriptedUser user;
    user.expectMessage(QStringLiteral("'İhaleye Teklif Verilen Tarih' alanına girilen \"31.02.2026\" geçerli bir tarih "
                                      "değil!...\r\nLütfen tarihi gg.aa.yyyy biçiminde giriniz!..."),
                       Answer::Ok);
    try {
        contracts->post();
        FAIL() << "31.02.2026 was posted";
    } catch (const DbError& e) {
        EXPECT_EQ(e.className(), QStringLiteral("EDBEditError"));
    }
    EXPECT_TRUE(user.done());
    EXPECT_EQ(contracts->state(), DatasetState::Edit) << "the post is abandoned, what was typed stays";
    EXPECT_EQ(edit.text(), QStringLiteral("31.02.2026"));
}

TEST_F(DataControls, ValuesFromCodeFireNoUserHandlers)
{
    DBEdit name(dsContracts.get(), QStringLiteral("CONT_SH_NAME"), window.get());
    DBEdit date(dsContracts.get(), QStringLiteral("CONT_BID_DATE"), window.get());
    DBMemo notes(dsContracts.get(), QStringLiteral("CONT_NOTES"), window.get());
    DBCheckBox awarded(QStringLiteral("İhaleyi Kazandın mı?"), dsContracts.get(), QStringLiteral("CONT_AWARDED"),
                       window.get());
    DBLookupComboBox client(dsContracts.get(), QStringLiteral("CONT_CLI_ID_FR"), window.get());
    client.setListSource(dsClients.get(), QStringLiteral("CLIENT_ID"), {QStringLiteral("CLI_SH_NM")});
    int userChanges = 0;
    // One counter for all five controls: any user handler fired by the changes from code below
    // would raise it.
    const auto count = [&] { ++userChanges; };
    QObject::connect(&name, &DBEdit::userChanged, count);
    QObject::connect(&date, &DBEdit::userChanged, count);
    QObject::connect(&notes, &DBMemo::userChanged, count);
    QObject::connect(&awarded, &DBCheckBox::userChanged, count);
    QObject::connect(&client, &DBLookupComboBox::userChanged, count);

    // Contract 2 comes up, and every control shows its values, the look-up showing client BETA.
    contracts->next();
    EXPECT_EQ(name.text(), QStringLiteral("Hastane"));
    EXPECT_EQ(date.text(), QStringLiteral("10.02.2026"));
    EXPECT_EQ(client.currentText(), QStringLiteral("BETA"));

    contracts->edit();
    contracts->setValue(QStringLiteral("CONT_SH_NAME"), QStringLiteral("Okul"));
    contracts->setValue(QStringLiteral("CONT_NOTES"), QStringLiteral("Not"));
    // Set from code, the values show in the controls; cancel brings back the stored ones, and
    // userChanged never fires.
    contracts->setValue(QStringLiteral("CONT_AWARDED"), 1);
    contracts->setValue(QStringLiteral("CONT_CLI_ID_FR"), 3);
    EXPECT_EQ(name.text(), QStringLiteral("Okul"));
    EXPECT_EQ(notes.toPlainText(), QStringLiteral("Not"));
    EXPECT_TRUE(awarded.isChecked());
    EXPECT_EQ(client.currentText(), QStringLiteral("GAMA"));
    contracts->cancel();
    EXPECT_EQ(name.text(), QStringLiteral("Hastane"));
    EXPECT_FALSE(awarded.isChecked());
    EXPECT_EQ(userChanges, 0);
}

// Each control made read-only through the switch they share, then tried the
// way a user would change it: nothing reaches the row and the control keeps
// showing the stored value.
TEST_F(DataControls, ReadOnlyControlsTakeNoChanges)
{
    DBEdit name(dsContracts.get(), QStringLiteral("CONT_SH_NAME"), window.get());
    DBMemo notes(dsContracts.get(), QStringLiteral("CONT_NOTES"), window.get());
    DBCheckBox awarded(QString(), dsContracts.get(), QStringLiteral("CONT_AWARDED"), window.get());
    DBLookupComboBox client(dsContracts.get(), QStringLiteral("CONT_CLI_ID_FR"), window.get());
    client.setListSource(dsClients.get(), QStringLiteral("CLIENT_ID"), {QStringLiteral("CLI_SH_NM")});

    // Each entry holds a name for the trace, the control through the base the four share, a change
    // as a user would make it, and a check that it still shows row 1's stored value.
    struct Try
    {
        const char* what;
        FieldBoundControl* control;
        std::function<void()> change;
        std::function<bool()> showsStoredValue;
    };
    // Contract 1 stores Belediye, no notes, an unticked flag and client ACME.
    const Try tries[] = {
        {"edit", &name, [&] { QTest::keyClicks(&name, QStringLiteral("x")); },
         [&] { return name.text() == QStringLiteral("Belediye"); }},
        {"memo", &notes, [&] { QTest::keyClicks(&notes, QStringLiteral("x")); },
         [&] { return notes.toPlainText().isEmpty(); }},
        {"check box", &awarded, [&] { awarded.click(); }, [&] { return !awarded.isChecked(); }},
        {"look-up", &client, [&] { client.chooseRow(2); },
         [&] { return client.currentText() == QStringLiteral("ACME"); }},
    };
    for (const Try& t : tries) {
        SCOPED_TRACE(t.what);
        // The read-only switch is set on the common base and is also reported by it.
        t.control->setReadOnly(true);
        EXPECT_TRUE(t.control->readOnlyControl());
        t.change();
        EXPECT_TRUE(t.showsStoredValue());
        // No try may start an edit on the row.
        EXPECT_EQ(contracts->state(), DatasetState::Browse);
    }
    // The stored values are unchanged after all four tries.
    EXPECT_EQ(contractValue("CONT_SH_NAME"), QVariant(QStringLiteral("Belediye")));
    EXPECT_TRUE(contractValue("CONT_NOTES").isNull());
    EXPECT_EQ(contractValue("CONT_CLI_ID_FR").toLongLong(), 1);
    EXPECT_TRUE(recorder.errors.isEmpty());
}

TEST_F(DataControls, PlainEditWritesAsTheUserTypes)
{
    DBEdit name(dsContracts.get(), QStringLiteral("CONT_SH_NAME"), window.get());
    // maxLength comes from the column's width of 20.
    EXPECT_EQ(name.maxLength(), 20) << "the column's width";
    // With the cursor at the end, the typed text is added after the stored name.
    name.setCursorPosition(name.text().size());
    QTest::keyClicks(&name, QStringLiteral(" 2"));
    EXPECT_EQ(contracts->state(), DatasetState::Edit);
    EXPECT_EQ(contractValue("CONT_SH_NAME"), QVariant(QStringLiteral("Belediye 2")));

    // A number that is not one yet ("-") stays pending and is refused at post.
    DBEdit price(dsContracts.get(), QStringLiteral("CONT_PRICE_QUO"), window.get());
    price.selectAll();
    // A lone minus sign makes no number, so it stays pending instead of being written.
    QTest::keyClicks(&price, QStringLiteral("-"));
    ScriptedUser user;
    // With no label set, the field is named by its column, and the message gives the number format
    // the user is asked for.
    user.expectMessage(QStringLiteral("'CONT_PRICE_QUO' alanına girilen \"-\" bir sayı değil!...\r\n"
                                      "Lütfen sayıyı 1.234,56 biçiminde giriniz!..."),
                       Answer::Ok);
    EXPECT_THROW(contracts->post(), DBEditError);
    EXPECT_EQ(contracts->state(), DatasetState::Edit);
    EXPECT_TRUE(user.done());
}

TEST_F(DataControls, MoneyIsShownInItsFormatAndEditedPlain)
{
    Field* price = contracts->fieldByName(QStringLiteral("CONT_PRICE_QUO"));
    // As money the field's display text differs from its plain text, which the rest of the test
    // depends on.
    price->setMoney(true);
    ASSERT_NE(price->displayText(), price->text());
    auto* layout = new QVBoxLayout(window.get());
    auto* edit = new DBEdit(dsContracts.get(), QStringLiteral("CONT_PRICE_QUO"), window.get());
    auto* other = new QLineEdit(window.get());
    layout->addWidget(edit);
    layout->addWidget(other);
    showWindow();
    // Focus starts elsewhere, so the edit first shows the formatted amount.
    other->setFocus();

    EXPECT_EQ(edit->text(), price->displayText());
    // Entering the control swaps in the plain text to edit, and leaving brings the formatted text
    // back without starting an edit.
    edit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(edit->text(), price->text());
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(edit->text(), price->displayText());
    EXPECT_EQ(contracts->state(), DatasetState::Browse) << "looking is no editing";

    // A new pattern (another invoice's currency) shows at once, not at the next move.
    price->setDisplayFormat(QStringLiteral("#,##0.00 EUR"));
    EXPECT_TRUE(edit->text().endsWith(QStringLiteral(" EUR"))) << edit->text().toStdString();
    EXPECT_EQ(edit->text(), price->displayText());
    EXPECT_EQ(contracts->state(), DatasetState::Browse);
}

TEST_F(DataControls, NothingCanBeTypedWithoutAnOpenDataset)
{
    // With the dataset closed, keys and clicks change nothing and report no error.
    contracts->close();
    DBEdit name(dsContracts.get(), QStringLiteral("CONT_SH_NAME"), window.get());
    DBCheckBox awarded(QString(), dsContracts.get(), QStringLiteral("CONT_AWARDED"), window.get());
    QTest::keyClicks(&name, QStringLiteral("x"));
    awarded.click();
    EXPECT_EQ(name.text(), QString());
    EXPECT_FALSE(awarded.isChecked());
    EXPECT_EQ(contracts->state(), DatasetState::Inactive);
    EXPECT_TRUE(recorder.errors.isEmpty());
}

TEST_F(DataControls, FirstKeyOnAnEmptyListStartsTheNewRow)
{
    // BETA has no contacts, so the contacts dataset is empty.
    clients->next(); // BETA: no contact persons yet
    ASSERT_EQ(contacts->recordCount(), 0);
    DBEdit name(dsContacts.get(), QStringLiteral("CLI_CNT_PRSN_NM"), window.get());
    EXPECT_EQ(contacts->state(), DatasetState::Browse) << "showing the control starts nothing";

    // The first key on the empty detail list starts an insert and writes the typed name into the
    // new row.
    QTest::keyClicks(&name, QStringLiteral("Deniz"));
    EXPECT_EQ(contacts->state(), DatasetState::Insert);
    EXPECT_EQ(contacts->value(QStringLiteral("CLI_CNT_PRSN_NM")), QVariant(QStringLiteral("Deniz")));
}

TEST_F(DataControls, CheckBoxStoresOneAndZero)
{
    DBCheckBox awarded(QStringLiteral("İhaleyi Kazandın mı?"), dsContracts.get(), QStringLiteral("CONT_AWARDED"),
                       window.get());
    QSignalSpy changed(&awarded, &DBCheckBox::userChanged);
    EXPECT_FALSE(awarded.isChecked());

    // Each click starts or continues the edit and stores 1 or 0, never null, and each fires
    // userChanged once.
    awarded.click();
    EXPECT_TRUE(awarded.isChecked());
    EXPECT_EQ(contracts->state(), DatasetState::Edit);
    EXPECT_EQ(contractValue("CONT_AWARDED").toInt(), 1);
    awarded.click();
    EXPECT_EQ(contractValue("CONT_AWARDED").toInt(), 0);
    EXPECT_FALSE(contractValue("CONT_AWARDED").isNull());
    EXPECT_EQ(changed.count(), 2);

    // An empty column shows unticked.
    contracts->cancel();
    // After the cancel, contract 2's flag is null and shows unticked.
    contracts->next();
    EXPECT_TRUE(contractValue("CONT_AWARDED").isNull());
    EXPECT_FALSE(awarded.isChecked());

    // A read-only field cannot be ticked.
    contracts->fieldByName(QStringLiteral("CONT_AWARDED"))->setReadOnly(true);
    awarded.click();
    EXPECT_FALSE(awarded.isChecked());
    EXPECT_EQ(contracts->state(), DatasetState::Browse);
}

// A field stops taking characters at its column's width, a paste that would
// not fit is refused with a Turkish message naming the field and its limit,
// and what was typed stays. Ctrl+V, an edit and a memo alike.
TEST_F(DataControls, TextsStopAtTheirColumnsWidthAndAPasteThatDoesNotFitIsRefused)
{
    DBEdit name(dsContracts.get(), QStringLiteral("CONT_SH_NAME"), window.get()); // 20 characters
    DBMemo notes(dsContracts.get(), QStringLiteral("CONT_NOTES"), window.get());
    // The memo's limit is read from its field, and a positive width is required.
    const int notesWidth = contracts->fieldByName(QStringLiteral("CONT_NOTES"))->width();
    ASSERT_GT(notesWidth, 0);
    const QString nameLabel = contracts->fieldByName(QStringLiteral("CONT_SH_NAME"))->label();
    const QString notesLabel = contracts->fieldByName(QStringLiteral("CONT_NOTES"))->label();

    name.selectAll();
    // Of a 27-character text only the first 20 are kept.
    QTest::keyClicks(&name, QStringLiteral("gulsen.yildiz@ozturk.com.tr"));
    EXPECT_EQ(name.text(), QStringLiteral("gulsen.yildiz@ozturk")) << "typing stops at the width";

    // The message gets the label, the limit and the length the text would reach: 20 typed plus 7
    // pasted gives 27 for the edit, and the empty memo plus the clip gives notesWidth + 200.
    const struct
    {
        const char* what;
        QWidget* control;
        QString clip;
        QString message;
    } pastes[] = {
        {"an edit", &name, QStringLiteral(".com.tr"), K::PasteTooLong.arg(nameLabel).arg(20).arg(27)},
        {"a memo", &notes, QString(notesWidth + 200, u'n'),
         K::PasteTooLong.arg(notesLabel).arg(notesWidth).arg(notesWidth + 200)},
    };
    for (const auto& p : pastes) {
        SCOPED_TRACE(p.what);
        QGuiApplication::clipboard()->setText(p.clip);
        p.control->setFocus();
        ScriptedUser user;
        user.expectMessage(p.message, Answer::Ok, {.caption = K::Caption});
        // The paste is refused with one message box; remaining lists any expected box that did not
        // appear.
        QTest::keySequence(p.control, QKeySequence::Paste);
        EXPECT_TRUE(user.done()) << user.remaining().join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(name.text(), QStringLiteral("gulsen.yildiz@ozturk")) << "the typed text stays";
    // The refused paste left the memo empty, so it is still under its width.
    EXPECT_TRUE(notes.toPlainText().size() < notesWidth);

    // The memo takes characters up to its width, then no more.
    notes.selectAll();
    // The pasted text fills all but one place, so b takes the last one.
    QGuiApplication::clipboard()->setText(QString(notesWidth - 1, u'a'));
    QTest::keySequence(&notes, QKeySequence::Paste);
    ScriptedUser user;
    // Each of c and d beeps once instead of going in.
    user.expectBeep().expectBeep(); // "c" and "d" find no room
    QTest::keyClicks(&notes, QStringLiteral("bcd"));
    EXPECT_TRUE(user.done());
    EXPECT_EQ(notes.toPlainText(), QString(notesWidth - 1, u'a') + u'b');
    // The row holds the full width of characters: notesWidth - 1 letters a and one b.
    EXPECT_EQ(contractValue("CONT_NOTES").toString().size(), notesWidth);
}

TEST_F(DataControls, MemoWritesItsTextIntoTheRow)
{
    DBMemo notes(dsContracts.get(), QStringLiteral("CONT_NOTES"), window.get());
    // Typing into the memo starts the edit and writes the text.
    QTest::keyClicks(&notes, QStringLiteral("Teklif verildi"));
    EXPECT_EQ(contracts->state(), DatasetState::Edit);
    EXPECT_EQ(contractValue("CONT_NOTES"), QVariant(QStringLiteral("Teklif verildi")));
    contracts->post();
    // Moving to contract 2 and back shows that the posted notes belong to contract 1.
    contracts->next();
    EXPECT_EQ(notes.toPlainText(), QString());
    contracts->prior();
    EXPECT_EQ(notes.toPlainText(), QStringLiteral("Teklif verildi"));
}

TEST_F(DataControls, LookupShowsTheReferencedRowAndPositionsItsList)
{
    // The list is the clients keyed by CLIENT_ID and showing CLI_SH_NM; contract 1's key 1 shows
    // as ACME, and the list source stands on that row.
    DBLookupComboBox client(dsContracts.get(), QStringLiteral("CONT_CLI_ID_FR"), window.get());
    client.setListSource(dsClients.get(), QStringLiteral("CLIENT_ID"), {QStringLiteral("CLI_SH_NM")});
    QSignalSpy changed(&client, &DBLookupComboBox::userChanged);
    EXPECT_EQ(client.count(), 3);
    EXPECT_EQ(client.currentText(), QStringLiteral("ACME"));
    EXPECT_EQ(clients->currentRow(), 0);

    // Choosing the third entry stores key 3, moves the clients dataset there and so brings in that
    // client's two contacts.
    client.chooseRow(2);

    EXPECT_EQ(contracts->state(), DatasetState::Edit);
    EXPECT_EQ(contractValue("CONT_CLI_ID_FR").toLongLong(), 3);
    EXPECT_EQ(client.currentText(), QStringLiteral("GAMA"));
    EXPECT_EQ(clients->currentRow(), 2) << "the list source stands on the chosen row";
    EXPECT_EQ(contacts->recordCount(), 2) << "the chosen client's contacts follow";
    EXPECT_EQ(contacts->value(QStringLiteral("CLI_CNT_PRSN_NM")), QVariant(QStringLiteral("Cem")));
    EXPECT_EQ(changed.count(), 1);

    // Choosing with the keyboard goes the same way.
    client.setFocus();
    // Up from GAMA chooses BETA: key 2, clients row 1, no contacts.
    QTest::keyClick(&client, Qt::Key_Up);
    EXPECT_EQ(contractValue("CONT_CLI_ID_FR").toLongLong(), 2);
    EXPECT_EQ(clients->currentRow(), 1);
    EXPECT_EQ(contacts->recordCount(), 0);
}

TEST_F(DataControls, LookupWithSeveralShownColumnsAndItsSignals)
{
    DBLookupComboBox client(dsContracts.get(), QStringLiteral("CONT_CLI_ID_FR"), window.get());
    client.setListSource(dsClients.get(), QStringLiteral("CLIENT_ID"),
                         {QStringLiteral("CLI_SH_NM"), QStringLiteral("CLI_NAME")});
    // The tester checks the list model's consistency for as long as it lives and stops the test at
    // the first fault.
    QAbstractItemModelTester tester(client.listModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(client.listModel()->columnCount(), 2);
    // With several shown columns, the popup is a table view.
    EXPECT_NE(qobject_cast<QTableView*>(client.view()), nullptr);
    EXPECT_EQ(client.currentText(), QStringLiteral("ACME")) << "the box shows the first shown column";
    EXPECT_EQ(client.listModel()->index(0, 1).data().toString(), QStringLiteral("ACME Çeviri A.Ş."));

    QSignalSpy closeUp(&client, &DBLookupComboBox::closeUp);
    QSignalSpy keyUp(&client, &DBLookupComboBox::keyUp);
    QSignalSpy clicked(&client, &DBLookupComboBox::clicked);
    showWindow();
    // Pressing the box emits clicked and opens the list.
    QTest::mousePress(&client, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    client.hidePopup();
    // Hiding an open list emits closeUp after pending events are processed.
    QCoreApplication::processEvents(); // closed without a choice: the close-up follows the closing
    EXPECT_EQ(closeUp.count(), 1);
    // Hidden with no list open (its sheet gives way to another): nothing closes up.
    client.hidePopup();
    EXPECT_EQ(closeUp.count(), 1);
    // keyUp carries the released key's code.
    QTest::keyRelease(&client, Qt::Key_Down);
    ASSERT_EQ(keyUp.count(), 1);
    EXPECT_EQ(keyUp.at(0).at(0).toInt(), int(Qt::Key_Down));
}

// A click on a row closes the list and then reports the row; the close-up
// handler (the invoice's client copies address and tax number from it) must
// find the row chosen by that click already in the field.
TEST_F(DataControls, CloseUpByAClickComesAfterTheChoiceIsStored)
{
    DBLookupComboBox client(dsContracts.get(), QStringLiteral("CONT_CLI_ID_FR"), window.get());
    client.setListSource(dsClients.get(), QStringLiteral("CLIENT_ID"), {QStringLiteral("CLI_SH_NM")});
    showWindow();
    QVariantList seenAtCloseUp;
    // The handler records what the field holds at the moment of the close-up.
    QObject::connect(&client, &DBLookupComboBox::closeUp,
                     [&] { seenAtCloseUp << contractValue("CONT_CLI_ID_FR"); });
    client.showPopup();
    ASSERT_TRUE(client.view()->window()->isVisible());
    // What Qt does for a click on the third row: hide the list, then report the row.
    client.hidePopup();
    emit client.activated(2);
    ASSERT_EQ(seenAtCloseUp.size(), 1);
    EXPECT_EQ(seenAtCloseUp.at(0).toLongLong(), 3);
    // Processing events afterwards adds no second close-up.
    QCoreApplication::processEvents();
    EXPECT_EQ(seenAtCloseUp.size(), 1) << "one close-up for one closing";
}

TEST_F(DataControls, LookupStaysEmptyWhenItsEmptyListGainsRows)
{
    // A row with no value chosen yet, and a list that is empty when the box
    // is made and gains rows afterwards (as when a wizard opened from the
    // box's empty-list prompt stores the first one): the box must not show
    // a row that the field does not hold.
    clients->moveTo(1); // BETA has no contact persons
    // The new contract row has no client key, and the list over BETA's contacts is empty when the
    // box is made.
    ASSERT_EQ(contacts->recordCount(), 0);
    contracts->insert();
    DBLookupComboBox contact(dsContracts.get(), QStringLiteral("CONT_CLI_ID_FR"), window.get());
    contact.setListSource(dsContacts.get(), QStringLiteral("CLIENT_CONTACT_ID"),
                          {QStringLiteral("CLI_CNT_PRSN_NM")});
    ASSERT_EQ(contact.count(), 0);

    // A contact for BETA with key 20 is posted, so it appears in the box's list.
    contacts->insert();
    contacts->setValue(QStringLiteral("CLIENT_CONTACT_ID"), 20);
    contacts->setValue(QStringLiteral("CLI_CNT_CLI_FR_ID"), 2);
    contacts->setValue(QStringLiteral("CLI_CNT_PRSN_NM"), QStringLiteral("Deniz"));
    contacts->post();

    EXPECT_EQ(contact.count(), 1);
    // The list gained a row, but with the field still null, nothing is chosen and no text shows.
    EXPECT_EQ(contact.currentIndex(), -1);
    EXPECT_EQ(contact.currentText(), QString());
    EXPECT_TRUE(contractValue("CONT_CLI_ID_FR").isNull());

    // Once the field holds the key, the box shows it.
    contact.chooseRow(0);
    EXPECT_EQ(contact.currentText(), QStringLiteral("Deniz"));
    EXPECT_EQ(contractValue("CONT_CLI_ID_FR").toLongLong(), 20);
}

TEST_F(DataControls, LookupRefusesAChoiceThatCannotBeStored)
{
    DBLookupComboBox client(dsContracts.get(), QStringLiteral("CONT_CLI_ID_FR"), window.get());
    client.setListSource(dsClients.get(), QStringLiteral("CLIENT_ID"), {QStringLiteral("CLI_SH_NM")});
    // A read-only look-up ignores the choice: it still shows ACME, starts no edit and leaves the
    // clients dataset on row 0.
    client.setReadOnly(true);
    client.chooseRow(1);
    EXPECT_EQ(client.currentText(), QStringLiteral("ACME"));
    EXPECT_EQ(contracts->state(), DatasetState::Browse);
    EXPECT_EQ(clients->currentRow(), 0);
}

} // namespace
