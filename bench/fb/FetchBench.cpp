// Fetching 100,000 orders: the database layer's typed rows against a bare
// loop over the Firebird OO API that fetches the same rows without converting
// them.
//
// It needs a running server. Start the private test server, then run:
//
//   bash scripts/fbtest-server.sh start $PWD/build-x/fbtest 3057 testkey src/db/schema/voxa.sql
//   VOXA_TEST_FB_PORT=3057 VOXA_TEST_FB_PASSWORD=testkey VOXA_SOURCE_DIR=$PWD build-x/bench/bench_fb
//   bash scripts/fbtest-server.sh stop $PWD/build-x/fbtest
//
// (without the variables it assumes exactly these values next to the program).
// The first run creates build-x/bench-data/ORDERS100K.FDB from the creation
// script and fills it once, in one transaction through one prepared insert;
// later runs reuse it.

#include "db/fb/Client.h"
#include "db/fb/Connection.h"
#include "db/fb/Statement.h"
#include "db/fb/Transaction.h"

#include "support/TestEnv.h"

#include <firebird/Interface.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstring>
#include <memory>
#include <random>
#include <stdexcept>

namespace {

// This is both the number of orders the fill inserts and the row count each fetch benchmark checks
// for.
constexpr int kOrders = 100000;

// The column positions matter: BM_FetchRowByRow reads column 0 (ORDER_ID) and column 12
// (ORD_NOTES), and BM_FetchBareOoApi copies column 0 as an 8-byte integer.
const char* const kSelect =
    "SELECT ORDER_ID, ORD_CLI_ID_FR, ORD_CONTR_ID_FR, ORD_CLI_CONT_ID_FR, ORD_PRICE, ORD_DATE, ORD_START_DATE, "
    "ORD_END_DATE, ORD_LANG_PAIR_ID_FR, ORD_PG_STD_ID_FR, ORD_TOT_NUM_OF_PG, ORD_TOTAL_PRICE, ORD_NOTES "
    "FROM TBL_ORDERS";

QString env(const char* name, const QString& fallback)
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? fallback : v;
}

