// Several workstations on one server, under load: 8 programs (processes) for
// 60 s, each with its own data module (live updates on), inserting, editing
// and deleting clients, orders and order files at random at about 5 writes a
// second, half of the edits on a small set of shared rows so that they
// collide. A ninth data module in the coordinating process only watches.
//
// Each workstation writes a journal line for every write that committed and
// for every refusal it was told of. At the end the coordinator checks, from
// the journals, the tables and the activity log:
//   - every committed insert, edit and delete is in the activity log exactly
//     once, and the log holds no write that no workstation committed;
//   - rows inserted and not deleted are in their tables, deleted ones are not;
//   - no edit was lost: every edit carries the notes it read and the notes it
//     wrote, and per row the edits form one unbroken chain from the first
//     value to the value stored (a write over a change it never saw breaks it);
//   - no workstation hung (each must end within the run time plus 60 s) or crashed.
// A worker whose connection is lost (the server restarted) connects again
// as the program does; a write cut off that way may have been committed,
// and one such write per interruption may stand in the log alone.
// It prints the writes, the refusals (collisions) by kind, the reconnections, and the longest
// and median time a client saved on one workstation took to show in the
// watching workstation's dataset without any action there.
//
// How to run (from the source folder, build folder build):
//
//   cmake --build build --target bench_workstations
//   bash scripts/fbtest-server.sh start $PWD/build/fbtest <port> testkey src/db/schema/voxa.sql
//   build/bench/bench_workstations [--workers 8] [--seconds 60] [--rate 5]
//   bash scripts/fbtest-server.sh stop $PWD/build/fbtest
//
// <port> is the build folder's test port (VOXA_TEST_FB_PORT in
// build/CMakeCache.txt); VOXA_TEST_FB_PORT, VOXA_TEST_FB_ROOT and
// VOXA_TEST_FB_PASSWORD in the environment override the compiled-in values.
// The database is a fresh copy of the server's template in build/bench-data.
// The exit code is 0 only when every check passed.

#include "common/Ui.h"
#include "db/DatasetName.h"
#include "db/LiveUpdates.h"
#include "db/TVOXA_DM.h"
#include "db/fb/DbServerError.h"
#include "db/dataset/Dataset.h"
#include "db/dataset/RowConflictError.h"
#include "db/fb/Connection.h"
#include "db/fb/DbError.h"
#include "db/fb/Statement.h"
#include "db/fb/Transaction.h"

#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

// A user that answers every question with No and is never asked anything else.
class SilentUser final : public UiBackend
{
public:
    Ui::Answer message(QWidget*, const QString&, const QString&, Ui::Icon, Ui::Buttons buttons) override
    {
        return Ui::offers(buttons, Ui::Answer::No) ? Ui::Answer::No : Ui::Answer::Ok;
    }
    int exec(QDialog&) override { return 0; }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    bool printDialog(QPrinter*, QWidget*) override { return false; }
    void beep() override {}
};

QStringList sysdba()
{
    return {QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + TestEnv::sysdbaPassword(),
            QStringLiteral("lc_ctype=WIN1254")};
}

QString arg(const QStringList& args, const char* name, const QString& fallback)
{
    const qsizetype at = args.indexOf(QLatin1String(name));
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : fallback;
}

qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

std::unique_ptr<TVOXA_DM> openWorkstation(const QString& database)
{
    auto dm = std::make_unique<TVOXA_DM>();
    dm->setLiveUpdates(true);
    dm->IBDBVOXA.attach(database, sysdba());
    dm->IB_TRVOXA.start();
    dm->IBDBUSERS.attach(database, sysdba());
    dm->IB_TRUSERS.start();
    dm->DoGenericEventAssignments();
    dm->OpenDatasets();
    return dm;
}

// ---------------------------------------------------------------- one workstation

