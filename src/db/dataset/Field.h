#pragma once

#include "db/dataset/DatasetTypes.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

class Dataset;

// A derived display column: shows a column of the row in another dataset
// whose key equals this dataset's reference column. It is looked up among the
// rows that dataset currently holds (a detail dataset holds only the children
// of its master's current row), is never written back and is read-only.
struct LookupSpec
{
    QString name{};      // the derived column, e.g. "JOB_PERSON_LU"
    QString label{};     // its own label, e.g. "Kişinin Adı"
    QString reference{}; // the reference column of this dataset, e.g. "JOB_PERSON"
    Dataset* source = nullptr; // the dataset looked into, e.g. the people
    QString shown{};     // the column of the source shown, e.g. "NICK"
    QString sourceKey{}; // the source column matched; empty: the source's key column
    // Characters shown of the source's text; 0: all of it (a name or an
    // agreement is shown whole, never cut at a width of its own).
    int width = 0;
};

// Everything a field is made from: name and label from the dataset's
// definition (a table column or a LookupSpec) or from a query's result column;
// type, width and required flag from the server's description of the column
// (Other, 0 and false until the dataset has read it).
struct FieldDef
{
    QString name;
    QString label;
    FieldType type = FieldType::Other;
    int width = 0;          // characters of a VARCHAR; 0 for other types
    bool required = false;  // must have a value when a row is posted
};

// One column of a dataset: its definition, its display rules and the value it
// holds in the dataset's current row.
//
// Fields are created and owned by their dataset; pointers stay valid for the
// dataset's lifetime (also across close/open). A field reads and writes the
// current row:
//
//   ds.fieldByName("NICK")->setValue(QStringLiteral("ACME"));         // Insert or Edit state only
//   const QString shown = ds.fieldByName("JOB_PRICE")->displayText(); // "1.234,50 ₺" for a money column
//
// Writing is refused with DatabaseError before anything reaches the server:
// on a closed dataset, on a row in Browse state ("Dataset not in edit or insert
// mode"), on a read-only or derived field, and for a text wider than its column.
// Writing a value equal to the current one changes nothing and sends no signal.
class Field
{
public:
    Field(Dataset* dataset, int index, FieldDef def);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    // --- definition -------------------------------------------------------
    const QString& name() const { return def_.name; }
    // The column's label: grid title, report alias and the name in messages.
    const QString& label() const { return def_.label; }
    void setLabel(const QString& label) { def_.label = label; }
    FieldType type() const { return def_.type; }
    // Characters a VARCHAR holds (a derived column: 20); 0 for other types.
    int width() const { return def_.width; }
    bool required() const { return def_.required; }
    void setRequired(bool required) { def_.required = required; }
    bool isText() const { return def_.type == FieldType::VarChar; }
    bool isNumeric() const;
    // Position among the dataset's fields (table columns first, then derived ones).
    int index() const { return index_; }
    Dataset* dataset() const { return dataset_; }
    // True for the dataset's key column (filled from the generator on insert).
    bool isKey() const;

    // --- display rules ----------------------------------------------------
    // Hidden fields are left out of grids; they are still read and written.
    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    // Controls show a read-only field without letting the user change it; code
    // cannot write it either.
    bool readOnly() const { return readOnly_ || lookup_.source != nullptr; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // A display pattern for numbers: "#.00", "0.00", "#,##0.00", each optionally
    // followed by a literal suffix ("#.00 TL"). Empty: the type's regional form.
    QString displayFormat() const { return displayFormat_; }
    // A new pattern shows at once in the controls and grids of the column.
    void setDisplayFormat(const QString& format);
    // An input mask for edit controls ("!99/99/0000;1;_"); the field itself ignores it.
    QString editMask() const { return editMask_; }
    void setEditMask(const QString& mask) { editMask_ = mask; }
    // A money column: shown in the regional currency format unless a display
    // format is set (the invoice currency format sets one).
    bool isMoney() const { return money_; }
    void setMoney(bool money) { money_ = money; }
    // A yes/no column stored as 1 (yes) and 0 (no): grids show it as a check box.
    bool isFlag() const { return flag_; }
    void setFlag(bool flag) { flag_ = flag; }
    // Derived look-up column (never written back).
    bool isLookup() const { return lookup_.source != nullptr; }
    const LookupSpec& lookup() const { return lookup_; }

    // --- value of the current row ------------------------------------------
    // A null QVariant when the column is empty or there is no current row.
    // Integers come as qlonglong, DOUBLE as double, text as QString, dates as
    // QDate, times as QTime, the timestamp as QDateTime.
    QVariant value() const;
    // Converts to the column's type, reading a text by the program's locale
    // (QLocale(): "1.234,5" for a DOUBLE, "31.12.2024" for a DATE on a Turkish
    // machine); an empty text or a null QVariant makes the column empty.
    // DatabaseError: see the class comment. A text that is no value of the
    // type raises ConvertError ("'12a' is not a valid integer value").
    void setValue(const QVariant& value);
    // The value as it was read from the database (before the edit started);
    // null for a row being inserted.
    QVariant oldValue() const;
    bool isNull() const { return value().isNull(); }
    void clear() { setValue(QVariant()); }

    QString asString() const;
    qint64 asInt64() const;
    int asInt() const { return int(asInt64()); }
    double asDouble() const;
    QDate asDate() const;
    QTime asTime() const;
    QDateTime asDateTime() const;

    // The text a grid or a read-only control shows for the current row: money
    // in the currency format, dates and times in the program's regional
    // formats (RegionalFormats: 31.12.2026, 14:05 on a Turkish machine).
    QString displayText() const { return formatValue(value()); }
    // The text an edit control edits (no currency symbol or suffix).
    QString text() const { return editText(value()); }
    // Sets the value from typed text, as setValue(text).
    void setText(const QString& text) { setValue(text); }

    // The display/edit form of any value of this field (used by grids for
    // rows other than the current one).
    QString formatValue(const QVariant& value) const;
    QString editText(const QVariant& value) const;

    // Converts a value to this field's type; throws ConvertError when it cannot.
    QVariant convert(const QVariant& value) const;

private:
    friend class Dataset;
    void setLookup(const LookupSpec& spec) { lookup_ = spec; }

    Dataset* dataset_;
    int index_;
    FieldDef def_;
    bool visible_ = true;
    bool readOnly_ = false;
    bool money_ = false;
    bool flag_ = false;
    QString displayFormat_;
    QString editMask_;
    LookupSpec lookup_;
};
