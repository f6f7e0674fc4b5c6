// Dataset: the editing cycle (insert/edit -> post/cancel, delete, refresh of a row).

#include "db/dataset/Dataset.h"
#include "db/dataset/FieldValueError.h"
#include "common/ConstantsUnt.h"

#include "db/dataset/DatasetPrivate.h"
#include "db/dataset/RowConflictError.h"

#include "common/Cp1254.h"
#include "db/fb/DatabaseError.h"
#include "db/fb/DbClientError.h"
#include "db/fb/DbServerError.h"
#include "db/fb/Statement.h"
#include "db/fb/Transaction.h"

using namespace DatasetDetail;

namespace {

enum Which { InsertStatement, ModifyStatement, DeleteStatement };

// The insert statement that also returns the key the server gave the row.
QString returningKey(const QString& insertSql, const QString& keyColumn)
{
    return insertSql + QStringLiteral(" RETURNING \"%1\"").arg(keyColumn);
}

} // namespace

Statement& Dataset::prepared(int which, const QString& sql)
{
    Impl& d = *d_;
    Impl::Prepared& p = which == InsertStatement ? d.insertSt : which == ModifyStatement ? d.modifySt : d.deleteSt;
    if (!p.statement || p.sql != sql) {
        p.statement.reset();
        p.statement = std::make_unique<Statement>(requireTransaction(), sql);
        p.sql = sql;
    }
    return *p.statement;
}

void Dataset::writeCurrentValue(Field* field, const QVariant& value)
{
    requireActive();
    Impl& d = *d_;
    if (!isEditing())
        throw DatabaseError(notEditing());
    if (field->readOnly())
        throw DatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(field->label()));
    QVariant v = field->convert(value);
    if (v.typeId() == QMetaType::QString) {
        const QString text = v.toString();
        if (field->width() > 0 && text.size() > field->width())
            throw FieldValueError(K::TextTooLong.arg(field->label()).arg(field->width()).arg(text.size()));
        if (!Cp1254::canEncode(text)) {
            // The whole character (an emoji is two halves in the text).
            for (qsizetype i = 0; i < text.size(); ++i) {
                const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
                const QString character = text.mid(i, length);
                if (!Cp1254::canEncode(character))
                    throw FieldValueError(K::CharacterNotStorable.arg(field->label(), character));
                i += length - 1;
            }
        }
    }
    const int column = d.storeColumn[size_t(field->index())];
    const QVariant slot = d.currentStored(column);
    if (sameValue(slot, v) && slot.typeId() == v.typeId())
        return;
    d.setCurrentStored(column, v);
    d.modified = true;
    ++d.generation;
    emit fieldChanged(field);
    emit rowChanged(d.cursor);
}

void Dataset::checkBrowseMode()
{
    if (!isEditing())
        return;
    if (d_->modified)
        post();
    else
        cancel();
}

namespace {

void requireStatement(const QString& sql, const char* message)
{
    if (sql.trimmed().isEmpty())
        throw DbClientError(QString::fromLatin1(message));
}

} // namespace

void Dataset::insert() { startInsert(false); }

void Dataset::append() { startInsert(true); }

void Dataset::startInsert(bool atEnd)
{
    requireActive();
    Impl& d = *d_;
    if (d.writes == DatasetWrites::ReadOnly)
        throw DatabaseError(readOnlyDataset());
    requireStatement(d.insertSql, "Cannot insert into dataset. (No insert query)");
    // A detail that never read rows (its master had none) has its columns described now.
    describeTable();
    checkBrowseMode();
    if (beforeInsert)
        beforeInsert(*this);
    if (isEditing()) // a before-insert event left a row of its own pending
        checkBrowseMode();

    // insert: before the current row; append: after the last one.
    if (atEnd)
        fetchAll();
    const int row = atEnd ? int(d.view.size()) : (d.cursor < 0 ? 0 : d.cursor);
    d.cursorBeforeInsert = d.cursor;
    emit rowAboutToBeInserted(row);
    d.rows.appendNulls(d.width());
    d.view.insert(d.view.begin() + row, d.rows.size() - 1);
    ++d.generation;
    d.cursor = row;
    d.bof = d.eof = false;
    d.modified = false;
    d.state = DatasetState::Insert;
    emit rowInserted(row);
    emit stateChanged(DatasetState::Insert);
    emit currentRowChanged(row);
    emit fieldChanged(nullptr);
    notifyDetails();
    if (afterInsert)
        afterInsert(*this);
    if (afterScroll && d.state == DatasetState::Insert && d.cursor == row)
        afterScroll(*this);
}

