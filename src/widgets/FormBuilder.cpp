/*
 * Builds a data-entry form from row descriptions and records the controls it made. For each row,
 * build() works out the label: the given text, else the field's label, else the column name. It
 * then makes the bound control for the row's kind, names it, and adds it to a QFormLayout with a
 * buddy caption; check boxes carry their label themselves. FormControls keeps the controls by
 * column, and the order in which columns were first added. Its typed getters cast a control back
 * and give null for another kind.
 */
#include "widgets/FormBuilder.h"

#include "db/dataset/DataSource.h"
#include "db/dataset/Dataset.h"
#include "db/dataset/Field.h"
#include "widgets/DBCheckBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DBMemo.h"

#include <QFormLayout>
#include <QLabel>

DBEdit* FormControls::edit(const QString& column) const
{
    return qobject_cast<DBEdit*>(widget(column));
}

DBMemo* FormControls::memo(const QString& column) const
{
    return qobject_cast<DBMemo*>(widget(column));
}

DBCheckBox* FormControls::checkBox(const QString& column) const
{
    return qobject_cast<DBCheckBox*>(widget(column));
}

DBLookupComboBox* FormControls::lookup(const QString& column) const
{
    return qobject_cast<DBLookupComboBox*>(widget(column));
}

void FormControls::add(const QString& column, QWidget* control)
{
    // A column added twice keeps its first place in order_ but maps to the later control.
    if (!byColumn_.contains(column))
        order_.append(column);
    byColumn_.insert(column, control);
}

namespace FormBuilder {

QString controlName(FormRow::Kind kind, const QString& column)
{
    // The name is a prefix plus the column, e.g. CheckBox with "CONT_AWARDED" gives
    // "DBChckBxCONT_AWARDED"; Edit, Date, Time and ReadOnly all fall to the default "DBEdit"
    // prefix.
    switch (kind) {
    case FormRow::Kind::Memo: return QStringLiteral("DBMemo") + column;
    case FormRow::Kind::CheckBox: return QStringLiteral("DBChckBx") + column;
    case FormRow::Kind::Lookup: return QStringLiteral("DBLkpCmbBx") + column;
    default: return QStringLiteral("DBEdit") + column;
    }
}

namespace {

QString labelOf(const FormRow& row, DataSource* source)
{
    if (!row.label.isEmpty())
        return row.label;
    // Without a source, a dataset or such a field, the column name itself becomes the label.
    Dataset* ds = source ? source->dataset() : nullptr;
    Field* f = ds ? ds->findField(row.column) : nullptr;
    return f ? f->label() : row.column;
}

QWidget* makeControl(const FormRow& row, DataSource* source, const QString& label, QWidget* parent)
{
    switch (row.kind) {
    case FormRow::Kind::Memo:
        return new DBMemo(source, row.column, parent);
    case FormRow::Kind::CheckBox:
        // The check box shows the label as its own caption, which is why build() gives it no
        // separate QLabel.
        return new DBCheckBox(label, source, row.column, parent);
    case FormRow::Kind::Lookup: {
        auto* combo = new DBLookupComboBox(source, row.column, parent);
        combo->setListSource(row.listSource, row.keyField, row.shownFields);
        return combo;
    }
    case FormRow::Kind::Date:
    case FormRow::Kind::Time: {
        // Mask and column are set before the source; setting the source rebinds the link, which
        // loads the value.
        auto* edit = new DBEdit(parent);
        edit->setControlMask(row.kind == FormRow::Kind::Date ? DateMask : TimeMask);
        edit->setDataField(row.column);
        edit->setDataSource(source);
        return edit;
    }
    case FormRow::Kind::ReadOnly: {
        auto* edit = new DBEdit(source, row.column, parent);
        // The edit is bound like any other and only then made read-only, so it still shows the
        // column.
        edit->setReadOnly(true);
        return edit;
    }
    case FormRow::Kind::Edit:
        break;
    }
    // Edit leaves the switch and gets the plain bound edit here.
    return new DBEdit(source, row.column, parent);
}

} // namespace

FormControls build(QWidget* target, DataSource* source, const QList<FormRow>& rows)
{
    FormControls controls;
    // Constructing the layout with target installs it on target, hence the rule that target has no
    // layout yet.
    auto* layout = new QFormLayout(target);
    layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    controls.layout = layout;
    for (const FormRow& row : rows) {
        const QString label = labelOf(row, source);
        QWidget* control = makeControl(row, source, label, target);
        control->setObjectName(controlName(row.kind, row.column));
        control->setEnabled(row.enabled);
        if (!row.hint.isEmpty())
            control->setToolTip(row.hint);
        if (row.kind == FormRow::Kind::CheckBox) {
            // An empty label keeps the box in the field column, lined up with the other controls.
            layout->addRow(QString(), control);
        } else {
            auto* caption = new QLabel(label, target);
            caption->setBuddy(control);
            layout->addRow(caption, control);
        }
        controls.add(row.column, control);
    }
    return controls;
}

} // namespace FormBuilder
