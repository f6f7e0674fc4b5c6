#pragma once

#include "db/dataset/Dataset.h"

#include <QString>
#include <QStringList>

// The small tables the dataset tests work on, made in every test database,
// with their dataset definitions and the SQL for the rows a test starts from.
//
//   PEOPLE      a master list: three required texts, a link to TERMS
//   CONTACTS    the contact persons of a person (a detail of PEOPLE)
//   JOBS        rows that refer to a person and a contact (derived columns)
//   TERMS       texts a person refers to
//   CURRENCIES  a unique name by which rows are also found
//   RATES       rows that are only ever added
//   BIDS        a column of every type
//   DRAFTS      columns named as those of BIDS, none of them required
namespace SampleTables {

inline QStringList ddl()
{
    return {
        QStringLiteral("CREATE TABLE TERMS (TERMS_ID BIGINT NOT NULL, TERMS_NAME VARCHAR(20) NOT NULL, "
                       "TERMS_TEXT VARCHAR(200), CONSTRAINT PK_TERMS PRIMARY KEY (TERMS_ID))"),
        QStringLiteral("CREATE TABLE PEOPLE (PERSON_ID BIGINT NOT NULL, NICK VARCHAR(20) NOT NULL, "
                       "FULL_NAME VARCHAR(60) NOT NULL, CITY VARCHAR(20) NOT NULL, PHONE VARCHAR(20), "
                       "NOTES VARCHAR(200), TERMS_FR BIGINT, CONSTRAINT PK_PEOPLE PRIMARY KEY (PERSON_ID))"),
        QStringLiteral("CREATE TABLE CONTACTS (CONTACT_ID BIGINT NOT NULL, CONTACT_PERSON BIGINT NOT NULL, "
                       "CONTACT_NAME VARCHAR(20) NOT NULL, CONTACT_PHONE VARCHAR(20), "
                       "CONSTRAINT PK_CONTACTS PRIMARY KEY (CONTACT_ID), "
                       "CONSTRAINT FK_CONTACT_PERSON FOREIGN KEY (CONTACT_PERSON) REFERENCES PEOPLE (PERSON_ID))"),
        QStringLiteral("CREATE TABLE JOBS (JOB_ID BIGINT NOT NULL, JOB_PERSON BIGINT NOT NULL, JOB_CONTACT BIGINT, "
                       "JOB_PRICE DOUBLE PRECISION NOT NULL, JOB_DATE DATE NOT NULL, "
                       "CONSTRAINT PK_JOBS PRIMARY KEY (JOB_ID))"),
        QStringLiteral("CREATE TABLE CURRENCIES (CUR_ID BIGINT NOT NULL, CUR_NAME VARCHAR(20) NOT NULL, "
                       "CUR_SYMBOL VARCHAR(3) NOT NULL, CONSTRAINT PK_CURRENCIES PRIMARY KEY (CUR_ID), "
                       "CONSTRAINT UQ_CUR_NAME UNIQUE (CUR_NAME))"),
        QStringLiteral("CREATE TABLE RATES (RATE_ID BIGINT NOT NULL, RATE_PERSON BIGINT NOT NULL, "
                       "RATE_PRICE DOUBLE PRECISION NOT NULL, CONSTRAINT PK_RATES PRIMARY KEY (RATE_ID), "
                       "CONSTRAINT FK_RATE_PERSON FOREIGN KEY (RATE_PERSON) REFERENCES PEOPLE (PERSON_ID))"),
        QStringLiteral("CREATE TABLE BIDS (BID_ID BIGINT NOT NULL, BID_NAME VARCHAR(20) NOT NULL, "
                       "BID_DATE DATE NOT NULL, BID_TIME TIME, BID_PRICE DOUBLE PRECISION NOT NULL, "
                       "BID_DEPOSIT DOUBLE PRECISION, BID_WON SMALLINT, BID_SEATS INTEGER NOT NULL, "
                       "BID_STAMP TIMESTAMP, BID_CODE CHAR(3), BID_NOTES VARCHAR(200), "
                       "CONSTRAINT PK_BIDS PRIMARY KEY (BID_ID))"),
        QStringLiteral("CREATE TABLE DRAFTS (BID_ID BIGINT, BID_NAME VARCHAR(20))"),
        QStringLiteral("CREATE SEQUENCE GEN_PEOPLE_ID"),
        QStringLiteral("CREATE SEQUENCE GEN_CONTACTS_ID"),
        QStringLiteral("CREATE SEQUENCE GEN_CURRENCIES_ID"),
        QStringLiteral("CREATE SEQUENCE GEN_RATES_ID"),
        QStringLiteral("CREATE SEQUENCE GEN_BIDS_ID"),
    };
}

// --- definitions

inline DatasetSpec people()
{
    return {.name = QStringLiteral("People"), .table = QStringLiteral("PEOPLE"),
            .columns = {{QStringLiteral("PERSON_ID"), QStringLiteral("Kişi No")},
                        {QStringLiteral("NICK"), QStringLiteral("Kısa Ad")},
                        {QStringLiteral("FULL_NAME"), QStringLiteral("Tam Adı")},
                        {QStringLiteral("CITY"), QStringLiteral("Şehir")},
                        {QStringLiteral("PHONE"), QStringLiteral("Telefon")},
                        {QStringLiteral("NOTES"), QStringLiteral("Notlar")},
                        {QStringLiteral("TERMS_FR"), QStringLiteral("Sözleşme No")}},
            .keyField = QStringLiteral("PERSON_ID"), .generator = QStringLiteral("GEN_PEOPLE_ID")};
}

// The contact persons of the master's current person.
inline DatasetSpec contacts(DataSource* master)
{
    return {.name = QStringLiteral("Contacts"), .table = QStringLiteral("CONTACTS"),
            .columns = {{QStringLiteral("CONTACT_ID"), QStringLiteral("Temas No")},
                        {QStringLiteral("CONTACT_PERSON"), QStringLiteral("Kişi No")},
                        {QStringLiteral("CONTACT_NAME"), QStringLiteral("Temas Kişisi")},
                        {QStringLiteral("CONTACT_PHONE"), QStringLiteral("Telefon")}},
            .keyField = QStringLiteral("CONTACT_ID"), .generator = QStringLiteral("GEN_CONTACTS_ID"),
            .select = QStringLiteral("SELECT * FROM \"CONTACTS\" WHERE \"CONTACT_PERSON\" = :\"PERSON_ID\" "
                                     "ORDER BY \"CONTACT_ID\""),
            .master = master};
}

inline DatasetSpec jobs()
{
    return {.name = QStringLiteral("Jobs"), .table = QStringLiteral("JOBS"),
            .columns = {{QStringLiteral("JOB_ID"), QStringLiteral("İş No")},
                        {QStringLiteral("JOB_PERSON"), QStringLiteral("Kişi No")},
                        {QStringLiteral("JOB_CONTACT"), QStringLiteral("Temas No")},
                        {QStringLiteral("JOB_PRICE"), QStringLiteral("Fiyat")},
                        {QStringLiteral("JOB_DATE"), QStringLiteral("Tarih")}},
            .keyField = QStringLiteral("JOB_ID")};
}

inline DatasetSpec terms()
{
    return {.name = QStringLiteral("Terms"), .table = QStringLiteral("TERMS"),
            .columns = {{QStringLiteral("TERMS_ID"), QStringLiteral("Sözleşme No")},
                        {QStringLiteral("TERMS_NAME"), QStringLiteral("Sözleşme")},
                        {QStringLiteral("TERMS_TEXT"), QStringLiteral("Metin")}},
            .keyField = QStringLiteral("TERMS_ID")};
}

// Found by their name: update, delete and refresh select the row by CUR_NAME.
inline DatasetSpec currencies()
{
    return {.name = QStringLiteral("Currencies"), .table = QStringLiteral("CURRENCIES"),
            .columns = {{QStringLiteral("CUR_ID"), QStringLiteral("Sıra No")},
                        {QStringLiteral("CUR_NAME"), QStringLiteral("Para Birimi")},
                        {QStringLiteral("CUR_SYMBOL"), QStringLiteral("Sembol")}},
            .keyField = QStringLiteral("CUR_ID"), .generator = QStringLiteral("GEN_CURRENCIES_ID"),
            .keyByName = QStringLiteral("CUR_NAME")};
}

inline DatasetSpec rates()
{
    return {.name = QStringLiteral("Rates"), .table = QStringLiteral("RATES"),
            .columns = {{QStringLiteral("RATE_ID"), QStringLiteral("Sıra No")},
                        {QStringLiteral("RATE_PERSON"), QStringLiteral("Kişi No")},
                        {QStringLiteral("RATE_PRICE"), QStringLiteral("Birim Fiyat")}},
            .keyField = QStringLiteral("RATE_ID"), .generator = QStringLiteral("GEN_RATES_ID"),
            .writes = DatasetWrites::InsertOnly};
}

inline DatasetSpec bids()
{
    return {.name = QStringLiteral("Bids"), .table = QStringLiteral("BIDS"),
            .columns = {{QStringLiteral("BID_ID"), QStringLiteral("Teklif No")},
                        {QStringLiteral("BID_NAME"), QStringLiteral("Teklifin Adı")},
                        {QStringLiteral("BID_DATE"), QStringLiteral("Teklif Tarihi")},
                        {QStringLiteral("BID_TIME"), QStringLiteral("Teklif Saati")},
                        {QStringLiteral("BID_PRICE"), QStringLiteral("Fiyat")},
                        {QStringLiteral("BID_DEPOSIT"), QStringLiteral("Teminat")},
                        {QStringLiteral("BID_WON"), QStringLiteral("Kazanıldı mı?")},
                        {QStringLiteral("BID_SEATS"), QStringLiteral("Kişi Sayısı")},
                        {QStringLiteral("BID_STAMP"), QStringLiteral("Kayıt Zamanı")},
                        {QStringLiteral("BID_CODE"), QStringLiteral("Kod")},
                        {QStringLiteral("BID_NOTES"), QStringLiteral("Notlar")}},
            .keyField = QStringLiteral("BID_ID"), .generator = QStringLiteral("GEN_BIDS_ID")};
}

// --- rows

inline QString person(int id, const QString& nick)
{
    return QStringLiteral("INSERT INTO PEOPLE (PERSON_ID, NICK, FULL_NAME, CITY) VALUES (%1, '%2', '%2 A.Ş.', 'İzmir')")
        .arg(id)
        .arg(nick);
}

inline QString contact(int id, int personId, const QString& name)
{
    return QStringLiteral("INSERT INTO CONTACTS (CONTACT_ID, CONTACT_PERSON, CONTACT_NAME) VALUES (%1, %2, '%3')")
        .arg(id)
        .arg(personId)
        .arg(name);
}

inline QString currency(int id, const QString& name, const QString& symbol)
{
    return QStringLiteral("INSERT INTO CURRENCIES (CUR_ID, CUR_NAME, CUR_SYMBOL) VALUES (%1, '%2', '%3')")
        .arg(id)
        .arg(name, symbol);
}

} // namespace SampleTables