void Dataset::edit()
{
    requireActive();
    Impl& d = *d_;
    if (isEditing())
        return;
    if (d.view.empty()) {
        insert();
        return;
    }
    if (d.writes != DatasetWrites::All)
        throw DatabaseError(readOnlyDataset());
    requireStatement(d.modifySql, "Cannot update. (No update query)");
    d.original = d.rows.row(d.currentStore(), d.width());
    d.modified = false;
    setState(DatasetState::Edit);
}

void Dataset::post()
{
    requireActive();
    Impl& d = *d_;
    if (!isEditing())
        throw DatabaseError(notEditing());
    emit updateRecord();
    if (beforePost)
        beforePost(*this);
    if (!isEditing()) // the event cancelled the row itself
        return;

    const bool inserting = d.state == DatasetState::Insert;
    Field* key = inserting && !d.generator.isEmpty() ? findField(d.keyField) : nullptr;

    // Required columns before the server; a key the server fills is not asked for.
    for (const auto& f : d.fields)
        if (f->required() && !f->isLookup() && f.get() != key && f->isNull())
            throw DatabaseError(QStringLiteral("Field '%1' must have a value").arg(f->label()));

    const bool write = inserting || d.modified;
    if (write) {
        // The open select would hand back a row written now: it gives the rest first.
        fetchAll();
        const QString sql = inserting ? d.insertSql : d.modifySql;
        requireStatement(sql, inserting ? "Cannot insert into dataset. (No insert query)"
                                        : "Cannot update. (No update query)");
        const int keyColumn = key ? d.storeColumn[size_t(key->index())] : -1;
        const QVariant keyBefore = keyColumn >= 0 ? d.currentStored(keyColumn) : QVariant();
        try {
            if (!inserting)
                checkRowUnchanged();
            // The table's insert trigger gives a row without a key the next
            // value of its generator; the statement hands it back.
            Statement& st = prepared(inserting ? InsertStatement : ModifyStatement,
                                     keyColumn >= 0 ? returningKey(sql, key->name()) : sql);
            if (keyColumn >= 0) {
                d.setCurrentStored(keyColumn, QVariant());
                ++d.generation;
            }
            st.clearParams();
            bindParams(st, false);
            st.execute();
            if (keyColumn >= 0) {
                if (!st.next() || st.isNull(0))
                    throw DatabaseError(QStringLiteral("The server gave the new row of %1 no key").arg(d.table));
                d.setCurrentStored(keyColumn, st.value(0).toVariant());
                ++d.generation;
            }
        } catch (const DbServerError& e) {
            // The row stays as the user left it; the server takes a new key on the next try.
            if (keyColumn >= 0) {
                d.setCurrentStored(keyColumn, keyBefore);
                ++d.generation;
            }
            if (RowConflictError::isServerConflict(e.gdsCode(), e.message()))
                throw RowConflictError(RowConflictError::Kind::Locked, this, currentKey(), e.message());
            throw;
        } catch (...) {
            if (keyColumn >= 0) {
                d.setCurrentStored(keyColumn, keyBefore);
                ++d.generation;
            }
            throw;
        }
    }

    d.original.clear();
    d.modified = false;
    ++d.generation;
    setState(DatasetState::Browse);
    emit rowChanged(d.cursor);
    emit fieldChanged(nullptr);
    if (write && d.autoCommitRetaining)
        requireTransaction().commitRetaining();
    notifyDetails();
    if (afterPost)
        afterPost(*this);
}

