#include "DatasetFixture.h"
#include "OfficeRows.h"

#include "db/fb/DatabaseError.h"
#include "db/fb/DbClientError.h"
#include "db/fb/DbServerError.h"

namespace {

class DatasetEditing : public DatasetFixture
{
protected:
    void SetUp() override
    {
        DatasetFixture::SetUp();
        clients = &make(DatasetSpec{.name = QStringLiteral("IBDataSetClients"), .table = QStringLiteral("TBL_CLIENTS")});
    }

    void fillClient(const QString& shortName)
    {
        clients->setValue(QStringLiteral("CLI_SH_NM"), shortName);
        clients->setValue(QStringLiteral("CLI_NAME"), QString(shortName + QStringLiteral(" Ltd. Şti.")));
        clients->setValue(QStringLiteral("CLI_ADDR"), QStringLiteral("Bağdat Cad. 1"));
        clients->setValue(QStringLiteral("CLI_TAX_OFF"), QStringLiteral("Göztepe"));
        clients->setValue(QStringLiteral("CLI_TAX_ID"), QStringLiteral("1234567890"));
        clients->setValue(QStringLiteral("CLI_PHONE_1"), QStringLiteral("0216 000 00 00"));
    }

    Dataset* clients = nullptr;
};

TEST_F(DatasetEditing, InsertPostTakesTheKeyFromTheGeneratorAndCommits)
{
    generatorValue("GEN_TBL_CLIENTS_ID", 40);
    clients->open();
    clients->insert();
    EXPECT_EQ(clients->state(), DatasetState::Insert);
    EXPECT_FALSE(clients->modified());
    fillClient(QStringLiteral("Öztürk"));
    EXPECT_TRUE(clients->modified());
    clients->post();

    EXPECT_EQ(clients->state(), DatasetState::Browse);
    EXPECT_EQ(clients->recordCount(), 1);
    EXPECT_EQ(clients->value(QStringLiteral("CLIENT_ID")).toLongLong(), 41);
    // A second connection sees it: the post was committed (retaining the transaction).
    EXPECT_EQ(committedScalar(QStringLiteral("SELECT CLI_NAME FROM TBL_CLIENTS WHERE CLIENT_ID = 41")).toString(),
              QStringLiteral("Öztürk Ltd. Şti."));
    EXPECT_TRUE(tr->active());

    clients->append();
    fillClient(QStringLiteral("Çelik"));
    clients->post();
    EXPECT_EQ(clients->value(QStringLiteral("CLIENT_ID")).toLongLong(), 42);
    EXPECT_EQ(clients->recNo(), 2);
}

TEST_F(DatasetEditing, EditPostWritesTheRowAndCancelPutsItBack)
{
    exec(OfficeRows::client(1, QStringLiteral("Eski")));
    exec(OfficeRows::client(2, QStringLiteral("İkinci")));
    clients->open();

    clients->edit();
    EXPECT_EQ(clients->state(), DatasetState::Edit);
    clients->setValue(QStringLiteral("CLI_SH_NM"), QStringLiteral("Yeni"));
    EXPECT_EQ(clients->fieldByName(QStringLiteral("CLI_SH_NM"))->oldValue().toString(), QStringLiteral("Eski"));
    clients->post();
    EXPECT_EQ(committedScalar(QStringLiteral("SELECT CLI_SH_NM FROM TBL_CLIENTS WHERE CLIENT_ID = 1")).toString(),
              QStringLiteral("Yeni"));
    EXPECT_EQ(clients->fieldByName(QStringLiteral("CLI_SH_NM"))->oldValue().toString(), QStringLiteral("Yeni"));

    clients->edit();
    clients->setValue(QStringLiteral("CLI_SH_NM"), QStringLiteral("Vazgeçilen"));
    clients->cancel();
    EXPECT_EQ(clients->state(), DatasetState::Browse);
    EXPECT_EQ(clients->value(QStringLiteral("CLI_SH_NM")).toString(), QStringLiteral("Yeni"));
    EXPECT_EQ(committedScalar(QStringLiteral("SELECT CLI_SH_NM FROM TBL_CLIENTS WHERE CLIENT_ID = 1")).toString(),
              QStringLiteral("Yeni"));

    // A pending change is posted when the user moves on; an untouched one is dropped.
    clients->edit();
    clients->setValue(QStringLiteral("CLI_GSM"), QStringLiteral("0532"));
    clients->next();
    EXPECT_EQ(clients->state(), DatasetState::Browse);
    EXPECT_EQ(committedScalar(QStringLiteral("SELECT CLI_GSM FROM TBL_CLIENTS WHERE CLIENT_ID = 1")).toString(),
              QStringLiteral("0532"));
    clients->insert();
    clients->prior();
    EXPECT_EQ(clients->recordCount(), 2);
}

TEST_F(DatasetEditing, CancelledInsertLeavesNoRowAndReturnsToThePreviousOne)
{
    exec(OfficeRows::client(1, QStringLiteral("Bir")));
    exec(OfficeRows::client(2, QStringLiteral("İki")));
    clients->open();
    clients->next();
    clients->insert();
    EXPECT_EQ(clients->recordCount(), 3);
    EXPECT_EQ(clients->recNo(), 2);
    clients->setValue(QStringLiteral("CLI_SH_NM"), QStringLiteral("Yarım"));
    clients->cancel();
    EXPECT_EQ(clients->recordCount(), 2);
    EXPECT_EQ(clients->value(QStringLiteral("CLI_SH_NM")).toString(), QStringLiteral("İki"));

    clients->first();
    clients->append();
    clients->cancel();
    EXPECT_EQ(clients->value(QStringLiteral("CLI_SH_NM")).toString(), QStringLiteral("Bir"));
}

TEST_F(DatasetEditing, EditOnAnEmptyDatasetStartsAnInsert)
{
    clients->open();
    clients->edit();
    EXPECT_EQ(clients->state(), DatasetState::Insert);
    EXPECT_EQ(clients->recordCount(), 1);
}

TEST_F(DatasetEditing, DeleteRemovesTheRowAndCommits)
{
    exec(OfficeRows::client(1, QStringLiteral("Bir")));
    exec(OfficeRows::client(2, QStringLiteral("İki")));
    exec(OfficeRows::client(3, QStringLiteral("Üç")));
    commit();
    clients->open();
    clients->next();
    clients->remove();
    EXPECT_EQ(clients->recordCount(), 2);
    EXPECT_EQ(clients->value(QStringLiteral("CLI_SH_NM")).toString(), QStringLiteral("Üç"));
    EXPECT_EQ(committedScalar(QStringLiteral("SELECT COUNT(*) FROM TBL_CLIENTS")).toInt(), 2);
    clients->remove();
    EXPECT_EQ(clients->value(QStringLiteral("CLI_SH_NM")).toString(), QStringLiteral("Bir")); // the last row went
    clients->remove();
    EXPECT_TRUE(clients->isEmpty());
    EXPECT_EQ(clients->currentRow(), -1);
    EXPECT_THROW(clients->remove(), DatabaseError);
}

TEST_F(DatasetEditing, RefreshRereadsTheCurrentRowAndDropsOneThatIsGone)
{
    exec(OfficeRows::client(1, QStringLiteral("Bir")));
    exec(OfficeRows::client(2, QStringLiteral("İki")));
    clients->open();
    exec(QStringLiteral("UPDATE TBL_CLIENTS SET CLI_SH_NM = 'Değişti' WHERE CLIENT_ID = 1"));
    EXPECT_EQ(clients->value(QStringLiteral("CLI_SH_NM")).toString(), QStringLiteral("Bir"));
    clients->refresh();
    EXPECT_EQ(clients->value(QStringLiteral("CLI_SH_NM")).toString(), QStringLiteral("Değişti"));

    exec(QStringLiteral("DELETE FROM TBL_CLIENTS WHERE CLIENT_ID = 1"));
    clients->refresh();
    EXPECT_EQ(clients->recordCount(), 1);
    EXPECT_EQ(clients->value(QStringLiteral("CLI_SH_NM")).toString(), QStringLiteral("İki"));
}

TEST_F(DatasetEditing, EmptyRequiredColumnIsRefusedBeforeTheServerWithItsLabel)
{
    clients->open();
    const qint64 generatorBefore = generatorValue("GEN_TBL_CLIENTS_ID");
    clients->insert();
    clients->setValue(QStringLiteral("CLI_SH_NM"), QStringLiteral("Eksik"));
    try {
        clients->post();
        FAIL() << "posted without CLI_NAME";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Field 'Müşterinin Adı' must have a value"));
        EXPECT_EQ(e.className(), QStringLiteral("EDatabaseError"));
    }
    EXPECT_EQ(clients->state(), DatasetState::Insert);
    EXPECT_EQ(clients->value(QStringLiteral("CLI_SH_NM")).toString(), QStringLiteral("Eksik"));
    EXPECT_TRUE(clients->value(QStringLiteral("CLIENT_ID")).isNull());
    EXPECT_EQ(generatorValue("GEN_TBL_CLIENTS_ID"), generatorBefore); // no key was drawn

    // An empty text is no value either.
    fillClient(QStringLiteral("Tam"));
    clients->setValue(QStringLiteral("CLI_PHONE_1"), QString());
    EXPECT_THROW(clients->post(), DatabaseError);
    clients->setValue(QStringLiteral("CLI_PHONE_1"), QStringLiteral("1"));
    clients->post();
    EXPECT_EQ(clients->state(), DatasetState::Browse);
}

TEST_F(DatasetEditing, TextWiderThanItsColumnIsRefused)
{
    clients->open();
    clients->insert();
    const QString twenty(20, QChar(u'Ş'));
    clients->setValue(QStringLiteral("CLI_SH_NM"), twenty);
    EXPECT_THROW(clients->setValue(QStringLiteral("CLI_SH_NM"), QString(twenty + QStringLiteral("x"))), DatabaseError);
    EXPECT_EQ(clients->value(QStringLiteral("CLI_SH_NM")).toString(), twenty);
    // A character the database's code page lacks is refused as well, before the server.
    EXPECT_THROW(clients->setValue(QStringLiteral("CLI_NAME"), QStringLiteral("日本")), DbError);
}

TEST_F(DatasetEditing, WritingOutsideInsertOrEditIsRefused)
{
    exec(OfficeRows::client(1, QStringLiteral("Bir")));
    clients->open();
    try {
        clients->setValue(QStringLiteral("CLI_SH_NM"), QStringLiteral("X"));
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Dataset not in edit or insert mode"));
    }
    EXPECT_THROW(clients->post(), DatabaseError);
    EXPECT_EQ(clients->value(QStringLiteral("CLI_SH_NM")).toString(), QStringLiteral("Bir"));
}

TEST_F(DatasetEditing, ServerErrorDuringPostLeavesTheRowAsItWas)
{
    exec(OfficeRows::currency(1, QStringLiteral("Dolar"), QStringLiteral("$")));
    exec(OfficeRows::currency(2, QStringLiteral("Euro"), QStringLiteral("€")));
    generatorValue("GEN_TBL_INV_CURRENCIES_ID", 10);
    Dataset& currencies = make(DatasetSpec{.name = QStringLiteral("IBDataSetInvoiceCurrencies"),
                                           .table = QStringLiteral("TBL_INV_CURRENCIES"),
                                           .keyByName = QStringLiteral("INV_CUR_NM")});
    currencies.open();

    currencies.append();
    currencies.setValue(QStringLiteral("INV_CUR_NM"), QStringLiteral("Dolar"));
    currencies.setValue(QStringLiteral("INV_CUR_SYMBOL"), QStringLiteral("USD"));
    currencies.setValue(QStringLiteral("INV_CUR_SMALL_SYMBOL"), QStringLiteral("c"));
    try {
        currencies.post();
        FAIL() << "a second Dolar was accepted";
    } catch (const DbServerError& e) {
        EXPECT_EQ(e.className(), QStringLiteral("EIBInterBaseError"));
        EXPECT_TRUE(e.message().contains(QStringLiteral("UQ_INV_CUR_NM"))) << e.what();
    }
    EXPECT_EQ(currencies.state(), DatasetState::Insert);
    EXPECT_EQ(currencies.value(QStringLiteral("INV_CUR_NM")).toString(), QStringLiteral("Dolar"));
    EXPECT_EQ(currencies.value(QStringLiteral("INV_CUR_SYMBOL")).toString(), QStringLiteral("USD"));
    EXPECT_TRUE(currencies.value(QStringLiteral("INV_CURRENCIES_ID")).isNull());
    currencies.setValue(QStringLiteral("INV_CUR_NM"), QStringLiteral("ABD Doları"));
    currencies.post();
    EXPECT_EQ(currencies.recordCount(), 3);

    currencies.first();
    currencies.edit();
    currencies.setValue(QStringLiteral("INV_CUR_NM"), QStringLiteral("Euro"));
    EXPECT_THROW(currencies.post(), DbServerError);
    EXPECT_EQ(currencies.state(), DatasetState::Edit);
    EXPECT_EQ(currencies.value(QStringLiteral("INV_CUR_NM")).toString(), QStringLiteral("Euro"));
    currencies.cancel();
    EXPECT_EQ(currencies.value(QStringLiteral("INV_CUR_NM")).toString(), QStringLiteral("Dolar"));
}

TEST_F(DatasetEditing, CurrencyIsRenamedAndDeletedByItsOldName)
{
    exec(OfficeRows::currency(1, QStringLiteral("Euro"), QStringLiteral("€")));
    exec(OfficeRows::currency(2, QStringLiteral("Sterlin"), QStringLiteral("£")));
    Dataset& currencies = make(DatasetSpec{.name = QStringLiteral("IBDataSetInvoiceCurrencies"),
                                           .table = QStringLiteral("TBL_INV_CURRENCIES"),
                                           .keyByName = QStringLiteral("INV_CUR_NM")});
    currencies.open();
    // Behind the list's back the rows get other keys: only the name still finds them.
    exec(QStringLiteral("UPDATE TBL_INV_CURRENCIES SET INV_CURRENCIES_ID = INV_CURRENCIES_ID + 10"));

    currencies.edit();
    currencies.setValue(QStringLiteral("INV_CUR_NM"), QStringLiteral("Avro"));
    currencies.post();
    EXPECT_EQ(committedScalar(QStringLiteral("SELECT COUNT(*) FROM TBL_INV_CURRENCIES WHERE INV_CUR_NM = 'Avro'")).toInt(), 1);
    EXPECT_EQ(committedScalar(QStringLiteral("SELECT COUNT(*) FROM TBL_INV_CURRENCIES WHERE INV_CUR_NM = 'Euro'")).toInt(), 0);

    currencies.next();
    currencies.remove();
    EXPECT_EQ(committedScalar(QStringLiteral("SELECT COUNT(*) FROM TBL_INV_CURRENCIES")).toInt(), 1);

    currencies.first();
    exec(QStringLiteral("UPDATE TBL_INV_CURRENCIES SET INV_CUR_SYMBOL = 'EUR'"));
    currencies.refresh(); // found by its current name
    EXPECT_EQ(currencies.value(QStringLiteral("INV_CUR_SYMBOL")).toString(), QStringLiteral("EUR"));
}

TEST_F(DatasetEditing, WriteStatementsCanBeRemovedAndGivenBack)
{
    exec(OfficeRows::client(1, QStringLiteral("Bir")));
    clients->open();
    clients->setInsertSql(QString());
    try {
        clients->insert();
        FAIL();
    } catch (const DbClientError& e) {
        EXPECT_EQ(e.className(), QStringLiteral("EIBClientError"));
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Cannot insert into dataset.")));
    }
    clients->setModifySql(QString());
    clients->setDeleteSql(QString());
    EXPECT_THROW(clients->edit(), DbClientError);
    EXPECT_THROW(clients->remove(), DbClientError);
    EXPECT_EQ(clients->state(), DatasetState::Browse);

    clients->restoreWriteStatements();
    clients->edit();
    clients->setValue(QStringLiteral("CLI_SH_NM"), QStringLiteral("Geri"));
    clients->post();
    EXPECT_EQ(committedScalar(QStringLiteral("SELECT CLI_SH_NM FROM TBL_CLIENTS")).toString(), QStringLiteral("Geri"));
}

TEST_F(DatasetEditing, ReadOnlyAndInsertOnlyDatasetsKeepToTheirStatements)
{
    exec(OfficeRows::client(1, QStringLiteral("Bir")));
    Dataset& logs = make(DatasetSpec{.name = QStringLiteral("IBDataSetUSERLOGS"), .table = QStringLiteral("TBL_LOGS"),
                                     .writes = DatasetWrites::ReadOnly});
    logs.open();
    EXPECT_GE(logs.recordCount(), 1); // the insert above was logged by the database
    EXPECT_THROW(logs.insert(), DatabaseError);
    EXPECT_THROW(logs.edit(), DatabaseError);
    EXPECT_THROW(logs.remove(), DatabaseError);

    exec(QStringLiteral("INSERT INTO TBL_TRANSLATORS (TRANSLATOR_ID, TRNSLTR_NM) VALUES (1, 'Ayşe')"));
    exec(QStringLiteral("INSERT INTO TBL_LANGUAGE_PAIRS (LANGUAGE_PAIR_ID, LNG_PR_NAME) VALUES (1, 'TR-EN')"));
    exec(QStringLiteral("INSERT INTO TBL_PG_STD (PG_STD_ID, PG_STD_NAME) VALUES (1, '1000 karakter')"));
    Dataset& pairs = make(DatasetSpec{.name = QStringLiteral("IBDataSetTranslatorsLanguagePairsIntermediateforNotaries"),
                                      .table = QStringLiteral("TBL_TRA_LAN_PAIRS"),
                                      .writes = DatasetWrites::InsertOnly});
    pairs.open();
    pairs.insert();
    pairs.setValue(QStringLiteral("TRA_LAN_P_TRA_ID_FR"), 1);
    pairs.setValue(QStringLiteral("TRA_LAN_P_PG_ST_ID_FR"), 1);
    pairs.setValue(QStringLiteral("TRA_LAN_P_LAN_PAIR_ID_FR"), 1);
    pairs.setValue(QStringLiteral("TRA_LAN_P_UN_PRICE"), QStringLiteral("12,5"));
    pairs.post();
    EXPECT_DOUBLE_EQ(committedScalar(QStringLiteral("SELECT TRA_LAN_P_UN_PRICE FROM TBL_TRA_LAN_PAIRS")).toDouble(), 12.5);
    EXPECT_THROW(pairs.edit(), DatabaseError);
    EXPECT_THROW(pairs.remove(), DatabaseError);
}

TEST_F(DatasetEditing, RecordEventsComeInTheirOrder)
{
    QStringList events;
    clients->beforeInsert = [&](Dataset&) { events << QStringLiteral("beforeInsert"); };
    clients->afterInsert = [&](Dataset& ds) {
        events << QStringLiteral("afterInsert");
        ds.setValue(QStringLiteral("CLI_PHONE_1"), QStringLiteral("varsayılan")); // defaults go in here
    };
    clients->beforePost = [&](Dataset&) { events << QStringLiteral("beforePost"); };
    clients->afterPost = [&](Dataset& ds) {
        events << QStringLiteral("afterPost:") + ds.value(QStringLiteral("CLIENT_ID")).toString();
    };
    clients->beforeDelete = [&](Dataset&) { events << QStringLiteral("beforeDelete"); };
    clients->afterDelete = [&](Dataset&) { events << QStringLiteral("afterDelete"); };
    clients->afterScroll = [&](Dataset&) { events << QStringLiteral("afterScroll"); };
    clients->open();
    clients->insert();
    EXPECT_EQ(clients->value(QStringLiteral("CLI_PHONE_1")).toString(), QStringLiteral("varsayılan"));
    fillClient(QStringLiteral("Olay"));
    clients->post();
    clients->remove();
    EXPECT_EQ(events, (QStringList{QStringLiteral("beforeInsert"), QStringLiteral("afterInsert"),
                                   QStringLiteral("afterScroll"), QStringLiteral("beforePost"),
                                   QStringLiteral("afterPost:1"), QStringLiteral("beforeDelete"),
                                   QStringLiteral("afterDelete")}));

    // An after-insert event may cancel the insert (the redirect to a parent's wizard).
    events.clear();
    clients->afterInsert = [&](Dataset& ds) { ds.cancel(); };
    clients->insert();
    EXPECT_EQ(clients->state(), DatasetState::Browse);
    EXPECT_TRUE(clients->isEmpty());

    // A before-event that throws stops the operation.
    clients->beforeInsert = [](Dataset&) { throw DatabaseError(QStringLiteral("stop")); };
    EXPECT_THROW(clients->insert(), DatabaseError);
    EXPECT_EQ(clients->state(), DatasetState::Browse);
}

} // namespace
