#include "DatasetFixture.h"
#include "OfficeRows.h"

#include "db/fb/DatabaseError.h"

#include <QSignalSpy>

namespace {

class MasterDetail : public DatasetFixture
{
protected:
    void SetUp() override
    {
        DatasetFixture::SetUp();
        exec(OfficeRows::client(1, QStringLiteral("Birinci")));
        exec(OfficeRows::client(2, QStringLiteral("İkinci")));
        exec(OfficeRows::contact(10, 1, QStringLiteral("Ayşe")));
        exec(OfficeRows::contact(11, 1, QStringLiteral("Barış")));
        exec(OfficeRows::contact(20, 2, QStringLiteral("Cem")));
        clients = &make(DatasetSpec{.name = QStringLiteral("IBDataSetClients"), .table = QStringLiteral("TBL_CLIENTS")});
        dsClients = &sourceOf(*clients);
        contacts = &make(DatasetSpec{
            .name = QStringLiteral("IBDataSetClient_PersonSlave"),
            .table = QStringLiteral("TBL_CLIENT_CONTACTS"),
            .select = QStringLiteral("SELECT * FROM \"TBL_CLIENT_CONTACTS\" WHERE \"CLI_CNT_CLI_FR_ID\" = :\"CLIENT_ID\" "
                                     "ORDER BY \"CLIENT_CONTACT_ID\""),
            .master = dsClients,
            .lookups = {{.name = QStringLiteral("CLIENT_NAME_LU"), .label = QStringLiteral("Müşteri Adı"),
                         .reference = QStringLiteral("CLI_CNT_CLI_FR_ID"), .source = clients,
                         .shown = QStringLiteral("CLI_SH_NM")}}});
    }

    QStringList contactNames() const
    {
        QStringList names;
        for (int r = 0; r < contacts->recordCount(); ++r)
            names << contacts->rowValue(r, contacts->fieldByName(QStringLiteral("CLI_CNT_PRSN_NM"))->index()).toString();
        return names;
    }