// The three tables a workstation writes, with the dataset, key and notes column of each.
struct Target
{
    const char* table;
    DatasetName dataset;
    const char* key;
    const char* notes;
};
const Target kTargets[] = {
    {"TBL_CLIENTS", Datasets::IBDataSetClients, "CLIENT_ID", "CLI_NOTES"},
    {"TBL_ORDERS", Datasets::IBDataSetOrders, "ORDER_ID", "ORD_NOTES"},
    {"TBL_ORD_FILES", Datasets::IBDataSetOrdersFilesSlave, "ORD_FILES_ID", "ORD_FILE_NOTES"},
};

class Worker
{
public:
    Worker(int id, const QString& database, QTextStream& journal) : id_(id), journal_(journal)
    {
        dm_ = openWorkstation(database);
    }

    void run(int seconds, double rate)
    {
        QElapsedTimer clock;
        clock.start();
        const qint64 gap = qint64(1000.0 / rate);
        qint64 next = 0;
        while (clock.elapsed() < seconds * 1000LL) {
            // Between writes the workstation handles its events (live updates) as a program does.
            while (clock.elapsed() < next) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                QThread::msleep(5);
            }
            next += gap;
            step();
        }
        journal_.flush();
    }

private:
    Dataset& ds(const Target& t) { return dm_->dataset(t.dataset); }

    void write(const QString& line)
    {
        journal_ << line << '\n';
        journal_.flush();
    }

    // Moves to a random row of the dataset: a shared one (the first rows) half the time.
    bool pickRow(Dataset& d)
    {
        d.fetchAll();
        const int count = d.recordCount();
        if (count == 0)
            return false;
        auto* rnd = QRandomGenerator::global();
        const int row = rnd->bounded(2) == 0 ? rnd->bounded(std::min(count, 5)) : rnd->bounded(count);
        d.moveTo(row);
        return d.currentRow() >= 0;
    }

    void step()
    {
        auto* rnd = QRandomGenerator::global();
        const Target& t = kTargets[rnd->bounded(3)];
        const int what = rnd->bounded(10); // 0-3 insert, 4-8 edit, 9 delete
        Dataset& d = ds(t);
        try {
            // The order files are those of the current order: stand on some order first.
            if (QLatin1String(t.table) == QLatin1String("TBL_ORD_FILES") && !pickRow(ds(kTargets[1])))
                return;
            if (what <= 3)
                insert(t, d);
            else if (what <= 8)
                edit(t, d);
            else
                remove(t, d);
        } catch (const RowConflictError& e) {
            static const char* kinds[] = {"changed", "deleted", "locked"};
            write(QStringLiteral("refused %1 %2 %3").arg(QLatin1String(t.table), QLatin1String(kinds[int(e.kind())]),
                                                         e.key().toString()));
            d.cancel();
        } catch (const DbServerError& e) {
            if (DbServerError::meansConnectionLost(e.message()))
                reconnect(t, d);
            else
                refuse(t, d, e);
        } catch (const DbError& e) {
            refuse(t, d, e);
        }
    }

    // The server went away (restarted, cut this attachment): as the program
    // does, the workstation connects again in the same account once the
    // server answers; the write it was making is dropped (it was not committed).
    void reconnect(const Target& t, Dataset& d)
    {
        write(QStringLiteral("lost %1").arg(QLatin1String(t.table)));
        while (!dm_->Reconnect(sysdba()))
            QThread::msleep(500);
        write(QStringLiteral("reconnected"));
        if (d.isEditing())
            d.cancel();
    }

    // A parent deleted meanwhile, a row still referenced: told, nothing written.
    void refuse(const Target& t, Dataset& d, const DbError& e)
    {
        const QString first = e.message().section(QLatin1Char('\n'), 0, 0);
        write(QStringLiteral("error %1 %2").arg(QLatin1String(t.table), first.left(60).replace(QLatin1Char(' '), QLatin1Char('_'))));
        d.cancel();
    }

    void insert(const Target& t, Dataset& d)
    {
        const QString name = QStringLiteral("w%1-%2").arg(id_).arg(++serial_);
        d.append();
        const QString table = QLatin1String(t.table);
        if (table == QLatin1String("TBL_CLIENTS")) {
            for (const char* f : {"CLI_ADDR", "CLI_TAX_OFF", "CLI_TAX_ID", "CLI_PHONE_1"})
                d.setValue(QLatin1String(f), QStringLiteral("x"));
            d.setValue(QStringLiteral("CLI_SH_NM"), name);
        } else if (table == QLatin1String("TBL_ORDERS")) {
            Dataset& clients = ds(kTargets[0]);
            if (!pickRow(clients)) {
                d.cancel();
                return;
            }
            d.setValue(QStringLiteral("ORD_CLI_ID_FR"), clients.value(QStringLiteral("CLIENT_ID")));
            d.setValue(QStringLiteral("ORD_LANG_PAIR_ID_FR"), 1);
            d.setValue(QStringLiteral("ORD_PG_STD_ID_FR"), 1);
        } else {
            d.setValue(QStringLiteral("ORD_FILE_NAME"), name);
        }
        d.setValue(QLatin1String(t.notes), name);
        // The client's name carries the time of saving: the watcher measures how long it took to show.
        if (table == QLatin1String("TBL_CLIENTS"))
            d.setValue(QStringLiteral("CLI_NAME"), QString::number(nowMs()));
        d.post();
        write(QStringLiteral("insert %1 %2 %3").arg(table, d.value(QLatin1String(t.key)).toString(), name));
    }

    void edit(const Target& t, Dataset& d)
    {
        if (!pickRow(d))
            return;
        d.edit();
        const QString before = d.value(QLatin1String(t.notes)).toString();
        const QString after = QStringLiteral("w%1-%2").arg(id_).arg(++serial_);
        d.setValue(QLatin1String(t.notes), after);
        d.post();
        write(QStringLiteral("update %1 %2 %3 %4")
                  .arg(QLatin1String(t.table), d.value(QLatin1String(t.key)).toString(), before, after));
    }

    void remove(const Target& t, Dataset& d)
    {
        if (!pickRow(d))
            return;
        const QString key = d.value(QLatin1String(t.key)).toString();
        d.remove();
        write(QStringLiteral("delete %1 %2").arg(QLatin1String(t.table), key));
    }

    int id_;
    int serial_ = 0;
    QTextStream& journal_;
    std::unique_ptr<TVOXA_DM> dm_;
};

