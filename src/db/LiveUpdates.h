#pragma once

#include "db/fb/EventListener.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>

class Connection;
class Dataset;

// Keeps the datasets over the office tables in step with what other
// workstations save. The database announces every committed write of a table
// (TableEvents); when announcements arrive, the datasets over those tables
// that stand in Browse read their rows again, keeping their current row by
// key (Dataset::requery). A dataset the user is editing is left alone and read
// again once its post or cancel is done. Announcements that come close
// together are taken as one: at most one round of reading per coalesceMs,
// whatever the number of writes (a bulk import elsewhere makes a few rounds,
// not thousands). A round that fails (the connection is gone) leaves the rows
// as they were.
class LiveUpdates : public QObject
{
    Q_OBJECT
public:
    static constexpr int coalesceMs = 250;

    explicit LiveUpdates(QObject* parent = nullptr);
    ~LiveUpdates() override;

    // The datasets to keep fresh; those without a table are left out.
    void watch(const QList<Dataset*>& datasets);
    // Hears the announcements of every table on an attachment of its own made
    // with the connection's database name and parameters. False (nothing
    // heard) when that attachment cannot be made.
    bool start(const Connection& like);
    void stop();
    EventListener& listener() { return listener_; }

    // A table was written elsewhere (the announcement, or a test standing in for it).
    void tableChanged(const QString& table);

    // While held (a report walking the rows, say), announcements are kept and
    // no dataset is read again; the last release reads what was announced.
    // Holds nest.
    void hold();
    void release();
    bool held() const { return holds_ > 0; }

signals:
    // A round of reading ran for these tables.
    void refreshed(const QStringList& tables);

private:
    void everythingChanged();
    void schedule();
    void refreshPending();
    void refreshAfterEditing(Dataset* dataset);
    // The dataset itself, or a detail below it, that is being edited (reading
    // the master again would post or drop the detail's pending row); null when none.
    Dataset* editingAtOrBelow(Dataset* dataset) const;

    QList<QPointer<Dataset>> datasets_;
    QSet<QString> pending_;
    // Datasets being edited, and those read again once it is posted or cancelled.
    QHash<Dataset*, QList<QPointer<Dataset>>> afterEditing_;
    QHash<QString, QString> tableOfEvent_;
    QTimer timer_;
    EventListener listener_;
    int holds_ = 0;
};