    Dataset* clients = nullptr;
    DataSource* dsClients = nullptr;
    Dataset* contacts = nullptr;
};

TEST_F(MasterDetail, DetailListsTheChildrenOfTheMastersCurrentRow)
{
    clients->open();
    contacts->open();
    EXPECT_EQ(contactNames(), (QStringList{QStringLiteral("Ayşe"), QStringLiteral("Barış")}));
    clients->next();
    EXPECT_EQ(contactNames(), QStringList{QStringLiteral("Cem")});
    EXPECT_EQ(contacts->value(QStringLiteral("CLIENT_NAME_LU")).toString(), QStringLiteral("İkinci"));
    clients->locate(QStringLiteral("CLIENT_ID"), 1);
    EXPECT_EQ(contactNames().size(), 2);

    // A new client has no contacts yet; the list follows the new row.
    clients->append();
    EXPECT_TRUE(contactNames().isEmpty());
    clients->cancel();
    EXPECT_EQ(contactNames().size(), 2);
}

TEST_F(MasterDetail, DetailQueriesAgainWhenTheMasterReopens)
{
    clients->open();
    contacts->open();
    clients->next();
    exec(OfficeRows::contact(12, 1, QStringLiteral("Deniz")));
    clients->reopen(); // back on the first client, whose list is read again
    EXPECT_EQ(contactNames(), (QStringList{QStringLiteral("Ayşe"), QStringLiteral("Barış"), QStringLiteral("Deniz")}));

    clients->close();
    EXPECT_TRUE(contacts->active());
    EXPECT_TRUE(contactNames().isEmpty()); // no children of a closed master
    clients->open();
    EXPECT_EQ(contactNames().size(), 3);
}

TEST_F(MasterDetail, DetailOpenedBeforeItsMasterStaysEmptyUntilTheMasterOpens)
{
    contacts->open();
    EXPECT_TRUE(contacts->active());
    EXPECT_TRUE(contactNames().isEmpty());
    clients->open();
    EXPECT_EQ(contactNames().size(), 2);
}

TEST_F(MasterDetail, PendingDetailRowIsPostedBeforeTheMasterMoves)
{
    clients->open();
    contacts->open();
    contacts->insert();
    contacts->setValue(QStringLiteral("CLI_CNT_CLI_FR_ID"), clients->value(QStringLiteral("CLIENT_ID")));
    contacts->setValue(QStringLiteral("CLI_CNT_PRSN_NM"), QStringLiteral("Ece"));
    clients->next();
    EXPECT_EQ(committedScalar(QStringLiteral("SELECT COUNT(*) FROM TBL_CLIENT_CONTACTS WHERE CLI_CNT_PRSN_NM = 'Ece'")).toInt(), 1);
    EXPECT_EQ(contactNames(), QStringList{QStringLiteral("Cem")});
}

TEST_F(MasterDetail, DerivedColumnShowsTheReferencedRowOnlyWhileItIsLoaded)
{
    exec(QStringLiteral("INSERT INTO TBL_LANGUAGE_PAIRS (LANGUAGE_PAIR_ID, LNG_PR_NAME) VALUES (1, 'TR-EN')"));
    exec(QStringLiteral("INSERT INTO TBL_PG_STD (PG_STD_ID, PG_STD_NAME) VALUES (1, 'Standart')"));
    exec(QStringLiteral("INSERT INTO TBL_ORDERS (ORDER_ID, ORD_CLI_ID_FR, ORD_CLI_CONT_ID_FR, ORD_PRICE, ORD_DATE, "
                        "ORD_LANG_PAIR_ID_FR, ORD_PG_STD_ID_FR) VALUES (1, 1, 11, 10, CURRENT_DATE, 1, 1)"));
    exec(QStringLiteral("INSERT INTO TBL_AGREEMENT (AGREEMENT_ID, AGREEMENT_SH_NM, AGREEMENT_TEXT) "
                        "VALUES (1, 'Genel', 'Taraflar aşağıdaki hususlarda anlaşmışlardır.')"));
    exec(QStringLiteral("UPDATE TBL_CLIENTS SET CLI_AGREE_ID_FR = 1 WHERE CLIENT_ID = 1"));
    Dataset& agreements = make(DatasetSpec{.name = QStringLiteral("IBDataSetAgreements"),
                                           .table = QStringLiteral("TBL_AGREEMENT")});
    clients->addLookupField({.name = QStringLiteral("CLI_AGREE_TEXT_LU"),
                             .label = QStringLiteral("Müşterinin Seçtiği Sözleşmenin Metni"),
                             .reference = QStringLiteral("CLI_AGREE_ID_FR"), .source = &agreements,
                             .shown = QStringLiteral("AGREEMENT_TEXT")});
    Dataset& orders = make(DatasetSpec{
        .name = QStringLiteral("IBDataSetOrders"),
        .table = QStringLiteral("TBL_ORDERS"),
        .lookups = {{.name = QStringLiteral("ORD_CLIENT_NAME_LU"), .label = QStringLiteral("Müşteri Adı"),
                     .reference = QStringLiteral("ORD_CLI_ID_FR"), .source = clients, .shown = QStringLiteral("CLI_SH_NM")},
                    {.name = QStringLiteral("ORD_CLI_CONT_NM_LU"),
                     .label = QStringLiteral("Siparişin İlgili Olduğu Müşterinin Temas Kişisinin Adı"),
                     .reference = QStringLiteral("ORD_CLI_CONT_ID_FR"), .source = contacts,
                     .shown = QStringLiteral("CLI_CNT_PRSN_NM")}}});
    agreements.open();
    clients->open();
    contacts->open();
    orders.open();

    Field* clientName = orders.fieldByName(QStringLiteral("ORD_CLIENT_NAME_LU"));
    Field* contactName = orders.fieldByName(QStringLiteral("ORD_CLI_CONT_NM_LU"));
    EXPECT_TRUE(clientName->isLookup());
    EXPECT_TRUE(clientName->readOnly());
    EXPECT_EQ(clientName->width(), 20);
    EXPECT_EQ(clientName->label(), QStringLiteral("Müşteri Adı"));
    EXPECT_EQ(clientName->value().toString(), QStringLiteral("Birinci"));
    EXPECT_EQ(contactName->value().toString(), QStringLiteral("Barış"));

    // The contact list holds only the current client's contacts.
    QSignalSpy columnChanged(&orders, &Dataset::columnChanged);
    clients->next();
    EXPECT_TRUE(contactName->value().isNull());
    EXPECT_EQ(clientName->value().toString(), QStringLiteral("Birinci")); // clients are all loaded
    EXPECT_GE(columnChanged.count(), 1);
    clients->first();
    EXPECT_EQ(contactName->value().toString(), QStringLiteral("Barış"));

    // A change of the referenced row shows at once, and the derived column is never written.
    clients->edit();
    clients->setValue(QStringLiteral("CLI_SH_NM"), QStringLiteral("Yeni Ad"));
    clients->post();
    EXPECT_EQ(clientName->value().toString(), QStringLiteral("Yeni Ad"));
    orders.edit();
    EXPECT_THROW(clientName->setValue(QStringLiteral("x")), DatabaseError);
    orders.setValue(QStringLiteral("ORD_CLI_ID_FR"), 2);
    EXPECT_EQ(clientName->value().toString(), QStringLiteral("İkinci"));
    orders.post();

    // 20 characters wide.
    EXPECT_EQ(clients->value(QStringLiteral("CLI_AGREE_TEXT_LU")).toString(), QStringLiteral("Taraflar aşağıdaki h"));
    agreements.close();
    EXPECT_TRUE(clients->value(QStringLiteral("CLI_AGREE_TEXT_LU")).isNull());
}

} // namespace