int runWorker(const QStringList& args)
{
    SilentUser user;
    Ui::install(&user);
    const int id = arg(args, "--worker", QStringLiteral("0")).toInt();
    QFile file(arg(args, "--journal", {}));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 3;
    QTextStream journal(&file);
    try {
        Worker w(id, arg(args, "--database", {}), journal);
        w.run(arg(args, "--seconds", QStringLiteral("60")).toInt(), arg(args, "--rate", QStringLiteral("5")).toDouble());
    } catch (const std::exception& e) {
        journal << "crashed " << QString::fromUtf8(e.what()).replace(QLatin1Char('\n'), QLatin1Char(' ')) << '\n';
        return 2;
    }
    journal << "done\n";
    return 0;
}

// ---------------------------------------------------------------- the coordinator

struct Counts
{
    int inserts = 0, updates = 0, deletes = 0;
};

QString makeDatabase()
{
    const QString folder = TestEnv::binDir() + QStringLiteral("/../bench-data");
    QDir().mkpath(folder);
    const QString path = QDir(folder).absoluteFilePath(QStringLiteral("LOAD.FDB"));
    QFile::remove(path);
    if (!QFile::copy(TestEnv::fbRoot() + QStringLiteral("/template.fdb"), path))
        throw std::runtime_error("cannot copy the server's template database (is the test server running?)");
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
                               QFile::ReadOther | QFile::WriteOther);
    return TestEnv::serverName() + QLatin1Char(':') + path;
}

