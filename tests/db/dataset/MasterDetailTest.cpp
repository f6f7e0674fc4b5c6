/*
 * Tests a detail dataset (contacts) bound to a master (people) through the master's DataSource,
 * and lookup fields that show a column of another dataset's matching row. The fixture fills the
 * tables, makes the master, takes its source and builds the contacts definition around that
 * source, adding one lookup. Each test then opens the datasets in some order and moves, edits,
 * reopens or closes the master to see whether the detail's rows and the lookup values follow.
 */
#include "DatasetFixture.h"

#include "db/fb/DatabaseError.h"

#include <QSignalSpy>

namespace {

class MasterDetail : public DatasetFixture
{
protected:
    // The rows are inserted before any dataset is made, so the first open already sees them.
    void SetUp() override
    {
        DatasetFixture::SetUp();
        addPeopleWithContacts();
        people = &make(SampleTables::people());
        dsPeople = &sourceOf(*people);
        // Handing the master's DataSource to the contacts definition is what ties the detail's
        // select to the current person.
        DatasetSpec spec = SampleTables::contacts(dsPeople);
        // PERSON_NICK_LU shows NICK from the people row whose key matches CONTACT_PERSON. Its
        // source is the people dataset itself, not its DataSource.
        spec.lookups = {{.name = QStringLiteral("PERSON_NICK_LU"), .label = QStringLiteral("Kişinin Adı"),
                         .reference = QStringLiteral("CONTACT_PERSON"), .source = people,
                         .shown = QStringLiteral("NICK")}};
        contacts = &make(spec);
    }

    // Reads the stored rows by index instead of moving the current row, so listing the names
    // leaves the detail's position alone.
    QStringList contactNames() const
    {
        QStringList names;
        for (int r = 0; r < contacts->recordCount(); ++r)
            names << contacts->rowValue(r, contacts->fieldByName(QStringLiteral("CONTACT_NAME"))->index()).toString();
        return names;
    }

