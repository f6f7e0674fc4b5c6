/*
 * Tests editing through a Dataset on the fixture's test database. The dataset moves between the
 * Browse, Insert and Edit states. A post draws the key from the generator, writes the row and
 * commits with retaining, so the transaction stays active. Cancel, moving to another row, delete
 * and refresh all keep the cursor on a sensible row. Required values, text width and the code page
 * are checked before the server is asked. Server errors leave the edited row as it was. Write
 * statements can be removed and restored, read-only and insert-only datasets refuse other writes,
 * and record events fire in a fixed order.
 */
#include "DatasetFixture.h"

#include "common/ConstantsUnt.h"
#include "db/dataset/FieldValueError.h"
#include "db/fb/DatabaseError.h"
#include "db/fb/DbClientError.h"
#include "db/fb/DbServerError.h"

namespace {

// Every test gets a fresh people dataset from SetUp and opens it itself.
class DatasetEditing : public DatasetFixture
{
protected:
    void SetUp() override
    {
        // The base setup runs first, before make is used.
        DatasetFixture::SetUp();
        people = &make(SampleTables::people());
    }

    // Fills the three columns a post needs on top of the key: NICK, FULL_NAME and CITY. For
    // example, "Öztürk" gives a FULL_NAME of "Öztürk Ltd. Şti.".
    void fillPerson(const QString& nick)
    {
        people->setValue(QStringLiteral("NICK"), nick);
        people->setValue(QStringLiteral("FULL_NAME"), QString(nick + QStringLiteral(" Ltd. Şti.")));
        people->setValue(QStringLiteral("CITY"), QStringLiteral("Göztepe"));
    }

