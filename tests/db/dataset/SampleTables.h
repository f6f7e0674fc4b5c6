#pragma once

#include "db/dataset/Dataset.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>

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
//
// The tables whose datasets name a generator fill a missing key from it.
namespace SampleTables {

// A new row without a key takes the generator's next value, as in the office
// database: the dataset leaves keys to the server.
inline QString keyTrigger(const char* table, const char* key, const char* generator)
{
    return QStringLiteral("CREATE TRIGGER %1_KEY FOR %1 ACTIVE BEFORE INSERT POSITION 0 AS "
                          "BEGIN IF (NEW.%2 IS NULL) THEN NEW.%2 = NEXT VALUE FOR %3; END")
        .arg(QLatin1String(table), QLatin1String(key), QLatin1String(generator));
}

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
        keyTrigger("PEOPLE", "PERSON_ID", "GEN_PEOPLE_ID"),
        keyTrigger("CONTACTS", "CONTACT_ID", "GEN_CONTACTS_ID"),
        keyTrigger("CURRENCIES", "CUR_ID", "GEN_CURRENCIES_ID"),
        keyTrigger("RATES", "RATE_ID", "GEN_RATES_ID"),
        keyTrigger("BIDS", "BID_ID", "GEN_BIDS_ID"),
    };
}

// --- definitions

// A table's definition: its columns with their labels (UTF-8), key and generator.
inline DatasetSpec table(const char* name, const char* tableName,
                         std::initializer_list<std::pair<const char*, const char*>> columns, const char* generator = "")
{
    DatasetSpec spec{.name = QString::fromUtf8(name), .table = QString::fromUtf8(tableName)};
    for (const auto& [column, label] : columns)
        spec.columns.push_back({QString::fromUtf8(column), QString::fromUtf8(label)});
    spec.keyField = spec.columns.front().name;
    spec.generator = QString::fromUtf8(generator);
    return spec;
}

inline DatasetSpec people()
{
    return table("People", "PEOPLE",
                 {{"PERSON_ID", "Kişi No"}, {"NICK", "Kısa Ad"}, {"FULL_NAME", "Tam Adı"}, {"CITY", "Şehir"},
                  {"PHONE", "Telefon"}, {"NOTES", "Notlar"}, {"TERMS_FR", "Sözleşme No"}},
                 "GEN_PEOPLE_ID");
}

// The contact persons of the master's current person.
inline DatasetSpec contacts(DataSource* master)
{
    DatasetSpec spec = table("Contacts", "CONTACTS",
                             {{"CONTACT_ID", "Temas No"}, {"CONTACT_PERSON", "Kişi No"},
                              {"CONTACT_NAME", "Temas Kişisi"}, {"CONTACT_PHONE", "Telefon"}},
                             "GEN_CONTACTS_ID");
    spec.select = QStringLiteral("SELECT * FROM \"CONTACTS\" WHERE \"CONTACT_PERSON\" = :\"PERSON_ID\" "
                                 "ORDER BY \"CONTACT_ID\"");
    spec.master = master;
    return spec;
}

inline DatasetSpec jobs()
{
    return table("Jobs", "JOBS",
                 {{"JOB_ID", "İş No"}, {"JOB_PERSON", "Kişi No"}, {"JOB_CONTACT", "Temas No"}, {"JOB_PRICE", "Fiyat"},
                  {"JOB_DATE", "Tarih"}});
}

inline DatasetSpec terms()
{
    return table("Terms", "TERMS", {{"TERMS_ID", "Sözleşme No"}, {"TERMS_NAME", "Sözleşme"}, {"TERMS_TEXT", "Metin"}});
}

// Found by their name: update, delete and refresh select the row by CUR_NAME.
inline DatasetSpec currencies()
{
    DatasetSpec spec = table("Currencies", "CURRENCIES",
                             {{"CUR_ID", "Sıra No"}, {"CUR_NAME", "Para Birimi"}, {"CUR_SYMBOL", "Sembol"}},
                             "GEN_CURRENCIES_ID");
    spec.keyByName = QStringLiteral("CUR_NAME");
    return spec;
}

inline DatasetSpec rates()
{
    DatasetSpec spec = table("Rates", "RATES",
                             {{"RATE_ID", "Sıra No"}, {"RATE_PERSON", "Kişi No"}, {"RATE_PRICE", "Birim Fiyat"}},
                             "GEN_RATES_ID");
    spec.writes = DatasetWrites::InsertOnly;
    return spec;
}

inline DatasetSpec bids()
{
    return table("Bids", "BIDS",
                 {{"BID_ID", "Teklif No"}, {"BID_NAME", "Teklifin Adı"}, {"BID_DATE", "Teklif Tarihi"},
                  {"BID_TIME", "Teklif Saati"}, {"BID_PRICE", "Fiyat"}, {"BID_DEPOSIT", "Teminat"},
                  {"BID_WON", "Kazanıldı mı?"}, {"BID_SEATS", "Kişi Sayısı"}, {"BID_STAMP", "Kayıt Zamanı"},
                  {"BID_CODE", "Kod"}, {"BID_NOTES", "Notlar"}},
                 "GEN_BIDS_ID");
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