// The shared rows every workstation starts from; their inserts are journalled like any other.
void seed(const QString& database, QTextStream& journal)
{
    Connection c;
    c.attach(database, sysdba());
    Transaction tr(c);
    tr.start();
    tr.executeImmediate(QStringLiteral("INSERT INTO TBL_LANGUAGE_PAIRS (LANGUAGE_PAIR_ID, LNG_PR_NAME) VALUES (1, 'TR-EN')"));
    tr.executeImmediate(QStringLiteral("INSERT INTO TBL_PG_STD (PG_STD_ID, PG_STD_NAME) VALUES (1, 'Standart')"));
    for (int i = 1; i <= 5; ++i) {
        const QString n = QStringLiteral("seed-%1").arg(i);
        tr.executeImmediate(QStringLiteral("INSERT INTO TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, "
                                           "CLI_TAX_ID, CLI_PHONE_1, CLI_NOTES) VALUES (%1, '%2', '0', 'a', 'b', 'c', 'd', '%2')")
                                .arg(1000000 + i)
                                .arg(n));
        journal << "insert TBL_CLIENTS " << 1000000 + i << ' ' << n << '\n';
        tr.executeImmediate(QStringLiteral("INSERT INTO TBL_ORDERS (ORDER_ID, ORD_CLI_ID_FR, ORD_PRICE, ORD_DATE, "
                                           "ORD_LANG_PAIR_ID_FR, ORD_PG_STD_ID_FR, ORD_NOTES) VALUES (%1, %2, 0, "
                                           "CURRENT_DATE, 1, 1, '%3')")
                                .arg(1000000 + i)
                                .arg(1000000 + i)
                                .arg(n));
        journal << "insert TBL_ORDERS " << 1000000 + i << ' ' << n << '\n';
        tr.executeImmediate(QStringLiteral("INSERT INTO TBL_ORD_FILES (ORD_FILES_ID, ORD_FILE_ORD_ID_FR, ORD_FILE_NOTES) "
                                           "VALUES (%1, %2, '%3')")
                                .arg(1000000 + i)
                                .arg(1000000 + i)
                                .arg(n));
        journal << "insert TBL_ORD_FILES " << 1000000 + i << ' ' << n << '\n';
    }
    tr.commit();
    journal.flush();
}

