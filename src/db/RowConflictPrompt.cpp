#include "db/RowConflictPrompt.h"

#include "common/ConstantsUnt.h"
#include "common/Ui.h"
#include "db/dataset/Dataset.h"
#include "db/dataset/RowConflictError.h"

#include <exception>

namespace {

// "Müşteri No: 12": the key's label and the row's key.
QString recordName(const RowConflictError& error)
{
    const Dataset* d = error.dataset();
    const Field* key = d && !d->keyField().isEmpty() ? d->findField(d->keyField()) : nullptr;
    const QString value = error.key().toString();
    if (!key)
        return value;
    return key->label() + QStringLiteral(": ") + value;
}

// Shows the row as the database holds it now (a row that is gone leaves the list).
void showCurrentRow(Dataset& d)
{
    try {
        d.refresh();
    } catch (const std::exception&) {
        // The form keeps what it shows.
    }
}

} // namespace

namespace RowConflictPrompt {

void resolve(const RowConflictError& error, QWidget* owner)
{
    const QString record = recordName(error);
    Dataset* d = error.dataset();
    using Kind = RowConflictError::Kind;

    if (!d || !d->active() || d->state() == DatasetState::Insert) {
        // A new row has nothing to read again: the message, and the row stays as typed.
        Ui::message(owner, K::Caption, K::RowBusy, Ui::Icon::Warning);
        return;
    }
    if (d->state() == DatasetState::Browse) {
        // A delete was refused.
        Ui::message(owner, K::Caption,
                    (error.kind() == Kind::Deleted ? K::RowDeletedBeforeDelete : K::RowChangedBeforeDelete)
                        .arg(record),
                    Ui::Icon::Warning);
        showCurrentRow(*d);
        return;
    }
    if (error.kind() == Kind::Deleted) {
        Ui::message(owner, K::Caption, K::RowDeletedByOther.arg(record), Ui::Icon::Warning);
        return;
    }
    const QString& text = error.kind() == Kind::Locked ? K::RowLockedByOther : K::RowChangedByOther;
    if (Ui::message(owner, K::Caption, text.arg(record), Ui::Icon::Warning, Ui::Buttons::YesNo) == Answer::Yes) {
        bool reloaded = false;
        try {
            reloaded = d->reloadKeepingChanges();
        } catch (const std::exception&) {
            // The form keeps the typed values as they were.
            return;
        }
        if (!reloaded)
            Ui::message(owner, K::Caption, K::RowDeletedByOther.arg(record), Ui::Icon::Warning);
        return;
    }
    d->cancel();
    showCurrentRow(*d);
}

} // namespace RowConflictPrompt
