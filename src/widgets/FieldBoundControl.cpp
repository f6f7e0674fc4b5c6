#include "widgets/FieldBoundControl.h"

#include "db/dataset/Field.h"
#include "db/fb/DbError.h"
#include "widgets/WidgetErrors.h"

#include <QApplication>
#include <QWidget>
#include <QFocusEvent>
#include <QScopedValueRollback>

FieldBoundControl::FieldBoundControl()
    : link_(std::make_unique<FieldDataLink>())
{
    // The link calls back only once the control is bound, which is after
    // the control is built; the link goes before the control's widget does.
    link_->setLoad([this] { load(); });
    link_->setCommit([this] { commit(); });
    link_->setRefresh([this] { refreshState(); });
}

FieldBoundControl::~FieldBoundControl() = default;

void FieldBoundControl::bind(DataSource* source, const QString& fieldName)
{
    link_->setFieldName(fieldName);
    link_->setDataSource(source);
}

void FieldBoundControl::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    refreshState();
}

Field* FieldBoundControl::shownField() const
{
    Field* f = link_->field();
    return f && link_->active() ? f : nullptr;
}

bool FieldBoundControl::beginChange()
{
    return !readOnly_ && link_->edit();
}

void FieldBoundControl::commit()
{
    if (!link_->field())
        return;
    link_->write(controlValue());
}

bool FieldBoundControl::takeTypedChange()
{
    if (!link_->editing() && !link_->edit()) {
        // A change that could not start an edit (a paste from the context
        // menu into an inactive source) is taken back.
        load();
        return false;
    }
    link_->setModified(true);
    try {
        commit();
    } catch (const DbError&) {
        link_->setModified(true);
    }
    return true;
}

bool FieldBoundControl::storeChoice(const std::function<void()>& after)
{
    link_->setModified(true);
    const bool stored = WidgetErrors::guarded([this, &after] {
        link_->updateRecord();
        if (after)
            after();
    });
    if (!stored)
        link_->reset();
    return stored;
}

void FieldBoundControl::showFromCode(const std::function<void()>& show)
{
    const QScopedValueRollback guard(showing_, true);
    show();
}

bool FieldBoundControl::leaves(const QFocusEvent* event)
{
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return false;
    // A step back or a cancel needs no field to be right: the value waits
    // (a half-typed date says nothing and the click is not lost).
    const QWidget* to = QApplication::focusWidget();
    return !(to && to->property(kNeedsNoCheck).toBool());
}