    // Set in SetUp and used by every test and by fillPerson.
    Dataset* people = nullptr;
};

TEST_F(DatasetEditing, InsertPostTakesTheKeyFromTheGeneratorAndCommits)
{
    // With the generator at 40, the first post draws 41 and the second draws 42.
    generatorValue("GEN_PEOPLE_ID", 40);
    people->open();
    people->insert();
    EXPECT_EQ(people->state(), DatasetState::Insert);
    // A fresh insert counts as unmodified until a value is set.
    EXPECT_FALSE(people->modified());
    fillPerson(QStringLiteral("Öztürk"));
    EXPECT_TRUE(people->modified());
    people->post();

    EXPECT_EQ(people->state(), DatasetState::Browse);
    EXPECT_EQ(people->recordCount(), 1);
    EXPECT_EQ(people->value(QStringLiteral("PERSON_ID")).toLongLong(), 41);
    // A second connection sees it: the post was committed (retaining the transaction).
    EXPECT_EQ(committedScalar(QStringLiteral("SELECT FULL_NAME FROM PEOPLE WHERE PERSON_ID = 41")).toString(),
              QStringLiteral("Öztürk Ltd. Şti."));
    // The transaction stays active because the commit was retaining.
    EXPECT_TRUE(tr->active());

    people->append();
    fillPerson(QStringLiteral("Çelik"));
    people->post();
    EXPECT_EQ(people->value(QStringLiteral("PERSON_ID")).toLongLong(), 42);
    // append adds the row at the end, so with two rows it is row 2.
    EXPECT_EQ(people->recNo(), 2);
}

TEST_F(DatasetEditing, EditPostWritesTheRowAndCancelPutsItBack)
{
    exec(SampleTables::person(1, QStringLiteral("Eski")));
    exec(SampleTables::person(2, QStringLiteral("İkinci")));
    people->open();

    people->edit();
    EXPECT_EQ(people->state(), DatasetState::Edit);
    people->setValue(QStringLiteral("NICK"), QStringLiteral("Yeni"));
    // Until post, oldValue keeps the value as it was read.
    EXPECT_EQ(people->fieldByName(QStringLiteral("NICK"))->oldValue().toString(), QStringLiteral("Eski"));
    people->post();
    EXPECT_EQ(committedScalar(QStringLiteral("SELECT NICK FROM PEOPLE WHERE PERSON_ID = 1")).toString(),
              QStringLiteral("Yeni"));
    // After post, oldValue matches the value just written.
    EXPECT_EQ(people->fieldByName(QStringLiteral("NICK"))->oldValue().toString(), QStringLiteral("Yeni"));

    people->edit();
    people->setValue(QStringLiteral("NICK"), QStringLiteral("Vazgeçilen"));
    // cancel puts the field values back and writes nothing.
    people->cancel();
    EXPECT_EQ(people->state(), DatasetState::Browse);
    EXPECT_EQ(people->value(QStringLiteral("NICK")).toString(), QStringLiteral("Yeni"));
    EXPECT_EQ(committedScalar(QStringLiteral("SELECT NICK FROM PEOPLE WHERE PERSON_ID = 1")).toString(),
              QStringLiteral("Yeni"));

    // A pending change is posted when the user moves on; an untouched one is dropped.
    people->edit();
    people->setValue(QStringLiteral("PHONE"), QStringLiteral("0532"));
    // Moving to another row posts the pending PHONE change first.
    people->next();
    EXPECT_EQ(people->state(), DatasetState::Browse);
    EXPECT_EQ(committedScalar(QStringLiteral("SELECT PHONE FROM PEOPLE WHERE PERSON_ID = 1")).toString(),
              QStringLiteral("0532"));
    people->insert();
    // The untouched insert is dropped instead of posted, so the count stays at 2.
    people->prior();
    EXPECT_EQ(people->recordCount(), 2);
}

TEST_F(DatasetEditing, CancelledInsertLeavesNoRowAndReturnsToThePreviousOne)
{
    exec(SampleTables::person(1, QStringLiteral("Bir")));
    exec(SampleTables::person(2, QStringLiteral("İki")));
    people->open();
    people->next();
    // insert places the new row at the current position, before İki, which gives 3 rows with the
    // cursor on row 2.
    people->insert();
    EXPECT_EQ(people->recordCount(), 3);
    EXPECT_EQ(people->recNo(), 2);
    people->setValue(QStringLiteral("NICK"), QStringLiteral("Yarım"));
    people->cancel();
    EXPECT_EQ(people->recordCount(), 2);
    EXPECT_EQ(people->value(QStringLiteral("NICK")).toString(), QStringLiteral("İki"));

    people->first();
    // Cancelling an append returns to the row the cursor was on, here the first, not the last.
    people->append();
    people->cancel();
    EXPECT_EQ(people->value(QStringLiteral("NICK")).toString(), QStringLiteral("Bir"));
}

TEST_F(DatasetEditing, EditOnAnEmptyDatasetStartsAnInsert)
{
    people->open();
    // With no row to edit, edit starts an insert and adds a row.
    people->edit();
    EXPECT_EQ(people->state(), DatasetState::Insert);
    EXPECT_EQ(people->recordCount(), 1);
}

TEST_F(DatasetEditing, DeleteRemovesTheRowAndCommits)
{
    exec(SampleTables::person(1, QStringLiteral("Bir")));
    exec(SampleTables::person(2, QStringLiteral("İki")));
    exec(SampleTables::person(3, QStringLiteral("Üç")));
    commit();
    people->open();
    people->next();
    // Removing the middle row moves the cursor to the row after it, Üç.
    people->remove();
    EXPECT_EQ(people->recordCount(), 2);
    EXPECT_EQ(people->value(QStringLiteral("NICK")).toString(), QStringLiteral("Üç"));
    EXPECT_EQ(committedScalar(QStringLiteral("SELECT COUNT(*) FROM PEOPLE")).toInt(), 2);
    // Removing the last row moves the cursor back to the row before it.
    people->remove();
    EXPECT_EQ(people->value(QStringLiteral("NICK")).toString(), QStringLiteral("Bir")); // the last row went
    people->remove();
    EXPECT_TRUE(people->isEmpty());
    // An empty dataset has current row −1, and another remove throws.
    EXPECT_EQ(people->currentRow(), -1);
    EXPECT_THROW(people->remove(), DatabaseError);
}

TEST_F(DatasetEditing, RefreshRereadsTheCurrentRowAndDropsOneThatIsGone)
{
    exec(SampleTables::person(1, QStringLiteral("Bir")));
    exec(SampleTables::person(2, QStringLiteral("İki")));
    people->open();
    // The dataset keeps the values it read at open until refresh.
    exec(QStringLiteral("UPDATE PEOPLE SET NICK = 'Değişti' WHERE PERSON_ID = 1"));
    EXPECT_EQ(people->value(QStringLiteral("NICK")).toString(), QStringLiteral("Bir"));
    people->refresh();
    EXPECT_EQ(people->value(QStringLiteral("NICK")).toString(), QStringLiteral("Değişti"));

    // A row deleted on the server vanishes on refresh, and the cursor moves to the remaining row.
    exec(QStringLiteral("DELETE FROM PEOPLE WHERE PERSON_ID = 1"));
    people->refresh();
    EXPECT_EQ(people->recordCount(), 1);
    EXPECT_EQ(people->value(QStringLiteral("NICK")).toString(), QStringLiteral("İki"));
}

TEST_F(DatasetEditing, EmptyRequiredColumnIsRefusedBeforeTheServerWithItsLabel)
{
    people->open();
    // Read before the post, to show that a refused post draws no key.
    const qint64 generatorBefore = generatorValue("GEN_PEOPLE_ID");
    people->insert();
    people->setValue(QStringLiteral("NICK"), QStringLiteral("Eksik"));
    try {
        people->post();
        FAIL() << "posted without FULL_NAME";
    } catch (const DatabaseError& e) {
        // The message names the column by its label, not by FULL_NAME.
        EXPECT_EQ(e.message(), QStringLiteral("Field 'Tam Adı' must have a value"));
        EXPECT_EQ(e.className(), QStringLiteral("EDatabaseError"));
    }
    // The insert stays open with its values, so the user can complete it.
    EXPECT_EQ(people->state(), DatasetState::Insert);
    EXPECT_EQ(people->value(QStringLiteral("NICK")).toString(), QStringLiteral("Eksik"));
    EXPECT_TRUE(people->value(QStringLiteral("PERSON_ID")).isNull());
    EXPECT_EQ(generatorValue("GEN_PEOPLE_ID"), generatorBefore); // no key was drawn

    // An empty text is no value either.
    fillPerson(QStringLiteral("Tam"));
    // An empty string counts as missing, just as null does.
    people->setValue(QStringLiteral("CITY"), QString());
    EXPECT_THROW(people->post(), DatabaseError);
    people->setValue(QStringLiteral("CITY"), QStringLiteral("1"));
    people->post();
    EXPECT_EQ(people->state(), DatasetState::Browse);
}

TEST_F(DatasetEditing, TextWiderThanItsColumnIsRefused)
{
    people->open();
    people->insert();
    // Twenty Ş characters fit a width of 20, so the width is counted in characters.
    const QString twenty(20, QChar(u'Ş'));
    people->setValue(QStringLiteral("NICK"), twenty);
    const QString nick = people->fieldByName(QStringLiteral("NICK"))->label();
    try {
        // The refusal happens at setValue, not at post, and the field keeps its previous 20
        // characters.
        people->setValue(QStringLiteral("NICK"), QString(twenty + QStringLiteral("x")));
        FAIL() << "a text wider than its column was taken";
    } catch (const FieldValueError& e) {
        // The arguments are the label, the width 20 and the length tried, 21.
        EXPECT_EQ(e.message(), K::TextTooLong.arg(nick).arg(20).arg(21));
    }
    EXPECT_EQ(people->value(QStringLiteral("NICK")).toString(), twenty);
    // A character the database's code page lacks is refused as well, before
    // the server, and named whole (an emoji is two halves in the text).
    const QString fullName = people->fieldByName(QStringLiteral("FULL_NAME"))->label();
    // 日 is one UTF-16 unit and 😀 is two; both are named whole in the message.
    for (const QString& c : {QStringLiteral("日"), QStringLiteral("😀")}) {
        try {
            people->setValue(QStringLiteral("FULL_NAME"), QString(QStringLiteral("Ayşe ") + c + QStringLiteral(" Öz")));
            FAIL() << "an unstorable character was taken";
        } catch (const FieldValueError& e) {
            EXPECT_EQ(e.message(), K::CharacterNotStorable.arg(fullName, c));
        }
    }
}

TEST_F(DatasetEditing, WritingOutsideInsertOrEditIsRefused)
{
    exec(SampleTables::person(1, QStringLiteral("Bir")));
    people->open();
    try {
        // In Browse state both setValue and post throw, and nothing changes.
        people->setValue(QStringLiteral("NICK"), QStringLiteral("X"));
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Dataset not in edit or insert mode"));
    }
    EXPECT_THROW(people->post(), DatabaseError);
    EXPECT_EQ(people->value(QStringLiteral("NICK")).toString(), QStringLiteral("Bir"));
}

TEST_F(DatasetEditing, ServerErrorDuringPostLeavesTheRowAsItWas)
{
    exec(SampleTables::currency(1, QStringLiteral("Dolar"), QStringLiteral("$")));
    exec(SampleTables::currency(2, QStringLiteral("Euro"), QStringLiteral("€")));
    // The generator value 10 makes the key drawn by a post predictable.
    generatorValue("GEN_CURRENCIES_ID", 10);
    Dataset& currencies = make(SampleTables::currencies());
    currencies.open();

    currencies.append();
    currencies.setValue(QStringLiteral("CUR_NAME"), QStringLiteral("Dolar"));
    currencies.setValue(QStringLiteral("CUR_SYMBOL"), QStringLiteral("USD"));
    try {
        // The second "Dolar" breaks the server's unique constraint UQ_CUR_NAME.
        currencies.post();
        FAIL() << "a second Dolar was accepted";
    } catch (const DbServerError& e) {
        EXPECT_EQ(e.className(), QStringLiteral("EIBInterBaseError"));
        EXPECT_TRUE(e.message().contains(QStringLiteral("UQ_CUR_NAME"))) << e.what();
    }
    EXPECT_EQ(currencies.state(), DatasetState::Insert);
    EXPECT_EQ(currencies.value(QStringLiteral("CUR_NAME")).toString(), QStringLiteral("Dolar"));
    EXPECT_EQ(currencies.value(QStringLiteral("CUR_SYMBOL")).toString(), QStringLiteral("USD"));
    // After the failed post the row has no key again, and the typed values stay.
    EXPECT_TRUE(currencies.value(QStringLiteral("CUR_ID")).isNull());
    currencies.setValue(QStringLiteral("CUR_NAME"), QStringLiteral("ABD Doları"));
    currencies.post();
    // Renaming and posting again succeeds, giving 3 rows.
    EXPECT_EQ(currencies.recordCount(), 3);

    currencies.first();
    currencies.edit();
    currencies.setValue(QStringLiteral("CUR_NAME"), QStringLiteral("Euro"));
    // An edit that clashes on the server stays in Edit with the typed name; cancel brings back the
    // stored one.
    EXPECT_THROW(currencies.post(), DbServerError);
    EXPECT_EQ(currencies.state(), DatasetState::Edit);
    EXPECT_EQ(currencies.value(QStringLiteral("CUR_NAME")).toString(), QStringLiteral("Euro"));
    currencies.cancel();
    EXPECT_EQ(currencies.value(QStringLiteral("CUR_NAME")).toString(), QStringLiteral("Dolar"));
}

TEST_F(DatasetEditing, CurrencyIsRenamedAndDeletedByItsOldName)
{
    exec(SampleTables::currency(1, QStringLiteral("Euro"), QStringLiteral("€")));
    exec(SampleTables::currency(2, QStringLiteral("Sterlin"), QStringLiteral("£")));
    Dataset& currencies = make(SampleTables::currencies());
    currencies.open();
    // Behind the list's back the rows get other keys: only the name still finds them.
    exec(QStringLiteral("UPDATE CURRENCIES SET CUR_ID = CUR_ID + 10"));

    currencies.edit();
    currencies.setValue(QStringLiteral("CUR_NAME"), QStringLiteral("Avro"));
    // The row is found by its old name, Euro, and renamed.
    currencies.post();
    EXPECT_EQ(committedScalar(QStringLiteral("SELECT COUNT(*) FROM CURRENCIES WHERE CUR_NAME = 'Avro'")).toInt(), 1);
    EXPECT_EQ(committedScalar(QStringLiteral("SELECT COUNT(*) FROM CURRENCIES WHERE CUR_NAME = 'Euro'")).toInt(), 0);

    currencies.next();
    currencies.remove();
    EXPECT_EQ(committedScalar(QStringLiteral("SELECT COUNT(*) FROM CURRENCIES")).toInt(), 1);

    currencies.first();
    exec(QStringLiteral("UPDATE CURRENCIES SET CUR_SYMBOL = 'EUR'"));
    // Here the row is found by its current name, Avro.
    currencies.refresh(); // found by its current name
    EXPECT_EQ(currencies.value(QStringLiteral("CUR_SYMBOL")).toString(), QStringLiteral("EUR"));
}

TEST_F(DatasetEditing, WriteStatementsCanBeRemovedAndGivenBack)
{
    exec(SampleTables::person(1, QStringLiteral("Bir")));
    people->open();
    // An empty insert statement makes insert itself throw DbClientError, before any row is added.
    people->setInsertSql(QString());
    try {
        people->insert();
        FAIL();
    } catch (const DbClientError& e) {
        EXPECT_EQ(e.className(), QStringLiteral("EIBClientError"));
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Cannot insert into dataset.")));
    }
    people->setModifySql(QString());
    people->setDeleteSql(QString());
    EXPECT_THROW(people->edit(), DbClientError);
    EXPECT_THROW(people->remove(), DbClientError);
    // Each refused call leaves the dataset in Browse.
    EXPECT_EQ(people->state(), DatasetState::Browse);

    // The removed statements come back, and editing works again.
    people->restoreWriteStatements();
    people->edit();
    people->setValue(QStringLiteral("NICK"), QStringLiteral("Geri"));
    people->post();
    EXPECT_EQ(committedScalar(QStringLiteral("SELECT NICK FROM PEOPLE")).toString(), QStringLiteral("Geri"));
}

TEST_F(DatasetEditing, ReadOnlyAndInsertOnlyDatasetsKeepToTheirStatements)
{
    exec(SampleTables::person(1, QStringLiteral("Bir")));
    DatasetSpec readOnly = SampleTables::people();
    // A read-only dataset refuses every write with DatabaseError rather than DbClientError.
    readOnly.writes = DatasetWrites::ReadOnly;
    Dataset& list = make(readOnly);
    list.open();
    EXPECT_EQ(list.recordCount(), 1);
    EXPECT_THROW(list.insert(), DatabaseError);
    EXPECT_THROW(list.edit(), DatabaseError);
    EXPECT_THROW(list.remove(), DatabaseError);

    Dataset& rates = make(SampleTables::rates());
    rates.open();
    rates.insert();
    rates.setValue(QStringLiteral("RATE_PERSON"), 1);
    // The text "12,5" is stored as 12.5, read with a comma as the decimal separator.
    rates.setValue(QStringLiteral("RATE_PRICE"), QStringLiteral("12,5"));
    rates.post();
    EXPECT_DOUBLE_EQ(committedScalar(QStringLiteral("SELECT RATE_PRICE FROM RATES")).toDouble(), 12.5);
    // Inserts post, but edit and remove are refused.
    EXPECT_THROW(rates.edit(), DatabaseError);
    EXPECT_THROW(rates.remove(), DatabaseError);
}

TEST_F(DatasetEditing, RecordEventsComeInTheirOrder)
{
    QStringList events;
    people->beforeInsert = [&](Dataset&) { events << QStringLiteral("beforeInsert"); };
    people->afterInsert = [&](Dataset& ds) {
        events << QStringLiteral("afterInsert");
        // A value set in afterInsert is already in the row when insert returns.
        ds.setValue(QStringLiteral("PHONE"), QStringLiteral("varsayılan")); // defaults go in here
    };
    people->beforePost = [&](Dataset&) { events << QStringLiteral("beforePost"); };
    people->afterPost = [&](Dataset& ds) {
        events << QStringLiteral("afterPost:") + ds.value(QStringLiteral("PERSON_ID")).toString();
    };
    people->beforeDelete = [&](Dataset&) { events << QStringLiteral("beforeDelete"); };
    people->afterDelete = [&](Dataset&) { events << QStringLiteral("afterDelete"); };
    people->afterScroll = [&](Dataset&) { events << QStringLiteral("afterScroll"); };
    people->open();
    people->insert();
    EXPECT_EQ(people->value(QStringLiteral("PHONE")).toString(), QStringLiteral("varsayılan"));
    fillPerson(QStringLiteral("Olay"));
    people->post();
    people->remove();
    // afterScroll comes after afterInsert, and afterPost already sees the key that was drawn.
    EXPECT_EQ(events, (QStringList{QStringLiteral("beforeInsert"), QStringLiteral("afterInsert"),
                                   QStringLiteral("afterScroll"), QStringLiteral("beforePost"),
                                   QStringLiteral("afterPost:1"), QStringLiteral("beforeDelete"),
                                   QStringLiteral("afterDelete")}));

    // An after-insert event may cancel the insert (the redirect to a parent's wizard).
    events.clear();
    // Cancelling inside afterInsert leaves the dataset in Browse with no row.
    people->afterInsert = [&](Dataset& ds) { ds.cancel(); };
    people->insert();
    EXPECT_EQ(people->state(), DatasetState::Browse);
    EXPECT_TRUE(people->isEmpty());

    // A before-event that throws stops the operation.
    people->beforeInsert = [](Dataset&) { throw DatabaseError(QStringLiteral("stop")); };
    // The exception from beforeInsert reaches the caller, and the state stays Browse.
    EXPECT_THROW(people->insert(), DatabaseError);
    EXPECT_EQ(people->state(), DatasetState::Browse);
}

} // namespace
