#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class DataSource;
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
class QFormLayout;
class QWidget;

// One row of a form: a label and the bound control for one column.
struct FormRow
{
    enum class Kind {
        Edit,     // one-line edit (the field's own mask, if any)
        Date,     // one-line edit with the date mask "!99/99/0000;1;_"
        Time,     // one-line edit with the time mask "!90:00;1;_"
        Memo,     // multi-line text
        CheckBox, // yes/no column stored as 1/0; the label is the box's caption
        Lookup,   // drop-down over another data source (listSource, keyField, shownFields)
        ReadOnly, // one-line edit that shows the column and takes no typing
    };

    QString label{}; // empty: the field's own label
    QString column{};
    Kind kind = Kind::Edit;
    // Lookup rows only.
    DataSource* listSource = nullptr;
    QString keyField{};
    QStringList shownFields{};
    // A disabled control (identifier fields are shown disabled).
    bool enabled = true;
    QString hint{};
};

// The controls a form builder made, by column name.
class FormControls
{
public:
    QFormLayout* layout = nullptr;

    QWidget* widget(const QString& column) const { return byColumn_.value(column); }
    bool contains(const QString& column) const { return byColumn_.contains(column); }
    QStringList columns() const { return order_; }
    // Null when the column's control is of another kind.
    DBEdit* edit(const QString& column) const;
    DBMemo* memo(const QString& column) const;
    DBCheckBox* checkBox(const QString& column) const;
    DBLookupComboBox* lookup(const QString& column) const;

    void add(const QString& column, QWidget* control);

private:
    QHash<QString, QWidget*> byColumn_;
    QStringList order_;
};

// Builds a form from rows: every row becomes a label and a control bound to
// its column of `source`, laid out in a QFormLayout on `target` (which must
// have no layout yet), in the order given. Controls are named after their
// kind and column as the screens name them ("DBEditORD_DATE",
// "DBMemoORD_NOTES", "DBChckBxCONT_AWARDED", "DBLkpCmbBxORD_CLI_ID_FR"), so
// handlers and tests find them.
namespace FormBuilder {

inline const QString DateMask = QStringLiteral("!99/99/0000;1;_");
inline const QString TimeMask = QStringLiteral("!90:00;1;_");

FormControls build(QWidget* target, DataSource* source, const QList<FormRow>& rows);

// The object name a control of that kind gets for a column.
QString controlName(FormRow::Kind kind, const QString& column);

} // namespace FormBuilder
