#include "db/LiveUpdates.h"

#include "db/TableEvents.h"
#include "db/dataset/DataSource.h"
#include "db/dataset/Dataset.h"
#include "db/fb/Connection.h"

#include <exception>

LiveUpdates::LiveUpdates(QObject* parent)
    : QObject(parent)
{
    timer_.setSingleShot(true);
    timer_.setInterval(coalesceMs);
    connect(&timer_, &QTimer::timeout, this, &LiveUpdates::refreshPending);
    for (const QString& table : TableEvents::tables())
        tableOfEvent_.insert(TableEvents::eventName(table), table);
    connect(&listener_, &EventListener::posted, this, [this](const QString& name, int) {
        const auto it = tableOfEvent_.constFind(name);
        if (it != tableOfEvent_.cend())
            tableChanged(*it);
    });
    // Whatever was saved while the announcements were not heard is read now.
    connect(&listener_, &EventListener::restored, this, &LiveUpdates::everythingChanged);
}

LiveUpdates::~LiveUpdates() = default;

void LiveUpdates::watch(const QList<Dataset*>& datasets)
{
    for (Dataset* d : datasets) {
        if (!d || d->table().isEmpty())
            continue;
        datasets_ << d;
        connect(d, &Dataset::stateChanged, this, [this, d](DatasetState state) {
            if (state == DatasetState::Browse && afterEditing_.contains(d)) {
                // After the post or cancel has run to its end (commit, record events).
                const QList<QPointer<Dataset>> waiting = afterEditing_.take(d);
                QTimer::singleShot(0, this, [this, waiting] {
                    for (const QPointer<Dataset>& p : waiting)
                        if (p)
                            refreshAfterEditing(p);
                });
            } else if (state == DatasetState::Inactive) {
                afterEditing_.remove(d);
            }
        });
    }
}

Dataset* LiveUpdates::editingAtOrBelow(Dataset* d) const
{
    for (const QPointer<Dataset>& p : datasets_) {
        Dataset* e = p;
        if (!e || !e->isEditing())
            continue;
        for (Dataset* up = e; up; up = up->masterSource() ? up->masterSource()->dataset() : nullptr)
            if (up == d)
                return e;
    }
    return nullptr;
}

bool LiveUpdates::start(const Connection& like)
{
    QStringList names;
    for (const QString& table : TableEvents::tables())
        names << TableEvents::eventName(table);
    try {
        listener_.listen(like.databaseName(), like.params(), names);
        return true;
    } catch (const std::exception&) {
        return false; // the program works on without hearing other workstations
    }
}

void LiveUpdates::stop()
{
    listener_.stop();
    timer_.stop();
    pending_.clear();
}

void LiveUpdates::tableChanged(const QString& table)
{
    pending_.insert(table);
    schedule();
}

void LiveUpdates::everythingChanged()
{
    for (const QString& table : TableEvents::tables())
        pending_.insert(table);
    schedule();
}

void LiveUpdates::schedule()
{
    // The first announcement starts the wait; later ones join the same round.
    if (!timer_.isActive())
        timer_.start();
}

void LiveUpdates::hold()
{
    ++holds_;
}

void LiveUpdates::release()
{
    if (holds_ > 0 && --holds_ == 0 && !pending_.isEmpty())
        schedule();
}

void LiveUpdates::refreshPending()
{
    if (held())
        return; // kept in pending_ for the release
    const QSet<QString> tables = std::exchange(pending_, {});
    QStringList done;
    for (const QPointer<Dataset>& p : std::as_const(datasets_)) {
        Dataset* d = p;
        if (!d || !d->active() || !tables.contains(d->table()))
            continue;
        if (Dataset* editing = editingAtOrBelow(d)) {
            QList<QPointer<Dataset>>& waiting = afterEditing_[editing];
            if (!waiting.contains(d))
                waiting << d;
            continue;
        }
        try {
            d->requery();
        } catch (const std::exception&) {
            // The rows stay as they were; the next announcement tries again.
        }
    }
    for (const QString& t : tables)
        done << t;
    done.sort();
    emit refreshed(done);
}

void LiveUpdates::refreshAfterEditing(Dataset* d)
{
    if (!d->active())
        return;
    if (Dataset* editing = editingAtOrBelow(d)) {
        afterEditing_[editing] << d; // another edit began meanwhile
        return;
    }
    try {
        d->requery();
    } catch (const std::exception&) {
    }
    emit refreshed({d->table()});
}
