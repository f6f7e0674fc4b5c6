/*
 * Keeps one bound control in step with one named column of a data source. Changing the source
 * rebinds it, and changing the column reloads it. rebind() connects to the source's signals, and
 * each change of row, state or dataset drops the pending flag and calls the control's refresh and
 * load callbacks. edit() starts an edit where allowed, and write() stores a value while muting its
 * own echo. updateRecord(), which the source also calls directly before a post, pushes pending
 * text through the commit callback.
 */
#include "widgets/FieldDataLink.h"

#include "common/Ui.h"
#include "db/dataset/DataSource.h"
#include "db/dataset/Dataset.h"
#include "widgets/DBEditError.h"
#include "widgets/WidgetErrors.h"

FieldDataLink::FieldDataLink(QObject* parent)
    : QObject(parent)
{
}

void FieldDataLink::setDataSource(DataSource* source)
{
    // The same source again: nothing is rebound, and pending text is kept.
    if (source_ == source)
        return;
    source_ = source;
    rebind();
}

void FieldDataLink::setFieldName(const QString& name)
{
    if (fieldName_ == name)
        return;
    fieldName_ = name;
    // Pending text belonged to the old column, so it is dropped before the control shows the new
    // one.
    modified_ = false;
    if (refresh_)
        refresh_();
    if (load_)
        load_();
}

void FieldDataLink::rebind()
{
    // Old connections are cut first, so a source that has been replaced never calls back into this
    // link.
    for (auto* c : {&dataConn_, &stateConn_, &updateConn_, &datasetConn_})
        QObject::disconnect(*c);
    modified_ = false;
    if (source_) {
        dataConn_ = connect(source_, &DataSource::dataChanged, this, &FieldDataLink::onDataChanged);
        stateConn_ = connect(source_, &DataSource::stateChanged, this, [this] {
            if (refresh_)
                refresh_();
            // Leaving Insert/Edit (post, cancel) shows the stored row again.
            if (!editing())
                reset();
        });
        // Direct: an exception thrown here must reach the post that asked.
        updateConn_ = connect(source_, &DataSource::updateRecord, this, &FieldDataLink::updateRecord,
                              Qt::DirectConnection);
        datasetConn_ = connect(source_, &DataSource::datasetChanged, this, [this] {
            // A new dataset behind the same source: pending text is dropped and the control shows
            // the new field.
            modified_ = false;
            if (refresh_)
                refresh_();
            if (load_)
                load_();
        });
    }
    if (refresh_)
        refresh_();
    if (load_)
        load_();
}

Dataset* FieldDataLink::dataset() const
{
    return source_ ? source_->dataset() : nullptr;
}

Field* FieldDataLink::field() const
{
    Dataset* ds = dataset();
    return ds && !fieldName_.isEmpty() ? ds->findField(fieldName_) : nullptr;
}

bool FieldDataLink::active() const
{
    return source_ && source_->state() != DatasetState::Inactive;
}

bool FieldDataLink::editing() const
{
    if (!source_)
        return false;
    const DatasetState s = source_->state();
    return s == DatasetState::Insert || s == DatasetState::Edit;
}

bool FieldDataLink::canModify() const
{
    Field* f = field();
    if (!active() || !f || f->readOnly())
        return false;
    // Outside Insert and Edit, a change is allowed only when the source's autoEdit() lets the edit
    // start by itself.
    return editing() || source_->autoEdit();
}

bool FieldDataLink::edit()
{
    if (!canModify())
        return false;
    if (editing())
        return true;
    Dataset* ds = dataset();
    // The state is checked again after the call, because edit() may return without reaching Insert
    // or Edit; a throw makes guarded() give false.
    const bool started = WidgetErrors::guarded([ds] { ds->edit(); });
    return started && editing();
}

void FieldDataLink::write(const QVariant& value)
{
    Field* f = field();
    if (!f)
        return;
    // While setValue runs, writing_ makes onDataChanged skip load_ for this field, so the text
    // being typed stays; it is cleared on a throw too.
    writing_ = true;
    try {
        f->setValue(value);
    } catch (...) {
        writing_ = false;
        throw;
    }
    writing_ = false;
    // Only a write that succeeds clears modified_; a throw leaves the text pending.
    modified_ = false;
}

void FieldDataLink::updateRecord()
{
    if (!modified_ || !commit_ || !field())
        return;
    try {
        commit_();
    } catch (const DBEditError& refused) {
        // The control's refusal says in Turkish which field holds what; the
        // error handler then only beeps for it.
        Ui::warn(nullptr, refused.message());
        // The exception is rethrown so that the post that called through the direct connection
        // stops, and modified_ stays set.
        throw;
    }
    modified_ = false;
}

void FieldDataLink::reset()
{
    modified_ = false;
    if (load_)
        load_();
}

void FieldDataLink::onDataChanged(Field* changed)
{
    // A null field means the whole row changed; a non-null one is a single value.
    if (changed) {
        // A value of the current row: only ours matters, and not while we
        // are the ones writing it.
        if (writing_ || changed != field())
            return;
        modified_ = false;
        if (load_)
            load_();
        return;
    }
    // The whole row (scroll, open, close, post, cancel, refresh).
    modified_ = false;
    if (refresh_)
        refresh_();
    if (load_)
        load_();
}