void Dataset::cancel()
{
    Impl& d = *d_;
    if (!isEditing())
        return;
    if (d.state == DatasetState::Edit) {
        d.rows.setRow(d.currentStore(), d.original);
        d.original.clear();
        d.modified = false;
        ++d.generation;
        setState(DatasetState::Browse);
        emit rowChanged(d.cursor);
        emit fieldChanged(nullptr);
        notifyDetails();
        return;
    }
    const int row = d.cursor;
    removeViewRow(row);
    d.modified = false;
    const int count = int(d.view.size());
    d.cursor = count == 0 ? -1 : std::clamp(d.cursorBeforeInsert, 0, count - 1);
    d.bof = d.eof = count == 0;
    setState(DatasetState::Browse);
    scrolled();
}

// Drops a visible row from the view and the store.
void Dataset::removeViewRow(int row)
{
    Impl& d = *d_;
    const int storeIndex = d.view[size_t(row)];
    emit rowAboutToBeRemoved(row);
    d.view.erase(d.view.begin() + row);
    d.rows.erase(storeIndex);
    for (int& i : d.view)
        if (i > storeIndex)
            --i;
    ++d.generation;
    if (d.cursor >= int(d.view.size()))
        d.cursor = int(d.view.size()) - 1;
    emit rowRemoved(row);
}

void Dataset::remove()
{
    requireActive();
    Impl& d = *d_;
    if (d.state == DatasetState::Insert) {
        cancel();
        return;
    }
    if (d.view.empty())
        throw DatabaseError(emptyDataset());
    if (d.writes != DatasetWrites::All)
        throw DatabaseError(readOnlyDataset());
    requireStatement(d.deleteSql, "Cannot delete. (No delete query)");
    if (d.state == DatasetState::Edit)
        cancel();
    if (beforeDelete)
        beforeDelete(*this);

    try {
        checkRowUnchanged();
        Statement& st = prepared(DeleteStatement, d.deleteSql);
        st.clearParams();
        bindParams(st, false);
        st.execute();
    } catch (const DbServerError& e) {
        if (RowConflictError::isServerConflict(e.gdsCode(), e.message()))
            throw RowConflictError(RowConflictError::Kind::Locked, this, currentKey(), e.message());
        throw;
    }

    const int row = d.cursor;
    removeViewRow(row);
    const int count = int(d.view.size());
    d.cursor = count == 0 ? -1 : std::min(row, count - 1);
    d.bof = d.eof = count == 0;
    if (d.autoCommitRetaining)
        requireTransaction().commitRetaining();
    emit currentRowChanged(d.cursor);
    emit fieldChanged(nullptr);
    notifyDetails();
    if (afterDelete)
        afterDelete(*this);
    if (afterScroll && d.hasCurrent())
        afterScroll(*this);
}

void Dataset::refresh()
{
    requireActive();
    checkBrowseMode();
    Impl& d = *d_;
    if (!d.hasCurrent())
        return;
    if (d.refreshSql.trimmed().isEmpty()) {
        const int row = d.cursor;
        reopen();
        if (!d.view.empty())
            moveTo(row);
        return;
    }
    Statement st(requireTransaction(), d.refreshSql);
    bindParams(st, false);
    st.execute();
    if (!st.next()) {
        const int row = d.cursor;
        removeViewRow(row);
        const int count = int(d.view.size());
        d.cursor = count == 0 ? -1 : std::min(row, count - 1);
        d.bof = d.eof = count == 0;
        scrolled();
        return;
    }
    Impl::Row row = d.rows.row(d.currentStore(), d.width());
    for (int i = 0; i < st.columnCount(); ++i) {
        const Column& c = st.columns()[size_t(i)];
        const Field* f = findField(c.alias.isEmpty() ? c.name : c.alias);
        if (f && !f->isLookup())
            row[size_t(d.storeColumn[size_t(f->index())])] = st.value(i).toVariant();
    }
    d.rows.setRow(d.currentStore(), row);
    st.close();
    ++d.generation;
    emit rowChanged(d.cursor);
    emit fieldChanged(nullptr);
    notifyDetails();
}