// The path comes from /proc/self/exe, so the data folder depends on where the program lies, not on
// the current directory.
QString buildDir()
{
    // The program lies in <build>/bench.
    const QFileInfo self(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    return QDir(self.absolutePath() + QStringLiteral("/..")).absolutePath();
}

QString password() { return env("VOXA_TEST_FB_PASSWORD", QStringLiteral("testkey")); }

QString databaseName()
{
    const QString port = env("VOXA_TEST_FB_PORT", QStringLiteral("3057"));
    // The file path is the local build folder's. This works because the server runs on localhost
    // and opens that same path.
    return QStringLiteral("localhost/%1:%2/bench-data/ORDERS100K.FDB").arg(port, buildDir());
}

QStringList sysdbaParams()
{
    return {QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + password(),
            QStringLiteral("lc_ctype=WIN1254")};
}

// Order notes as an office writes them: a few Turkish phrases, sometimes none.
QString noteFor(std::mt19937& rng)
{
    static const QStringList phrases = {
        QStringLiteral("Noter onaylı tercüme istendi"), QStringLiteral("Tapu senedi çevirisi"),
        QStringLiteral("Diploma ve transkript"), QStringLiteral("Şirket ana sözleşmesi"),
        QStringLiteral("Acil teslim, müşteri yarın öğlen gelecek"), QStringLiteral("Evraklar e-posta ile gönderildi"),
        QStringLiteral("Yeminli tercüman imzası gerekli"), QStringLiteral("Öğrenci belgesi ve pasaport"),
        QStringLiteral("Ticaret sicil gazetesi"), QStringLiteral("Vekâletname, apostil şerhi var"),
        QStringLiteral("İhale dosyası, teknik şartname"), QStringLiteral("Sağlık raporu"),
        QStringLiteral("Nüfus kayıt örneği"), QStringLiteral("Evlilik cüzdanı"),
        QStringLiteral("Fatura İstanbul şubesine kesilecek"), QStringLiteral("Çağrı Bey'e teslim edilecek"),
    };
    // A note holds 0 to 6 phrases, drawn with repeats and joined by ", ". Zero phrases give an
    // empty string, which fillOnce stores as NULL. The draws use the caller's generator, so they
    // are part of its seeded sequence.
    std::uniform_int_distribution<int> count(0, 6), pick(0, int(phrases.size()) - 1);
    const int n = count(rng);
    QStringList parts;
    for (int i = 0; i < n; ++i)
        parts.append(phrases.at(pick(rng)));
    return parts.join(QStringLiteral(", "));
}

void fillOnce()
{
    const QString file = buildDir() + QStringLiteral("/bench-data/ORDERS100K.FDB");
    // The file's existence is the only test: when it exists, nothing is created or inserted.
    if (QFileInfo::exists(file))
        return;
    QDir().mkpath(QFileInfo(file).path());
    const QString source = env("VOXA_SOURCE_DIR", buildDir() + QStringLiteral("/.."));
    QProcess create;
    create.setProcessChannelMode(QProcess::ForwardedChannels);
    create.start(QStringLiteral("bash"), {source + QStringLiteral("/scripts/create-db.sh"), databaseName(), password(),
                                          source + QStringLiteral("/src/db/schema/voxa.sql")});
    // The creation script gets 600,000 ms (ten minutes). A timeout or a nonzero exit throws, and
    // session() turns that into a skipped benchmark.
    if (!create.waitForFinished(600000) || create.exitCode() != 0)
        throw std::runtime_error("cannot create the benchmark database");

    Connection db;
    db.attach(databaseName(), sysdbaParams());
    Transaction tr(db);
    tr.start();
    Statement client(tr, QStringLiteral(
        "INSERT INTO TBL_CLIENTS (CLIENT_ID, CLI_SH_NM, CLI_NAME, CLI_ADDR, CLI_TAX_OFF, CLI_TAX_ID, CLI_PHONE_1) "
        "VALUES (:ID, :SH, :NM, 'Atatürk Cad. No: 12 Çankaya/Ankara', 'Çankaya', :TAX, '0312 555 12 34')"));
    // Customers 1 to 50 match the clientOf range, so every order's ORD_CLI_ID_FR exists.
    for (int i = 1; i <= 50; ++i) {
        client.setParam(QStringLiteral("ID"), i);
        client.setParam(QStringLiteral("SH"), QStringLiteral("Müşteri %1").arg(i));
        client.setParam(QStringLiteral("NM"), QStringLiteral("Güneş Dış Ticaret Ltd. Şti. %1").arg(i));
        client.setParam(QStringLiteral("TAX"), QStringLiteral("%1").arg(1000000000 + i));
        client.execute();
    }
    // Language pairs 1 and 2 match 1 + i % 2 below; page standard 1 matches the literal 1 in the
    // insert.
    tr.executeImmediate(QStringLiteral("INSERT INTO TBL_LANGUAGE_PAIRS VALUES (1, 'Türkçe-İngilizce', NULL)"));
    tr.executeImmediate(QStringLiteral("INSERT INTO TBL_LANGUAGE_PAIRS VALUES (2, 'Almanca-Türkçe', NULL)"));
    tr.executeImmediate(QStringLiteral("INSERT INTO TBL_PG_STD VALUES (1, '1000 karakter', NULL)"));

    Statement order(tr, QStringLiteral(
        "INSERT INTO TBL_ORDERS (ORDER_ID, ORD_CLI_ID_FR, ORD_PRICE, ORD_DATE, ORD_START_DATE, ORD_END_DATE, "
        "ORD_LANG_PAIR_ID_FR, ORD_PG_STD_ID_FR, ORD_TOT_NUM_OF_PG, ORD_TOTAL_PRICE, ORD_NOTES) "
        "VALUES (:ID, :CLI, :PRICE, :DT, :START, :END, :LP, 1, :PAGES, :TOTAL, :NOTES)"));
    // The fixed seed makes a rebuilt database hold the same rows when the same standard library is
    // used.
    std::mt19937 rng(1254);
    std::uniform_int_distribution<int> day(0, 6 * 365), clientOf(1, 50), pagesOf(1, 400), priceOf(100, 900);
    for (int i = 1; i <= kOrders; ++i) {
        // Dates fall within about six years from 2015-01-01. Prices run from 10.0 to 90.0 in
        // tenths and pages from 0.25 to 100 in quarters; for example, draws of 250 and 6 give a
        // price of 25.0, 1.5 pages and a total of 37.5.
        const QDate date = QDate(2015, 1, 1).addDays(day(rng));
        const double price = priceOf(rng) / 10.0;
        const double pages = pagesOf(rng) / 4.0;
        const QString note = noteFor(rng);
        order.setParam(QStringLiteral("ID"), i);
        order.setParam(QStringLiteral("CLI"), clientOf(rng));
        order.setParam(QStringLiteral("PRICE"), price);
        order.setParam(QStringLiteral("DT"), date);
        // START is NULL when i is a multiple of 3, and END is NULL when i is even; order 6 has
        // neither.
        order.setParam(QStringLiteral("START"), i % 3 ? Value(date.addDays(1)) : Value());
        order.setParam(QStringLiteral("END"), i % 2 ? Value(date.addDays(7)) : Value());
        order.setParam(QStringLiteral("LP"), 1 + i % 2);
        order.setParam(QStringLiteral("PAGES"), pages);
        order.setParam(QStringLiteral("TOTAL"), price * pages);
        order.setParam(QStringLiteral("NOTES"), note.isEmpty() ? Value() : Value(note));
        order.execute();
    }
    tr.commit();
}

// One attachment and transaction shared by every benchmark of the run.
struct Session
{
    Session()
    {
        // The database must exist before the attach, so the fill comes first.
        fillOnce();
        db.attach(databaseName(), sysdbaParams());
        tr.start();
    }
    Connection db;
    // db is declared before tr, so it is built first; the transaction needs the connection at
    // construction.
    Transaction tr{db};
};

// The shared session, or null (with the reason) when the server cannot be used.
Session* session(benchmark::State& state)
{
    // Both are static: a session that was made is reused, and a first failure is remembered, so
    // later benchmarks skip with the same message without trying again.
    static std::unique_ptr<Session> s;
    static std::string error;
    if (!s && error.empty()) {
        try {
            s = std::make_unique<Session>();
        } catch (const std::exception& e) {
            error = std::string(e.what()) + " (is the private server running? see the head of FetchBench.cpp)";
        }
    }
    if (!s)
        state.SkipWithError(error.c_str());
    return s.get();
}

size_t heapInUse()
{
    // glibc's uordblks counts bytes in use in the arenas and hblkhd bytes in mmapped blocks, so
    // their sum is the heap in use.
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// The rows' raw size: each non-NULL value's bytes as the server sends them
// (8 for BIGINT and DOUBLE PRECISION, 4 for DATE, the CP1254 bytes of a text).
double rawBytes(const std::vector<Row>& rows)
{
    // NULLs and any other type add nothing to the total.
    double total = 0;
    for (const Row& r : rows)
        for (const Value& v : r)
            switch (v.type()) {
            case Value::Type::Int:
            case Value::Type::Double: total += 8; break;
            case Value::Type::Date: total += 4; break;
            case Value::Type::Text: total += double(v.asText().size()); break;
            default: break;
            }
    return total;
}

void BM_FetchTypedRows(benchmark::State& state)
{
    Session* session_ = session(state);
    if (!session_)
        return;
    Session& s = *session_;
    Statement st(s.tr, QString::fromLatin1(kSelect));
    double heapPerRun = 0, raw = 0;
    size_t rows = 0;
    for (auto _ : state) {
        // The reading is taken before execute, so statement buffers count too. Only the last
        // iteration's figures survive the loop.
        const size_t before = heapInUse();
        st.execute();
        std::vector<Row> all = st.fetchAll();
        heapPerRun = double(heapInUse() - before);
        rows = all.size();
        // Timing pauses while the raw size is summed and the rows are freed, so only execute and
        // fetchAll are timed.
        state.PauseTiming();
        raw = rawBytes(all);
        all = {};
        state.ResumeTiming();
    }
    // Only the last iteration's row count is checked.
    if (rows != size_t(kOrders))
        state.SkipWithError("unexpected row count");
    state.counters["rows"] = double(rows);
    state.counters["heap_MB"] = heapPerRun / 1e6;
    state.counters["raw_MB"] = raw / 1e6;
    // This is the heap used per raw byte; for example, 50 MB of heap for 10 MB of raw values gives
    // 5.
    state.counters["heap_per_raw"] = heapPerRun / raw;
}

void BM_FetchRowByRow(benchmark::State& state)
{
    Session* session_ = session(state);
    if (!session_)
        return;
    Session& s = *session_;
    Statement st(s.tr, QString::fromLatin1(kSelect));
    for (auto _ : state) {
        st.execute();
        // One Row is reused for every record. Summing the id and the note's length keeps both
        // conversions from being optimised away.
        Row row;
        qint64 sum = 0;
        while (st.next()) {
            st.readRow(row);
            sum += row[0].asInt64() + row[12].toString().size();
        }
        benchmark::DoNotOptimize(sum);
    }
}

void BM_FetchBareOoApi(benchmark::State& state)
{
    Session* session_ = session(state);
    if (!session_)
        return;
    Session& s = *session_;
    Firebird::IMaster* master = Client::instance().master();
    Firebird::IStatus* status = master->getStatus();
    // The wrapper turns each failing call into a Firebird::FbException, which the catch below
    // formats into the skip message.
    Firebird::ThrowStatusWrapper st(status);
    try {
        // The 3 is the SQL dialect. Metadata is prefetched at prepare, so getOutputMetadata needs
        // no extra round trip.
        Firebird::IStatement* stmt = s.db.handle()->prepare(&st, s.tr.handle(), 0, kSelect, 3,
                                                            Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        Firebird::IMessageMetadata* meta = stmt->getOutputMetadata(&st);
        const unsigned length = meta->getMessageLength(&st);
        const unsigned idOffset = meta->getOffset(&st, 0);
        // fetchNext writes each row's whole message into this buffer. Only the id is read, at its
        // offset, so nothing else is converted.
        std::unique_ptr<unsigned char[]> buffer(new unsigned char[length]);
        for (auto _ : state) {
            Firebird::IResultSet* rs = stmt->openCursor(&st, s.tr.handle(), nullptr, nullptr, meta, 0);
            qint64 sum = 0;
            int rows = 0;
            // The loop ends as soon as fetchNext returns anything other than RESULT_OK, such as
            // RESULT_NO_DATA after the last row.
            while (rs->fetchNext(&st, buffer.get()) == Firebird::IStatus::RESULT_OK) {
                qint64 id;
                std::memcpy(&id, buffer.get() + idOffset, sizeof id);
                sum += id;
                ++rows;
            }
            // Each iteration opens a new cursor on the prepared statement and closes it here.
            rs->close(&st);
            benchmark::DoNotOptimize(sum);
            if (rows != kOrders)
                state.SkipWithError("unexpected row count");
        }
        state.counters["message_bytes_per_row"] = double(length);
        meta->release();
        stmt->free(&st);
    } catch (const Firebird::FbException& e) {
        char text[1024];
        Client::instance().util()->formatStatus(text, sizeof text, e.getStatus());
        state.SkipWithError(text);
    }
    // The status object is disposed on both the success and the error path.
    status->dispose();
}

// Each case runs three times for at least two seconds each, and only the aggregates (mean, median,
// deviation) are reported.
BENCHMARK(BM_FetchBareOoApi)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_FetchTypedRows)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_FetchRowByRow)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
