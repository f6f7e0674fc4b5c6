// Dataset: definition, fields, opening and closing, master/detail, filter and look-ups.
// Navigation is in DatasetNavigation.cpp, the editing cycle in DatasetEditing.cpp.

#include "db/dataset/Dataset.h"

#include "db/dataset/DatasetPrivate.h"
#include "db/dataset/TableDescription.h"

#include "db/fb/DatabaseError.h"
#include "db/fb/DbClientError.h"
#include "db/fb/Statement.h"
#include "db/fb/Transaction.h"

#include <cmath>
#include <limits>

namespace DatasetDetail {

// Messages of the DatabaseError thrown when an operation meets the wrong state; requireActive
// below throws with closedDataset.
QString closedDataset() { return QStringLiteral("Cannot perform this operation on a closed dataset"); }
QString notEditing() { return QStringLiteral("Dataset not in edit or insert mode"); }
QString readOnlyDataset() { return QStringLiteral("Cannot modify a read-only dataset"); }
QString emptyDataset() { return QStringLiteral("Cannot perform this operation on an empty dataset"); }

// Text key that compares values across types. Null gives an empty key, any whole number gives '#'
// and its digits, a double with a fraction gives '#' and 17 significant digits, and anything else
// gives '$' and its text. For example int 5, double 5.0 and string " 5 " all give "#5", while
// "abc" gives "$abc". The prefixes keep a number apart from a text that reads alike.
QString keyOf(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (const auto number = wholeKeyOf(v))
        return QLatin1Char('#') + QString::number(*number);
    if (v.typeId() == QMetaType::Double)
        return QLatin1Char('#') + QString::number(v.toDouble(), 'g', 17);
    return QLatin1Char('$') + v.toString();
}

// The value as a 64-bit whole number when it is one: any integer type; a finite double with no
// fraction and a magnitude below 9e18; or a string whose trimmed text parses as one. For example
// 3.0 gives 3, while 3.5 and "3a" give nothing.
std::optional<qint64> wholeKeyOf(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return v.toLongLong();
    case QMetaType::Double: {
        const double d = v.toDouble();
        // 9e18 stays below the qint64 limit of about 9.22e18, so the cast cannot overflow.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9e18)
            return qint64(d);
        return std::nullopt;
    }
    case QMetaType::QString: {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// Equality of field values. Two nulls are equal, and a null never equals a value. If either side
// is a double, both are compared as doubles, so int 2 equals 2.0. Values of one type use QVariant
// equality. Mixed types fall back to keyOf, so string "7" equals int 7.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (a.typeId() == QMetaType::Double || b.typeId() == QMetaType::Double)
        return a.toDouble() == b.toDouble();
    if (a.typeId() == b.typeId())
        return a == b;
    return keyOf(a) == keyOf(b);
}

} // namespace DatasetDetail

using namespace DatasetDetail;

// --------------------------------------------------------------------- RecordView

QVariant RecordView::value(const QString& field) const
{
    // Unknown names throw through fieldByName.
    return value(dataset_.fieldByName(field)->index());
}

// index_ is a store index, not a view row, so any stored row can be read whatever the filter
// shows; lookup fields are computed by valueAt.
QVariant RecordView::value(int fieldIndex) const { return dataset_.storedValue(index_, fieldIndex); }

// --------------------------------------------------------------------- construction

Dataset::Dataset(QObject* parent) : QObject(parent), d_(std::make_unique<Impl>()) {}

// Delegates so d_ exists before configure fills it.
Dataset::Dataset(const DatasetSpec& spec, QObject* parent) : Dataset(parent) { configure(spec); }

// Data sources still bound here lose their dataset. The master's detail list drops this dataset,
// along with any entries already destroyed.
Dataset::~Dataset()
{
    for (auto& s : d_->sources)
        if (s && s->dataset_ == this)
            s->dataset_ = nullptr;
    if (d_->master) {
        auto& list = d_->master->details_;
        std::erase_if(list, [this](const QPointer<Dataset>& p) { return !p || p == this; });
    }
}

// Rebuilds the whole definition from the spec. It closes first, because the fields and statements
// the rows rely on are about to be replaced. The spec's columns become the defined fields in
// order, so an index below definedFields always means a stored column of the definition.
// undescribed counts those still waiting for a type from the server. Only the select comes from
// the spec; the other statements are cleared so generateStatements can fill them. Lookups come
// after the stored fields so that their reference can be found.
void Dataset::configure(const DatasetSpec& spec)
{
    close();
    Impl& d = *d_;
    for (auto& c : d.lookupConnections)
        disconnect(c);
    d.lookupConnections.clear();
    d.fields.clear();
    d.storeColumn.clear();
    d.fieldOfColumn.clear();
    d.fieldIndex.clear();
    d.lookupSources.clear();
    d.described.clear();
    d.indexes.clear();
    d.spec = spec;
    setName(spec.name);
    d.table = spec.table;
    d.writes = spec.writes;
    d.keyField = spec.keyField;
    d.generator = spec.generator;
    d.tableLearnt = false;
    d.generated = {};

    // The label defaults to the column name.
    for (const ColumnSpec& c : spec.columns)
        addField(FieldDef{c.name, c.label.isEmpty() ? c.name : c.label}, true);
    // Fields added later (lookups, columns a select brings unasked) get indexes from here on.
    d.definedFields = fieldCount();
    d.undescribed = d.definedFields;
    d.selectSql = spec.select;
    d.refreshSql.clear();
    d.insertSql.clear();
    d.modifySql.clear();
    d.deleteSql.clear();
    generateStatements();
    // addLookupField throws unless the reference is already a field, so a lookup must name one of
    // the spec's columns.
    for (const LookupSpec& l : spec.lookups)
        addLookupField(l);
    // Registers this dataset in the master's detail list; no rows are read here.
    setMasterSource(spec.master);
}

// The statements of a table whose columns and key are known: the select when
// the definition brings none, the refresh and the write statements unless
// they were replaced.
void Dataset::generateStatements()
{
    Impl& d = *d_;
    // Without a table, columns and key nothing is generated. learnTable calls again once the
    // server has supplied what was left out.
    if (d.table.isEmpty() || d.definedFields == 0 || d.keyField.isEmpty())
        return;
    QStringList columns;
    for (int i = 0; i < d.definedFields; ++i)
        columns << d.fields[size_t(i)]->name();
    d.generated = GeneratedStatements::forTable(d.table, columns, d.keyField, d.writes, d.spec.keyByName);
    // Only empty statements take the generated text. A statement set through a setter between
    // configure and open therefore survives the second call from learnTable.
    const std::pair<QString*, const QString*> statements[] = {
        {&d.selectSql, &d.generated.select}, {&d.refreshSql, &d.generated.refresh},
        {&d.insertSql, &d.generated.insert}, {&d.modifySql, &d.generated.modify},
        {&d.deleteSql, &d.generated.remove}};
    for (const auto& [sql, generated] : statements)
        if (sql->isEmpty())
            *sql = *generated;
}

// A definition that leaves out its table's columns or key: the server tells
// them, once, before the dataset first reads its rows.
void Dataset::learnTable()
{
    Impl& d = *d_;
    // Returns at once for a query (no table), after the table has been learnt once, or when
    // columns and key are both given. tableLearnt is set only at the end, so if the transaction or
    // the server throws, the next open tries again.
    if (d.table.isEmpty() || d.tableLearnt || (d.definedFields > 0 && !d.keyField.isEmpty()))
        return;
    Transaction& tr = requireTransaction();
    // With no defined columns, every column of the table becomes a stored field in the server's
    // order, and the same statement describes their types at once.
    if (d.definedFields == 0) {
        const Statement table(tr, TableDescription::everyColumn(d.table));
        for (const Column& c : table.columns())
            addField(FieldDef{c.name, c.name}, true);
        // undescribed is reset before describeFrom counts it down.
        d.definedFields = d.undescribed = fieldCount();
        describeFrom(table);
    }
    if (d.keyField.isEmpty())
        d.keyField = TableDescription::primaryKey(tr, d.table);
    d.tableLearnt = true;
    // The statements can be generated now that columns and key are known.
    generateStatements();
}

// Appends a field at the next index and keeps lookupSources, described and storeColumn parallel to
// fields. A non-stored field counts as described because it never takes a server type. storeColumn
// maps a field to its row-store column and fieldOfColumn maps back: with fields A (stored), L
// (lookup), B (stored), storeColumn is [0,-1,1] and fieldOfColumn is [0,2].
Field* Dataset::addField(const FieldDef& def, bool stored)
{
    Impl& d = *d_;
    const int index = int(d.fields.size());
    d.fields.push_back(std::make_unique<Field>(this, index, def));
    d.fieldIndex.insert(def.name, index);
    d.lookupSources.emplace_back();
    d.described.push_back(!stored);
    if (stored) {
        d.storeColumn.push_back(int(d.fieldOfColumn.size()));
        d.fieldOfColumn.push_back(index);
    } else {
        d.storeColumn.push_back(-1);
    }
    Field* f = d.fields.back().get();
    // Rules go by name and apply as each field is made, so fields learnt from the server or added
    // from result columns get them too.
    applyDisplayRules(f);
    return f;
}

void Dataset::applyDisplayRules(Field* f)
{
    const DatasetSpec& s = d_->spec;
    if (s.hidden.contains(f->name()))
        f->setVisible(false);
    if (s.money.contains(f->name()))
        f->setMoney(true);
    // The flag is a property of ColumnSpec, so the columns are scanned for this name.
    for (const ColumnSpec& c : s.columns)
        if (c.flag && c.name == f->name())
            f->setFlag(true);
    if (s.readOnly.contains(f->name()))
        f->setReadOnly(true);
    if (const auto it = s.masks.constFind(f->name()); it != s.masks.cend())
        f->setEditMask(*it);
}

// Tells grids to repaint the column and controls to repaint the field, without moving the row.
void Dataset::showsAnew(Field* field)
{
    emit columnChanged(field);
    emit fieldChanged(field);
}

// Both checks throw before anything is added, so a failing spec leaves the fields unchanged. The
// field gets no store column; valueAt computes its text from the source dataset.
Field* Dataset::addLookupField(const LookupSpec& spec)
{
    if (!findField(spec.reference))
        throw DatabaseError(QStringLiteral("Field '%1' not found").arg(spec.reference));
    if (findField(spec.name))
        throw DatabaseError(QStringLiteral("Duplicate field name '%1'").arg(spec.name));
    Field* f = addField(FieldDef{spec.name, spec.label, FieldType::VarChar, spec.width}, false);
    f->setLookup(spec);
    // back() is this field's slot, because addField has just appended it.
    d_->lookupSources.back() = spec.source;
    connectLookupSources();
    return f;
}

// Rebuilds the connections from scratch. Each distinct source dataset gets one set of four row
// signals, and seen keeps a source shared by several lookup fields from being connected twice. On
// any such signal, every lookup field reading that source is repainted. With this as the context
// object, Qt drops the connections when either dataset is destroyed.
void Dataset::connectLookupSources()
{
    Impl& d = *d_;
    for (auto& c : d.lookupConnections)
        disconnect(c);
    d.lookupConnections.clear();
    std::vector<Dataset*> seen;
    for (const auto& src : d.lookupSources) {
        if (!src || std::find(seen.begin(), seen.end(), src.data()) != seen.end())
            continue;
        Dataset* source = src.data();
        seen.push_back(source);
        auto changed = [this, source] {
            for (size_t i = 0; i < d_->fields.size(); ++i)
                if (d_->lookupSources[i] == source) {
                    emit columnChanged(d_->fields[i].get());
                    emit fieldChanged(d_->fields[i].get());
                }
        };
        d.lookupConnections.push_back(connect(source, &Dataset::rowsReset, this, changed));
        d.lookupConnections.push_back(connect(source, &Dataset::rowInserted, this, changed));
        d.lookupConnections.push_back(connect(source, &Dataset::rowRemoved, this, changed));
        d.lookupConnections.push_back(connect(source, &Dataset::rowChanged, this, changed));
    }
}

// --------------------------------------------------------------------- simple accessors

QString Dataset::table() const { return d_->table; }
QString Dataset::keyField() const { return d_->keyField; }
QString Dataset::generator() const { return d_->generator; }
void Dataset::setGenerator(const QString& name) { d_->generator = name; }
Transaction* Dataset::transaction() const { return d_->transaction; }
void Dataset::setAutoCommitRetaining(bool on) { d_->autoCommitRetaining = on; }
bool Dataset::autoCommitRetaining() const { return d_->autoCommitRetaining; }
QString Dataset::selectSql() const { return d_->selectSql; }
QString Dataset::insertSql() const { return d_->insertSql; }
QString Dataset::modifySql() const { return d_->modifySql; }
QString Dataset::deleteSql() const { return d_->deleteSql; }
QString Dataset::refreshSql() const { return d_->refreshSql; }
void Dataset::setInsertSql(const QString& sql) { d_->insertSql = sql; }
void Dataset::setModifySql(const QString& sql) { d_->modifySql = sql; }
void Dataset::setDeleteSql(const QString& sql) { d_->deleteSql = sql; }
void Dataset::setRefreshSql(const QString& sql) { d_->refreshSql = sql; }
DataSource* Dataset::masterSource() const { return d_->master; }
int Dataset::fieldCount() const { return int(d_->fields.size()); }
Field* Dataset::field(int index) const { return d_->fields.at(size_t(index)).get(); }
DatasetState Dataset::state() const { return d_->state; }
bool Dataset::modified() const { return d_->modified; }
int Dataset::currentRow() const { return d_->cursor; }
bool Dataset::eof() const { return d_->eof; }
bool Dataset::bof() const { return d_->bof; }
bool Dataset::filtered() const { return bool(d_->filter); }
// Fetches every remaining row first, so the count covers the whole filtered view; this can run the
// select to its end.
int Dataset::recordCount() const
{
    fetchAllRows();
    return int(d_->view.size());
}

// A new transaction closes the dataset and drops statements made on the old one.
void Dataset::setTransaction(Transaction* transaction)
{
    if (d_->transaction == transaction)
        return;
    close();
    d_->dropStatements();
    d_->transaction = transaction;
}

// Closes so the rows shown never come from an older select text; the caller reopens.
void Dataset::setSelectSql(const QString& sql)
{
    close();
    d_->selectSql = sql;
}

// Puts back the generated write statements; they are empty if nothing was ever generated. Select
// and refresh are left alone.
void Dataset::restoreWriteStatements()
{
    d_->insertSql = d_->generated.insert;
    d_->modifySql = d_->generated.modify;
    d_->deleteSql = d_->generated.remove;
}

// Names are stored upper-cased, so lookups ignore case; bindParams reads them the same way.
void Dataset::setParam(const QString& name, const QVariant& value) { d_->params.insert(name.toUpper(), value); }
QVariant Dataset::param(const QString& name) const { return d_->params.value(name.toUpper()); }
void Dataset::clearParams() { d_->params.clear(); }

// Tries an exact hashed match first, then a case-insensitive scan, so "nick" finds "NICK" at
// linear cost. Returns null when no field matches.
Field* Dataset::findField(const QString& name) const
{
    const auto it = d_->fieldIndex.constFind(name);
    if (it != d_->fieldIndex.cend())
        return d_->fields[size_t(*it)].get();
    for (const auto& f : d_->fields)
        if (f->name().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field* Dataset::fieldByName(const QString& name) const
{
    if (Field* f = findField(name))
        return f;
    throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
}

QList<Field*> Dataset::fields() const
{
    QList<Field*> list;
    list.reserve(qsizetype(d_->fields.size()));
    for (const auto& f : d_->fields)
        list << f.get();
    return list;
}

// --------------------------------------------------------------------- values

QVariant Dataset::valueAt(int storeIndex, int fieldIndex) const
{
    const Impl& d = *d_;
    // A stored field reads its column of the store row directly.
    const int column = d.storeColumn[size_t(fieldIndex)];
    if (column >= 0)
        return d.rows.value(storeIndex, column);
    // A lookup field takes the reference field's value in the same store row (through valueAt, so
    // the reference may itself be a lookup). It finds the source row whose key equals that value,
    // formats the shown field with this field's editText and cuts it to width. For example,
    // reference 7 with shown text "Springfield" and width 5 gives "Sprin". A missing source, a
    // null reference or no match gives null.
    const Field* f = d.fields[size_t(fieldIndex)].get();
    const Dataset* source = d.lookupSources[size_t(fieldIndex)];
    if (!source)
        return {};
    const LookupSpec& l = f->lookup();
    const QVariant reference = valueAt(storeIndex, d.fieldIndex.value(l.reference));
    if (reference.isNull())
        return {};
    // With no sourceKey, the source's key field is used.
    const QVariant shown = source->lookupValue(l.sourceKey.isEmpty() ? source->keyField() : l.sourceKey, reference,
                                               l.shown);
    if (shown.isNull())
        return {};
    const QString text = f->editText(shown);
    return l.width > 0 ? text.left(l.width) : text;
}

QVariant Dataset::storedValue(int storeIndex, int fieldIndex) const { return valueAt(storeIndex, fieldIndex); }

// row is a position in the filtered view; rows or fields out of range give null instead of
// throwing.
QVariant Dataset::rowValue(int row, int fieldIndex) const
{
    if (row < 0 || row >= int(d_->view.size()) || fieldIndex < 0 || fieldIndex >= fieldCount())
        return {};
    return valueAt(d_->view[size_t(row)], fieldIndex);
}

QVariant Dataset::currentValue(int fieldIndex) const
{
    if (!d_->hasCurrent())
        return {};
    return valueAt(d_->view[size_t(d_->cursor)], fieldIndex);
}

// Value before the current edit. A lookup field has none of its own, so it gives its current text.
// An inserted row never existed on the server, so it gives null. In Edit it reads the copy kept in
// original; in other states, the stored value.
QVariant Dataset::currentOldValue(int fieldIndex) const
{
    const Impl& d = *d_;
    if (!d.hasCurrent())
        return {};
    const int column = d.storeColumn[size_t(fieldIndex)];
    if (column < 0)
        return currentValue(fieldIndex);
    if (d.state == DatasetState::Insert)
        return {};
    if (d.state == DatasetState::Edit)
        return d.original[size_t(column)];
    return d.currentStored(column);
}

// Value of `shown` in the first stored row whose `keyField` equals `key`. It is null while closed,
// for a null key, or when either field is unknown. All rows are fetched first, since the key may
// be in any of them. The index covers every stored row, the filter's rejects included, and is
// rebuilt only when generation has moved.
QVariant Dataset::lookupValue(const QString& keyField, const QVariant& key, const QString& shown) const
{
    const Impl& d = *d_;
    if (d.state == DatasetState::Inactive || key.isNull())
        return {};
    const Field* keyF = findField(keyField);
    const Field* shownF = findField(shown);
    if (!keyF || !shownF)
        return {};
    fetchAllRows();
    Impl::Index& index = d.indexes[keyF->index()];
    if (index.generation != d.generation) {
        index.byNumber.clear();
        index.byText.clear();
        // Walking backwards lets earlier rows overwrite later ones, so the first row of a
        // duplicate key wins. Whole numbers are keyed by number, so a key of 7, 7.0 or "7" finds
        // one entry.
        for (int i = d.rows.size() - 1; i >= 0; --i) { // the first row of a key wins
            const QVariant value = valueAt(i, keyF->index());
            if (const auto number = wholeKeyOf(value))
                index.byNumber.insert(*number, i);
            else if (!value.isNull())
                index.byText.insert(keyOf(value), i);
        }
        index.generation = d.generation;
    }
    int row = -1;
    if (const auto number = wholeKeyOf(key)) {
        const auto it = index.byNumber.constFind(*number);
        row = it == index.byNumber.cend() ? -1 : *it;
    } else {
        const auto it = index.byText.constFind(keyOf(key));
        row = it == index.byText.cend() ? -1 : *it;
    }
    return row < 0 ? QVariant() : valueAt(row, shownF->index());
}

// --------------------------------------------------------------------- master/detail

void Dataset::setMasterSource(DataSource* master)
{
    // Leaving the old master also prunes its dead entries. The detail is not re-queried here; that
    // happens on the master's next scroll or on open.
    Impl& d = *d_;
    if (d.master == master)
        return;
    if (d.master)
        std::erase_if(d.master->details_, [this](const QPointer<Dataset>& p) { return !p || p == this; });
    d.master = master;
    if (master)
        master->details_.push_back(this);
}

// Gathers the details of every enabled data source into a copy before calling any. masterChanged
// reloads rows and runs callbacks that may change the lists, and each QPointer is checked again in
// case an earlier reload destroyed a later detail. A disabled data source keeps its details' rows
// unchanged.
void Dataset::notifyDetails()
{
    std::vector<QPointer<Dataset>> details;
    for (const auto& s : d_->sources)
        if (s && s->enabled())
            for (const auto& detail : s->details_)
                if (detail && detail != this)
                    details.push_back(detail);
    for (const auto& detail : details)
        if (detail)
            detail->masterChanged();
}

// A closed detail ignores its master. An open one leaves editing through checkBrowseMode, then
// re-runs its select, which binds the master's current field values.
void Dataset::masterChanged()
{
    if (!active())
        return;
    checkBrowseMode();
    loadRows(false);
}

// --------------------------------------------------------------------- opening

void Dataset::requireActive() const
{
    if (!active())
        throw DatabaseError(closedDataset());
}

Transaction& Dataset::requireTransaction() const
{
    if (!d_->transaction)
        throw DbClientError(QStringLiteral("Transaction not assigned"));
    return *d_->transaction;
}

void Dataset::setState(DatasetState state)
{
    if (d_->state == state)
        return;
    d_->state = state;
    emit stateChanged(state);
}

// For the select, a parameter named like a master field takes that field's current value, which is
// the master/detail link; any other takes a named param. For write statements, OLD_X (when X is a
// field and no field is itself called OLD_X) takes X's value from before the edit, a field name
// takes the current value, and anything else takes a named param. For example, ":OLD_ID" in a
// modify binds ID as it was before editing.
void Dataset::bindParams(Statement& st, bool select) const
{
    const Impl& d = *d_;
    // A master data source without a dataset binds params only.
    const Dataset* master = (select && d.master) ? d.master->dataset() : nullptr;
    for (const QString& name : st.paramNames()) {
        QVariant v;
        if (select) {
            const Field* mf = master ? master->findField(name) : nullptr;
            if (mf)
                v = mf->value();
            else
                v = d.params.value(name.toUpper());
        } else if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive) && findField(name.mid(4))
                   && !findField(name)) {
            v = currentOldValue(findField(name.mid(4))->index());
        } else if (const Field* f = findField(name)) {
            v = currentValue(f->index());
        } else {
            v = d.params.value(name.toUpper());
        }
        st.setParamVariant(name, v);
    }
}

namespace {

// Maps server column types to field types: Float and Double both become Double, Char and VarChar
// both become VarChar, and any other type becomes Other.
FieldType fieldTypeOf(const Column& c)
{
    switch (c.type) {
    case Column::Type::SmallInt: return FieldType::SmallInt;
    case Column::Type::Integer: return FieldType::Integer;
    case Column::Type::BigInt: return FieldType::BigInt;
    case Column::Type::Double:
    case Column::Type::Float: return FieldType::Double;
    case Column::Type::VarChar:
    case Column::Type::Char: return FieldType::VarChar;
    case Column::Type::Date: return FieldType::Date;
    case Column::Type::Time: return FieldType::Time;
    case Column::Type::Timestamp: return FieldType::Timestamp;
    default: return FieldType::Other;
    }
}

// Type names used in the mismatch message of fetchInto.
QString typeName(FieldType t)
{
    switch (t) {
    case FieldType::SmallInt: return QStringLiteral("SmallInt");
    case FieldType::Integer: return QStringLiteral("Integer");
    case FieldType::BigInt: return QStringLiteral("LargeInt");
    case FieldType::Double: return QStringLiteral("Float");
    case FieldType::VarChar: return QStringLiteral("String");
    case FieldType::Date: return QStringLiteral("Date");
    case FieldType::Time: return QStringLiteral("Time");
    case FieldType::Timestamp: return QStringLiteral("DateTime");
    case FieldType::Other: return QStringLiteral("Unknown");
    }
    return {};
}

} // namespace

// Sets type and width from the column; only VarChar has a width, the column length. The described
// flag makes undescribed drop at most once per defined field.
void Dataset::describe(Field& f, const Statement& statement, int column)
{
    Impl& d = *d_;
    const Column& c = statement.columns()[size_t(column)];
    const FieldType type = fieldTypeOf(c);
    f.def_.type = type;
    f.def_.width = type == FieldType::VarChar ? c.length : 0;
    // Only the table's own columns are written: any other column is never required.
    const bool defined = f.index() < d.definedFields;
    f.def_.required = defined && !d.table.isEmpty() && !c.nullable;
    if (defined && !d.described[size_t(f.index())])
        --d.undescribed;
    d.described[size_t(f.index())] = true;
}

// Gives undescribed defined fields their types from a statement. A query matches a column by alias
// when it has one, otherwise by name.
void Dataset::describeFrom(const Statement& statement)
{
    Impl& d = *d_;
    const bool query = d.table.isEmpty();
    const std::vector<Column>& columns = statement.columns();
    for (size_t i = 0; i < columns.size(); ++i) {
        const Column& c = columns[i];
        // A table's column is described by itself only: an expression or
        // another table's column under its name says nothing of it. A query's
        // columns are what the query names them.
        if (!query && c.relation != d.table)
            continue;
        Field* f = findField(query && !c.alias.isEmpty() ? c.alias : c.name);
        if (f && f->index() < d.definedFields && !d.described[size_t(f->index())])
            describe(*f, statement, int(i));
    }
}

void Dataset::describeTable()
{
    // Asks the server for the table's columns only while some defined field still lacks a type,
    // such as one the select leaves out. It throws without a transaction.
    Impl& d = *d_;
    if (d.undescribed > 0 && !d.table.isEmpty())
        describeFrom(Statement(requireTransaction(), TableDescription::everyColumn(d.table)));
}

// Runs the select into the row store. A detail whose master stands on no row
// (skipQuery) gets no rows without asking the server. A select already
// executed (`executed`) is read instead of running one.
void Dataset::fetchInto(bool skipQuery, std::unique_ptr<Statement> executed)
{
    Impl& d = *d_;
    // Dropping the old reader, store and originals first means a failing select leaves no stale
    // rows. The generation bump makes every lookup index rebuild.
    d.reader.reset();
    d.readerTarget.clear();
    d.rows.clear();
    d.original.clear();
    ++d.generation;
    if (skipQuery)
        return;
    std::unique_ptr<Statement> reader = std::move(executed);
    // A statement passed in is taken as already bound and executed.
    if (!reader) {
        reader = std::make_unique<Statement>(requireTransaction(), d.selectSql);
        bindParams(*reader, true);
        reader->execute();
    }
    Statement& st = *reader;

    // Result columns onto fields: the defined fields take their description
    // from the first statement that gives them and must match it from then
    // on; columns no field has become fields of their own.
    const std::vector<Column>& columns = st.columns();
    // Describing comes before matching, so the checks below compare against server types.
    if (d.undescribed > 0) {
        describeFrom(st);
        describeTable();
    }
    std::vector<int> target(columns.size(), -1);
    for (size_t i = 0; i < columns.size(); ++i) {
        const Column& c = columns[i];
        const QString name = c.alias.isEmpty() ? c.name : c.alias;
        Field* f = findField(name);
        // A result column named like a lookup field is skipped, because the lookup is computed.
        if (f && f->isLookup())
            continue;
        const FieldType actual = fieldTypeOf(c);
        // A field added by an earlier select has an index of definedFields or above, so it is only
        // mapped again, never type-checked.
        if (!f) {
            f = addField(FieldDef{name, name}, true); // rows stored before it read NULL there
            describe(*f, st, int(i));
        } else if (f->index() < d.definedFields) {
            // For example, a defined VarChar field of width 40 met by a column of length 60 throws
            // "Size mismatch for field '<label>', expecting: 40 actual: 60".
            if (f->type() != actual)
                throw DatabaseError(QStringLiteral("Type mismatch for field '%1', expecting: %2 actual: %3")
                                        .arg(f->label(), typeName(f->type()), typeName(actual)));
            if (actual == FieldType::VarChar && c.length != f->width())
                throw DatabaseError(QStringLiteral("Size mismatch for field '%1', expecting: %2 actual: %3")
                                        .arg(f->label())
                                        .arg(f->width())
                                        .arg(c.length));
        }
        // Maps result column i to its store column; skipped lookup columns keep -1.
        target[i] = d.storeColumn[size_t(f->index())];
    }
    d.reader = std::move(reader);
    d.readerTarget = std::move(target);
    // A commit would close the select: the rest of the rows come first.
    d.reader->setBeforeTransactionEnds([this] { fetchAll(); });
    // Only the first batch is read now; the rest arrive through fetchMore.
    readRows(fetchBatch);
}

// Reads up to `count` rows of the open select into the store; the rows the
// filter lets through are returned by their store index.
std::vector<int> Dataset::readRows(int count)
{
    // Reading the last row drops the reader, after which canFetchMore is false. Columns with no
    // target are left as the builder sets them. Rows the filter rejects stay stored, so
    // lookupValue and a later rebuildView still see them.
    Impl& d = *d_;
    std::vector<int> arrived;
    if (!d.reader)
        return arrived;
    const int width = d.width();
    RowStore::Builder builder(d.rows);
    Statement& st = *d.reader;
    for (int n = 0; n < count; ++n) {
        if (!st.next()) {
            d.reader.reset();
            d.readerTarget.clear();
            break;
        }
        builder.begin(width);
        for (size_t i = 0; i < d.readerTarget.size(); ++i)
            if (d.readerTarget[i] >= 0)
                builder.set(d.readerTarget[i], st.value(int(i)));
        builder.commit();
        const int storeIndex = d.rows.size() - 1;
        if (!d.filter || d.filter(RecordView(*this, storeIndex)))
            arrived.push_back(storeIndex);
    }
    return arrived;
}

int Dataset::fetchedCount() const { return int(d_->view.size()); }

bool Dataset::canFetchMore() const { return d_->reader != nullptr; }

// Reads in steps of at most 4096 until count is used up or the rows end. For count 10000 the steps
// are 4096, 4096 and 1808. All arrivals are published at once inside one pair of fetch signals.
// Returns the number of rows that joined the view, not the number read.
int Dataset::fetchMore(int count)
{
    Impl& d = *d_;
    if (!d.reader || count <= 0)
        return 0;
    std::vector<int> arrived;
    auto publish = [&] {
        if (arrived.empty())
            return;
        const int first = int(d.view.size());
        const int last = first + int(arrived.size()) - 1;
        emit rowsAboutToBeFetched(first, last);
        d.view.insert(d.view.end(), arrived.begin(), arrived.end());
        ++d.generation;
        emit rowsFetched(first, last);
    };
    try {
        while (count > 0 && d.reader) {
            const int step = std::min(count, 4096);
            std::vector<int> part = readRows(step);
            arrived.insert(arrived.end(), part.begin(), part.end());
            count -= step;
        }
    } catch (...) {
        // What arrived before the failure stays; the select is given up.
        d.reader.reset();
        d.readerTarget.clear();
        publish();
        throw;
    }
    publish();
    return int(arrived.size());
}

// Each fetchMore call asks for every row; a failure ends the loop by its exception.
void Dataset::fetchAll()
{
    while (d_->reader)
        fetchMore(std::numeric_limits<int>::max());
}

// Lets const readers such as recordCount and lookupValue pull in the remaining rows.
void Dataset::fetchAllRows() const { const_cast<Dataset*>(this)->fetchAll(); }

// Evaluates the filter again over every stored row without re-querying. It emits nothing; callers
// wrap it in the reset signals.
void Dataset::rebuildView()
{
    Impl& d = *d_;
    d.view.clear();
    d.view.reserve(size_t(d.rows.size()));
    for (int i = 0; i < d.rows.size(); ++i)
        if (!d.filter || d.filter(RecordView(*this, i)))
            d.view.push_back(i);
    // A filter that lets none of the fetched rows through reads on until one comes or the rows end.
    while (d.view.empty() && d.reader) {
        const std::vector<int> arrived = readRows(fetchBatch);
        d.view.insert(d.view.end(), arrived.begin(), arrived.end());
    }
}

// Replaces every row (open, re-query of a detail) and stands on the first one.
// A detail whose master stands on no row gets none. When the select fails, the
// dataset is left without rows (and closed when it was being opened).
void Dataset::loadRows(bool opening)
{
    // skip holds when the master data source has no dataset, or its dataset is closed or on no
    // row, so a detail of an empty master stays empty without a query. On failure, rowsReset
    // closes the pair begun above. The state stays as it was, so a failed open leaves the dataset
    // Inactive.
    Impl& d = *d_;
    DataSource* m = d.master;
    Dataset* master = m ? m->dataset() : nullptr;
    const bool skip = m && !(master && master->active() && master->currentRow() >= 0);
    emit rowsAboutToReset();
    try {
        if (opening)
            learnTable();
        fetchInto(skip);
        rebuildView();
    } catch (...) {
        d.forgetRows();
        emit rowsReset();
        if (!opening) {
            emit currentRowChanged(-1);
            emit fieldChanged(nullptr);
        }
        throw;
    }
    // On success the dataset stands on the first row, or on -1 when there are none. eof is true
    // only when the view is empty.
    d.cursor = d.view.empty() ? -1 : 0;
    d.bof = true;
    d.eof = d.view.empty();
    d.modified = false;
    setState(DatasetState::Browse);
    emit rowsReset();
    // afterOpen runs before scrolled, so its handler acts before controls and details hear of the
    // first row.
    if (opening && afterOpen)
        afterOpen(*this);
    scrolled();
}

// The current row changed: controls, details and the after-scroll event hear of it.
void Dataset::scrolled()
{
    emit currentRowChanged(d_->cursor);
    emit fieldChanged(nullptr);
    notifyDetails();
    // afterScroll runs only when there is a current row.
    if (afterScroll && d_->hasCurrent())
        afterScroll(*this);
}

void Dataset::open()
{
    // When no transaction is assigned, requireTransaction throws before any signal is sent.
    if (active())
        return;
    requireTransaction();
    loadRows(true);
}

void Dataset::close()
{
    Impl& d = *d_;
    if (!active())
        return;
    // beforeClose runs while the rows are still there.
    if (beforeClose)
        beforeClose(*this);
    emit rowsAboutToReset();
    d.forgetRows();
    d.dropStatements();
    setState(DatasetState::Inactive);
    emit rowsReset();
    emit currentRowChanged(-1);
    emit fieldChanged(nullptr);
    // Each open detail then reloads with its master inactive, which takes the skip path and leaves
    // it with no rows.
    notifyDetails();
}

void Dataset::reopen()
{
    // The select runs again; a table already learnt is not asked about again.
    close();
    open();
}

// A null filter shows every row. On a closed dataset the filter is just stored and applies at the
// next open. On an open one, the view is rebuilt from the stored rows without re-querying and the
// dataset stands on the first row again.
void Dataset::setFilter(RowFilter filter)
{
    Impl& d = *d_;
    if (active())
        checkBrowseMode();
    d.filter = std::move(filter);
    if (!active())
        return;
    emit rowsAboutToReset();
    rebuildView();
    d.cursor = d.view.empty() ? -1 : 0;
    d.bof = true;
    d.eof = d.view.empty();
    emit rowsReset();
    scrolled();
}