int runCoordinator(const QStringList& args)
{
    SilentUser user;
    Ui::install(&user);
    const int workers = arg(args, "--workers", QStringLiteral("8")).toInt();
    const int seconds = arg(args, "--seconds", QStringLiteral("60")).toInt();
    const QString rate = arg(args, "--rate", QStringLiteral("5"));
    const QString database = makeDatabase();
    const QString folder = QFileInfo(database.section(QLatin1Char(':'), 1)).absolutePath();

    QFile seedFile(folder + QStringLiteral("/journal-seed.txt"));
    seedFile.open(QIODevice::WriteOnly | QIODevice::Truncate);
    {
        QTextStream s(&seedFile);
        seed(database, s);
    }
    seedFile.close();

    // The watching workstation: a client saved elsewhere must show here without any action.
    std::unique_ptr<TVOXA_DM> watcher = openWorkstation(database);
    Dataset& clients = watcher->dataset(Datasets::IBDataSetClients);
    std::vector<qint64> delays;
    QSet<QString> seen;
    QObject::connect(&watcher->liveUpdater(), &LiveUpdates::refreshed, [&] {
        const qint64 now = nowMs();
        clients.fetchAll();
        const int name = clients.fieldByName(QStringLiteral("CLI_NAME"))->index();
        const int shortName = clients.fieldByName(QStringLiteral("CLI_SH_NM"))->index();
        for (int r = 0; r < clients.recordCount(); ++r) {
            const QString key = clients.rowValue(r, shortName).toString();
            if (!key.startsWith(QLatin1Char('w')) || seen.contains(key))
                continue;
            seen.insert(key);
            delays.push_back(now - clients.rowValue(r, name).toString().toLongLong());
        }
    });
    QThread::msleep(300);
    QCoreApplication::processEvents();

    std::vector<std::unique_ptr<QProcess>> processes;
    for (int i = 1; i <= workers; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--worker"), QString::number(i), QStringLiteral("--database"), database,
                  QStringLiteral("--seconds"), QString::number(seconds), QStringLiteral("--rate"), rate,
                  QStringLiteral("--journal"), folder + QStringLiteral("/journal-%1.txt").arg(i)});
        processes.push_back(std::move(p));
    }
    QElapsedTimer clock;
    clock.start();
    const qint64 limit = (seconds + 60) * 1000LL;
    int hung = 0, crashed = 0;
    for (auto& p : processes) {
        while (p->state() != QProcess::NotRunning && clock.elapsed() < limit) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            p->waitForFinished(50);
        }
        if (p->state() != QProcess::NotRunning) {
            ++hung;
            p->kill();
            p->waitForFinished(5000);
        } else if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0) {
            ++crashed;
        }
    }
    // The last saves reach the watcher.
    QElapsedTimer tail;
    tail.start();
    while (tail.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }

    // --- the journals
    using Key = QString; // "TABLE id"
    std::map<Key, Counts> journalled;
    std::map<Key, std::vector<std::pair<QString, QString>>> edits; // before, after
    std::map<Key, QString> firstNotes;
    std::map<QString, int> refused;
    int writes = 0, errors = 0, reconnects = 0;
    // Writes cut off by a lost connection, per table: each may or may not
    // have been committed before the server went away.
    std::map<QString, int> interrupted;
    QStringList journals{seedFile.fileName()};
    for (int i = 1; i <= workers; ++i)
        journals << folder + QStringLiteral("/journal-%1.txt").arg(i);
    for (const QString& name : journals) {
        QFile f(name);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QTextStream in(&f);
        while (!in.atEnd()) {
            const QStringList w = in.readLine().split(QLatin1Char(' '));
            if (w.size() >= 4 && w[0] == QLatin1String("insert")) {
                const Key k = w[1] + QLatin1Char(' ') + w[2];
                ++journalled[k].inserts;
                firstNotes[k] = w[3];
                ++writes;
            } else if (w.size() >= 5 && w[0] == QLatin1String("update")) {
                const Key k = w[1] + QLatin1Char(' ') + w[2];
                ++journalled[k].updates;
                edits[k].push_back({w[3], w[4]});
                ++writes;
            } else if (w.size() >= 3 && w[0] == QLatin1String("delete")) {
                ++journalled[w[1] + QLatin1Char(' ') + w[2]].deletes;
                ++writes;
            } else if (w.size() >= 3 && w[0] == QLatin1String("refused")) {
                ++refused[w[2]];
            } else if (w[0] == QLatin1String("error")) {
                ++errors;
            } else if (w[0] == QLatin1String("reconnected")) {
                ++reconnects;
            } else if (w.size() >= 2 && w[0] == QLatin1String("lost")) {
                ++interrupted[w[1]];
            }
        }
    }

    // --- the activity log and the tables
    Connection c;
    c.attach(database, sysdba());
    Transaction tr(c);
    tr.start();
    std::map<Key, Counts> logged;
    {
        Statement st(tr, QStringLiteral("SELECT TRIM(LOG_TABLE), LOG_TABLE_ID_FR, LOG_OP_TYPE, COUNT(*) FROM TBL_LOGS "
                                        "WHERE LOG_TABLE IN ('TBL_CLIENTS', 'TBL_ORDERS', 'TBL_ORD_FILES') GROUP BY 1, 2, 3"));
        st.execute();
        while (st.next()) {
            Counts& k = logged[st.value(0).toString() + QLatin1Char(' ') + QString::number(st.value(1).toInt64())];
            const int n = int(st.value(3).toInt64());
            switch (st.value(2).toInt64()) {
            case 1: k.inserts += n; break;
            case 2: k.updates += n; break;
            default: k.deletes += n; break;
            }
        }
    }
    int mismatched = 0;
    QSet<Key> keys;
    for (const auto& [k, v] : journalled)
        keys.insert(k);
    for (const auto& [k, v] : logged)
        keys.insert(k);
    for (const Key& k : keys) {
        const Counts j = journalled.count(k) ? journalled[k] : Counts{};
        const Counts l = logged.count(k) ? logged[k] : Counts{};
        const int extra = (l.inserts - j.inserts) + (l.updates - j.updates) + (l.deletes - j.deletes);
        const QString table = k.section(QLatin1Char(' '), 0, 0);
        if (extra == 1 && l.inserts >= j.inserts && l.updates >= j.updates && l.deletes >= j.deletes &&
            interrupted[table] > 0) {
            --interrupted[table]; // committed just before the connection went: the worker could not tell
            continue;
        }
        if (j.inserts != l.inserts || j.updates != l.updates || j.deletes != l.deletes) {
            if (++mismatched <= 10)
                std::printf("log mismatch %s: journal %d/%d/%d, log %d/%d/%d\n", qPrintable(k), j.inserts, j.updates,
                            j.deletes, l.inserts, l.updates, l.deletes);
        }
    }

    // Rows present or gone as the journals say, and every edit chain unbroken.
    int wrongRows = 0, lostEdits = 0;
    for (const auto& [k, j] : journalled) {
        const QString table = k.section(QLatin1Char(' '), 0, 0);
        const QString id = k.section(QLatin1Char(' '), 1, 1);
        const Target* t = std::find_if(std::begin(kTargets), std::end(kTargets),
                                       [&](const Target& x) { return table == QLatin1String(x.table); });
        Statement st(tr, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4").arg(QLatin1String(t->notes), table, QLatin1String(t->key), id));
        st.execute();
        const bool present = st.next();
        const QString stored = present ? st.value(0).toString() : QString();
        st.close();
        if (present != (j.deletes == 0)) {
            if (++wrongRows <= 10)
                std::printf("row %s: present %d, deletes journalled %d\n", qPrintable(k), int(present), j.deletes);
            continue;
        }
        if (!present)
            continue;
        QHash<QString, QString> next;
        for (const auto& [before, after] : edits[k])
            next.insert(before, after);
        QString at = firstNotes[k];
        int steps = 0;
        while (next.contains(at) && steps <= int(edits[k].size())) {
            at = next.value(at);
            ++steps;
        }
        if (steps != int(edits[k].size()) || at != stored) {
            if (++lostEdits <= 10)
                std::printf("edit chain of %s broken: %d of %zu edits follow each other, stored '%s', chain ends at '%s'\n",
                            qPrintable(k), steps, edits[k].size(), qPrintable(stored), qPrintable(at));
        }
    }
    tr.commit();

    std::sort(delays.begin(), delays.end());
    int conflicts = 0;
    for (const auto& [kind, n] : refused)
        conflicts += n;
    std::printf("\nworkstations %d x %d s at %s writes/s\n", workers, seconds, qPrintable(rate));
    std::printf("committed writes      %d (%.1f/s in all)\n", writes, double(writes) / seconds);
    std::printf("refused (collisions)  %d:", conflicts);
    for (const auto& [kind, n] : refused)
        std::printf(" %s %d", qPrintable(kind), n);
    std::printf("\nother refusals        %d (parent deleted, row still referenced)\n", errors);
    std::printf("reconnections         %d (a lost connection made again)\n", reconnects);
    std::printf("hung / crashed        %d / %d\n", hung, crashed);
    std::printf("log mismatches        %d\nwrong rows            %d\nbroken edit chains    %d\n", mismatched, wrongRows,
                lostEdits);
    if (!delays.empty())
        std::printf("client shown on the watcher after: median %lld ms, longest %lld ms (%zu clients)\n",
                    static_cast<long long>(delays[delays.size() / 2]), static_cast<long long>(delays.back()),
                    delays.size());
    const bool ok = hung == 0 && crashed == 0 && mismatched == 0 && wrongRows == 0 && lostEdits == 0;
    std::printf("%s\n", ok ? "PASSED" : "FAILED");
    watcher.reset();
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        return args.contains(QLatin1String("--worker")) ? runWorker(args) : runCoordinator(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}