    Dataset* people = nullptr;
    DataSource* dsPeople = nullptr;
    Dataset* contacts = nullptr;
};

TEST_F(MasterDetail, DetailListsTheChildrenOfTheMastersCurrentRow)
{
    people->open();
    contacts->open();
    // Person 1 has Ayşe and Barış, and person 2 has Cem, whose lookup shows person 2's nick
    // "İkinci".
    EXPECT_EQ(contactNames(), (QStringList{QStringLiteral("Ayşe"), QStringLiteral("Barış")}));
    people->next();
    EXPECT_EQ(contactNames(), QStringList{QStringLiteral("Cem")});
    EXPECT_EQ(contacts->value(QStringLiteral("PERSON_NICK_LU")).toString(), QStringLiteral("İkinci"));
    people->locate(QStringLiteral("PERSON_ID"), 1);
    EXPECT_EQ(contactNames().size(), 2);

    // A new person has no contacts yet; the list follows the new row.
    people->append();
    EXPECT_TRUE(contactNames().isEmpty());
    // Cancelling drops the unposted person, and the master falls back to person 1, so its two
    // contacts are listed again.
    people->cancel();
    EXPECT_EQ(contactNames().size(), 2);
}

TEST_F(MasterDetail, DetailQueriesAgainWhenTheMasterReopens)
{
    people->open();
    contacts->open();
    people->next();
    // Deniz is inserted directly for person 1 while the master is on person 2. Only a new query of
    // the detail shows it.
    exec(SampleTables::contact(12, 1, QStringLiteral("Deniz")));
    people->reopen(); // back on the first person, whose list is read again
    EXPECT_EQ(contactNames(), (QStringList{QStringLiteral("Ayşe"), QStringLiteral("Barış"), QStringLiteral("Deniz")}));

    // Closing the master leaves the detail active but empty, and reopening the master fills it
    // again with all three contacts.
    people->close();
    EXPECT_TRUE(contacts->active());
    EXPECT_TRUE(contactNames().isEmpty()); // no children of a closed master
    people->open();
    EXPECT_EQ(contactNames().size(), 3);
}

TEST_F(MasterDetail, DetailOpenedBeforeItsMasterStaysEmptyUntilTheMasterOpens)
{
    // The detail opens active with no rows, and the master's open is what brings in its children.
    contacts->open();
    EXPECT_TRUE(contacts->active());
    EXPECT_TRUE(contactNames().isEmpty());
    people->open();
    EXPECT_EQ(contactNames().size(), 2);
}

TEST_F(MasterDetail, PendingDetailRowIsPostedBeforeTheMasterMoves)
{
    people->open();
    contacts->open();
    // The new contact is left unposted. Moving the master must post it before the detail is
    // queried for person 2.
    contacts->insert();
    contacts->setValue(QStringLiteral("CONTACT_PERSON"), people->value(QStringLiteral("PERSON_ID")));
    contacts->setValue(QStringLiteral("CONTACT_NAME"), QStringLiteral("Ece"));
    people->next();
    EXPECT_EQ(committedScalar(QStringLiteral("SELECT COUNT(*) FROM CONTACTS WHERE CONTACT_NAME = 'Ece'")).toInt(), 1);
    EXPECT_EQ(contactNames(), QStringList{QStringLiteral("Cem")});
}

TEST_F(MasterDetail, DerivedColumnShowsTheReferencedRowOnlyWhileItIsLoaded)
{
    // One job points at person 1 and contact 11. One terms row is linked from person 1 through
    // TERMS_FR.
    exec(QStringLiteral("INSERT INTO JOBS (JOB_ID, JOB_PERSON, JOB_CONTACT, JOB_PRICE, JOB_DATE) "
                        "VALUES (1, 1, 11, 10, CURRENT_DATE)"));
    exec(QStringLiteral("INSERT INTO TERMS (TERMS_ID, TERMS_NAME, TERMS_TEXT) "
                        "VALUES (1, 'Genel', 'Taraflar aşağıdaki hususlarda anlaşmışlardır.')"));
    exec(QStringLiteral("UPDATE PEOPLE SET TERMS_FR = 1 WHERE PERSON_ID = 1"));
    Dataset& terms = make(SampleTables::terms());
    // The lookup is added to people after make() but before open().
    people->addLookupField({.name = QStringLiteral("TERMS_TEXT_LU"), .label = QStringLiteral("Sözleşmenin Metni"),
                            .reference = QStringLiteral("TERMS_FR"), .source = &terms,
                            .shown = QStringLiteral("TERMS_TEXT")});
    DatasetSpec jobSpec = SampleTables::jobs();
    jobSpec.lookups = {{.name = QStringLiteral("JOB_PERSON_LU"), .label = QStringLiteral("Kişinin Adı"),
                        .reference = QStringLiteral("JOB_PERSON"), .source = people, .shown = QStringLiteral("NICK")},
                       {.name = QStringLiteral("JOB_CONTACT_LU"), .label = QStringLiteral("Temas Kişisinin Adı"),
                        .reference = QStringLiteral("JOB_CONTACT"), .source = contacts,
                        .shown = QStringLiteral("CONTACT_NAME")}};
    Dataset& jobs = make(jobSpec);
    // Each dataset is opened after the datasets it looks up from.
    terms.open();
    people->open();
    contacts->open();
    jobs.open();

    Field* personName = jobs.fieldByName(QStringLiteral("JOB_PERSON_LU"));
    Field* contactName = jobs.fieldByName(QStringLiteral("JOB_CONTACT_LU"));
    // A lookup field is read-only, and its width of 0 means its text is never cut.
    EXPECT_TRUE(personName->isLookup());
    EXPECT_TRUE(personName->readOnly());
    EXPECT_EQ(personName->width(), 0) << "a derived text is shown whole";
    EXPECT_EQ(personName->label(), QStringLiteral("Kişinin Adı"));
    EXPECT_EQ(personName->value().toString(), QStringLiteral("Birinci"));
    EXPECT_EQ(contactName->value().toString(), QStringLiteral("Barış"));

    // The contact list holds only the current person's contacts.
    QSignalSpy columnChanged(&jobs, &Dataset::columnChanged);
    // With the master on person 2, contact 11 is no longer among the loaded contacts, so
    // JOB_CONTACT_LU reads null. Person 1 is still among the loaded people, so JOB_PERSON_LU keeps
    // its name, and jobs announces the change through columnChanged.
    people->next();
    EXPECT_TRUE(contactName->value().isNull());
    EXPECT_EQ(personName->value().toString(), QStringLiteral("Birinci")); // people are all loaded
    EXPECT_GE(columnChanged.count(), 1);
    people->first();
    EXPECT_EQ(contactName->value().toString(), QStringLiteral("Barış"));

    // A change of the referenced row shows at once, and the derived column is never written.
    people->edit();
    people->setValue(QStringLiteral("NICK"), QStringLiteral("Yeni Ad"));
    people->post();
    EXPECT_EQ(personName->value().toString(), QStringLiteral("Yeni Ad"));
    jobs.edit();
    // Writing the lookup throws, but changing its reference column JOB_PERSON to 2 shows "İkinci"
    // at once, before the post.
    EXPECT_THROW(personName->setValue(QStringLiteral("x")), DatabaseError);
    jobs.setValue(QStringLiteral("JOB_PERSON"), 2);
    EXPECT_EQ(personName->value().toString(), QStringLiteral("İkinci"));
    jobs.post();

    // Whole, never cut at a width of its own.
    EXPECT_EQ(people->value(QStringLiteral("TERMS_TEXT_LU")).toString(),
              QStringLiteral("Taraflar aşağıdaki hususlarda anlaşmışlardır."));
    // Once its source dataset closes, the lookup reads null.
    terms.close();
    EXPECT_TRUE(people->value(QStringLiteral("TERMS_TEXT_LU")).isNull());
}

} // namespace
