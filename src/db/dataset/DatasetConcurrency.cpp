// What a dataset does when other connections write to the same tables:
// reading its rows again, refusing a write over someone else's, and applying
// an edit again over the row as it now is.

#include "db/dataset/Dataset.h"

#include "db/dataset/DatasetPrivate.h"
#include "db/dataset/RowConflictError.h"

#include "db/fb/DbServerError.h"
#include "db/fb/Statement.h"
#include "db/fb/Transaction.h"

#include <algorithm>

using namespace DatasetDetail;

void Dataset::setConflictCheck(bool on) { d_->conflictCheck = on; }

bool Dataset::conflictCheck() const { return d_->conflictCheck; }

QVariant Dataset::currentKey() const
{
    const Impl& d = *d_;
    const QString name = d.spec.keyByName.isEmpty() ? d.keyField : d.spec.keyByName;
    const Field* key = name.isEmpty() ? nullptr : findField(name);
    return key && d.hasCurrent() ? currentOldValue(key->index()) : QVariant();
}

void Dataset::checkRowUnchanged()
{
    Impl& d = *d_;
    if (!d.conflictCheck || !d.hasCurrent() || d.refreshSql.trimmed().isEmpty())
        return;
    // The refresh statement finds the row by its key; locked, the row cannot
    // change between this look and the write that follows.
    Statement st(requireTransaction(), d.refreshSql + QStringLiteral(" WITH LOCK"));
    for (const QString& name : st.paramNames()) {
        const Field* f = findField(name);
        st.setParamVariant(name, f ? currentOldValue(f->index()) : d.params.value(name.toUpper()));
    }
    const QString table = d.table.isEmpty() ? name() : d.table;
    const QVariant key = currentKey();
    st.execute(); // a lock conflict here is the server's; post() and remove() turn it into RowConflictError
    if (!st.next())
        throw RowConflictError(RowConflictError::Kind::Deleted, this, key,
                               QStringLiteral("The row %1 of %2 was deleted by another user").arg(key.toString(), table));
    bool same = true;
    for (int i = 0; i < st.columnCount() && same; ++i) {
        const Column& c = st.columns()[size_t(i)];
        const Field* f = findField(c.alias.isEmpty() ? c.name : c.alias);
        if (f && !f->isLookup())
            same = sameValue(currentOldValue(f->index()), st.value(i).toVariant());
    }
    st.close();
    if (!same)
        throw RowConflictError(RowConflictError::Kind::Changed, this, key,
                               QStringLiteral("The row %1 of %2 was changed by another user").arg(key.toString(), table));
}

bool Dataset::requery()
{
    Impl& d = *d_;
    if (!active() || isEditing())
        return false;
    DataSource* m = d.master;
    Dataset* master = m ? m->dataset() : nullptr;
    const bool skip = m && !(master && master->active() && master->currentRow() >= 0);

    // The select runs first: when it fails (the connection is gone) the rows
    // stay as they were.
    std::unique_ptr<Statement> reader;
    if (!skip) {
        reader = std::make_unique<Statement>(requireTransaction(), d.selectSql);
        bindParams(*reader, true);
        reader->execute();
    }

    const QString keyName = d.spec.keyByName.isEmpty() ? d.keyField : d.spec.keyByName;
    const Field* keyField = keyName.isEmpty() ? nullptr : findField(keyName);
    const int column = keyField ? d.storeColumn[size_t(keyField->index())] : -1;
    const bool hadRow = d.hasCurrent();
    const QString key = hadRow && column >= 0 ? keyOf(d.currentStored(column)) : QString();
    const int row = d.cursor;
    const int fetched = int(d.view.size());

    emit rowsAboutToReset();
    try {
        fetchInto(skip, std::move(reader));
        rebuildView();
        while (int(d.view.size()) < fetched && d.reader) {
            const std::vector<int> arrived = readRows(fetchBatch);
            d.view.insert(d.view.end(), arrived.begin(), arrived.end());
        }
    } catch (...) {
        d.forgetRows();
        emit rowsReset();
        emit currentRowChanged(-1);
        emit fieldChanged(nullptr);
        throw;
    }
    int found = -1;
    if (!key.isEmpty()) {
        for (size_t at = 0;; ++at) {
            if (at == d.view.size()) {
                if (!d.reader)
                    break;
                const std::vector<int> arrived = readRows(fetchBatch);
                d.view.insert(d.view.end(), arrived.begin(), arrived.end());
                if (at == d.view.size())
                    break;
            }
            if (keyOf(d.rows.value(d.view[at], column)) == key) {
                found = int(at);
                break;
            }
        }
    }
    const int count = int(d.view.size());
    d.cursor = count == 0 ? -1 : (found >= 0 ? found : std::clamp(row, 0, count - 1));
    d.bof = d.cursor <= 0;
    d.eof = count == 0;
    d.modified = false;
    emit rowsReset();
    if (found >= 0) {
        // The same row: its controls show what it holds now; its details stay.
        emit currentRowChanged(d.cursor);
        emit fieldChanged(nullptr);
    } else {
        scrolled();
    }
    return true;
}

bool Dataset::reloadKeepingChanges()
{
    Impl& d = *d_;
    if (d.state != DatasetState::Edit || !d.hasCurrent() || d.refreshSql.trimmed().isEmpty())
        return false;
    // The refresh statement by the key as it was read.
    Statement st(requireTransaction(), d.refreshSql);
    for (const QString& name : st.paramNames()) {
        const Field* f = findField(name);
        st.setParamVariant(name, f ? currentOldValue(f->index()) : d.params.value(name.toUpper()));
    }
    st.execute();
    if (!st.next())
        return false;
    // The row as the database holds it now becomes the base of the edit...
    Impl::Row fresh = d.original;
    for (int i = 0; i < st.columnCount(); ++i) {
        const Column& c = st.columns()[size_t(i)];
        const Field* f = findField(c.alias.isEmpty() ? c.name : c.alias);
        if (f && !f->isLookup())
            fresh[size_t(d.storeColumn[size_t(f->index())])] = st.value(i).toVariant();
    }
    st.close();
    // ... and what the user typed goes over it again.
    Impl::Row typed = d.rows.row(d.currentStore(), d.width());
    Impl::Row current = fresh;
    for (size_t c = 0; c < current.size() && c < typed.size() && c < d.original.size(); ++c)
        if (!sameValue(typed[c], d.original[c]))
            current[c] = typed[c];
    d.rows.setRow(d.currentStore(), current);
    d.original = std::move(fresh);
    d.modified = true;
    ++d.generation;
    emit rowChanged(d.cursor);
    emit fieldChanged(nullptr);
    return true;
}
