#include "db/fb/Statement.h"

#include "common/Cp1254.h"
#include "db/fb/Connection.h"
#include "db/fb/DbClientError.h"
#include "db/fb/DbServerError.h"
#include "db/fb/FbStatus.h"
#include "db/fb/ParsedSql.h"
#include "db/fb/Transaction.h"

#include <cstring>
#include <memory>

namespace {

// Character sets by the server's numbers.
constexpr unsigned kCsNone = 0;
constexpr unsigned kCsOctets = 1;
constexpr unsigned kCsUnicodeFss = 3;
constexpr unsigned kCsUtf8 = 4;
constexpr unsigned kCsWin1254 = 55;

// Dates travel as days since 17 November 1858, whose Julian day is 2400001.
constexpr qint64 kJulianDayOfIscDateZero = 2400001;
// Times of day travel in ten-thousandths of a second.
constexpr int kIscTimeUnitsPerMs = 10;

enum class Decode : unsigned char {
    Short, Long, Int64, ScaledShort, ScaledLong, ScaledInt64, Float, Double,
    Text, Varying, Date, Time, Timestamp, TextBlob, Blob, Boolean, Raw
};

struct OutField
{
    Decode decode;
    bool utf8 = false;   // text in UTF-8 rather than CP1254
    bool octets = false; // bytes rather than text
    unsigned offset = 0;
    unsigned nullOffset = 0;
    unsigned length = 0;
    double factor = 1.0; // 10^scale for scaled integers
};

template <class T>
T load(const unsigned char* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class T>
void store(unsigned char* p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

QString decodeText(const char* p, unsigned n, bool utf8)
{
    return utf8 ? QString::fromUtf8(p, qsizetype(n)) : Cp1254::decode(QByteArrayView(p, qsizetype(n)));
}

Column::Type columnType(unsigned sqlType, int subType, int scale)
{
    switch (sqlType) {
    case SQL_SHORT: return scale ? Column::Type::Numeric : Column::Type::SmallInt;
    case SQL_LONG: return scale ? Column::Type::Numeric : Column::Type::Integer;
    case SQL_INT64: return scale ? Column::Type::Numeric : Column::Type::BigInt;
    case SQL_FLOAT: return Column::Type::Float;
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return Column::Type::Double;
    case SQL_TEXT: return Column::Type::Char;
    case SQL_VARYING: return Column::Type::VarChar;
    case SQL_TYPE_DATE: return Column::Type::Date;
    case SQL_TYPE_TIME: return Column::Type::Time;
    case SQL_TIMESTAMP: return Column::Type::Timestamp;
    case SQL_BLOB: return subType == 1 ? Column::Type::TextBlob : Column::Type::Blob;
    case SQL_BOOLEAN: return Column::Type::Boolean;
    default: return Column::Type::Other;
    }
}

int bytesPerChar(unsigned charSet)
{
    switch (charSet) {
    case kCsUnicodeFss: return 3;
    case kCsUtf8: return 4;
    default: return 1;
    }
}

// How one parameter goes into the input message.
struct InSlot
{
    unsigned type = 0;
    int subType = 0;
    int scale = 0;
    unsigned length = 0;
    unsigned charSet = 0;
    bool operator==(const InSlot&) const = default;
};

struct Described
{
    unsigned type;
    int subType;
    int scale;
    unsigned length;
    unsigned charSet;
};

} // namespace

struct Statement::Impl
{
    Transaction* tr = nullptr;
    QString sql;
    ParsedSql parsed;
    QByteArray preparedBytes;

    std::unique_ptr<FbStatus> status;
    Firebird::IStatement* stmt = nullptr;
    unsigned type = 0;

    // parameters
    std::vector<Value> params;
    std::vector<Described> described;
    Firebird::IMessageMetadata* inDescribed = nullptr;
    Firebird::IMessageMetadata* inMeta = nullptr;
    std::vector<InSlot> inSlots;
    std::vector<unsigned> inOffsets, inNullOffsets;
    std::vector<unsigned char> inBuffer;

    // results
    Firebird::IMessageMetadata* outMeta = nullptr;
    std::vector<Column> columns;
    std::vector<OutField> fields;
    std::unique_ptr<unsigned char[]> outBuffer;
    unsigned outLength = 0;
    Firebird::IResultSet* cursor = nullptr;
    bool singletonPending = false; // an EXECUTE PROCEDURE's one row not yet handed out
    bool haveRow = false;
    qint64 affected = -1;
    std::function<void()> beforeTransactionEnds;

    Client& client() const { return tr->connection().client(); }
    Firebird::ThrowStatusWrapper* st() const { return status->wrapper(); }

    void requireTransaction() const
    {
        if (!tr)
            throw DbClientError(QStringLiteral("The statement's transaction no longer exists"));
    }

    void prepare();
    void releaseHandles();
    void describeOutput();
    void buildInput();
    void writeParam(size_t i);
    void writeBlob(unsigned char* at, const QByteArray& bytes);
    QByteArray readBlob(const unsigned char* at) const;
    Value decode(size_t column) const;
    void closeCursor();
    int slotOf(const QString& name, bool thrown) const;
};

void Statement::Impl::prepare()
{
    requireTransaction();
    tr->requireActive();
    Connection& db = tr->connection();
    Client& c = db.client();
    if (!status)
        status = std::make_unique<FbStatus>(c);
    stmt = guarded(c, [&] {
        return db.handle()->prepare(st(), tr->handle(), unsigned(preparedBytes.size()), preparedBytes.constData(), 3,
                                    Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    });
    guarded(c, [&] {
        type = stmt->getType(st());
        inDescribed = stmt->getInputMetadata(st());
        const unsigned n = inDescribed->getCount(st());
        described.resize(n);
        for (unsigned i = 0; i < n; ++i)
            described[i] = {inDescribed->getType(st(), i), inDescribed->getSubType(st(), i),
                            inDescribed->getScale(st(), i), inDescribed->getLength(st(), i),
                            inDescribed->getCharSet(st(), i)};
        outMeta = stmt->getOutputMetadata(st());
    });
    if (params.size() != described.size())
        params.resize(described.size());
    if (parsed.nameOfSlot.size() != described.size())
        parsed.nameOfSlot.resize(described.size(), -1);
    describeOutput();
}

void Statement::Impl::releaseHandles()
{
    // Close and free on the server while it still listens; a failure there
    // (lost connection) leaves only our side to drop.
    try {
        closeCursor();
    } catch (const DbError&) {
    }
    if (stmt && status) {
        try {
            guarded(client(), [&] { stmt->free(st()); });
            stmt = nullptr; // released by the successful free
        } catch (const DbError&) {
        }
    }
    haveRow = singletonPending = false;
    for (auto** m : {&inDescribed, &inMeta, &outMeta}) {
        if (*m)
            (*m)->release();
        *m = nullptr;
    }
    inSlots.clear();
    if (stmt) {
        stmt->release();
        stmt = nullptr;
    }
}

void Statement::Impl::describeOutput()
{
    guarded(client(), [&] {
        const unsigned n = outMeta->getCount(st());
        columns.clear();
        fields.clear();
        columns.reserve(n);
        fields.reserve(n);
        for (unsigned i = 0; i < n; ++i) {
            Column col;
            col.name = QString::fromUtf8(outMeta->getField(st(), i));
            col.alias = QString::fromUtf8(outMeta->getAlias(st(), i));
            col.relation = QString::fromUtf8(outMeta->getRelation(st(), i));
            col.owner = QString::fromUtf8(outMeta->getOwner(st(), i));
            col.sqlType = int(outMeta->getType(st(), i));
            col.subType = outMeta->getSubType(st(), i);
            col.scale = outMeta->getScale(st(), i);
            col.charSet = int(outMeta->getCharSet(st(), i));
            col.nullable = outMeta->isNullable(st(), i);
            const unsigned length = outMeta->getLength(st(), i);
            col.type = columnType(unsigned(col.sqlType), col.subType, col.scale);
            col.length = (col.type == Column::Type::Char || col.type == Column::Type::VarChar)
                             ? int(length) / bytesPerChar(unsigned(col.charSet))
                             : int(length);

            OutField f;
            f.offset = outMeta->getOffset(st(), i);
            f.nullOffset = outMeta->getNullOffset(st(), i);
            f.length = length;
            f.utf8 = col.charSet == int(kCsUtf8) || col.charSet == int(kCsUnicodeFss);
            f.octets = col.charSet == int(kCsOctets);
            const bool scaled = col.scale != 0;
            f.factor = 1.0;
            for (int s = col.scale; s < 0; ++s)
                f.factor /= 10.0;
            switch (unsigned(col.sqlType)) {
            case SQL_SHORT: f.decode = scaled ? Decode::ScaledShort : Decode::Short; break;
            case SQL_LONG: f.decode = scaled ? Decode::ScaledLong : Decode::Long; break;
            case SQL_INT64: f.decode = scaled ? Decode::ScaledInt64 : Decode::Int64; break;
            case SQL_FLOAT: f.decode = Decode::Float; break;
            case SQL_DOUBLE:
            case SQL_D_FLOAT: f.decode = Decode::Double; break;
            case SQL_TEXT: f.decode = Decode::Text; break;
            case SQL_VARYING: f.decode = Decode::Varying; break;
            case SQL_TYPE_DATE: f.decode = Decode::Date; break;
            case SQL_TYPE_TIME: f.decode = Decode::Time; break;
            case SQL_TIMESTAMP: f.decode = Decode::Timestamp; break;
            case SQL_BLOB: f.decode = col.subType == 1 ? Decode::TextBlob : Decode::Blob; break;
            case SQL_BOOLEAN: f.decode = Decode::Boolean; break;
            default: f.decode = Decode::Raw; break;
            }
            columns.push_back(std::move(col));
            fields.push_back(f);
        }
        outLength = outMeta->getMessageLength(st());
    });
    // The buffer is aligned for every type the message can hold.
    outBuffer.reset(new unsigned char[outLength + 8]);
    std::memset(outBuffer.get(), 0, outLength + 8);
}

int Statement::Impl::slotOf(const QString& name, bool thrown) const
{
    qsizetype k = parsed.names.indexOf(name);
    if (k < 0)
        k = parsed.names.indexOf(name.toUpper());
    if (k < 0 && thrown)
        throw DbClientError(QStringLiteral("Parameter \"%1\" not found in the statement").arg(name));
    return int(k);
}

void Statement::Impl::buildInput()
{
    // The message layout follows the values given: a text goes as VARCHAR in
    // WIN1254, a number as BIGINT or DOUBLE PRECISION, and the server converts
    // to the column type. Layouts are kept while the shape stays the same.
    const size_t n = params.size();
    std::vector<InSlot> wanted(n);
    std::vector<QByteArray> encoded(n);
    for (size_t i = 0; i < n; ++i) {
        const Described& d = described[i];
        const Value& v = params[i];
        InSlot& s = wanted[i];
        const bool describedText = d.type == SQL_TEXT || d.type == SQL_VARYING;
        const unsigned room = describedText ? d.length : 0;
        if (d.type == SQL_BLOB && !v.isNull()) {
            s = {SQL_BLOB, d.subType, 0, 8, d.charSet};
            continue;
        }
        switch (v.type()) {
        case Value::Type::Null:
            s = {d.type, d.subType, d.scale, d.length, d.charSet};
            break;
        case Value::Type::Int:
            s = {SQL_INT64, 0, 0, 8, 0};
            break;
        case Value::Type::Double:
            s = {SQL_DOUBLE, 0, 0, 8, 0};
            break;
        case Value::Type::Text:
            encoded[i] = Cp1254::encode(v.asText());
            s = {SQL_VARYING, 0, 0, std::max<unsigned>(room, unsigned(encoded[i].size())), kCsWin1254};
            break;
        case Value::Type::Bytes:
            s = {SQL_VARYING, 0, 0, std::max<unsigned>(room, unsigned(v.toBytes().size())), kCsOctets};
            break;
        case Value::Type::Date:
            s = {SQL_TYPE_DATE, 0, 0, 4, 0};
            break;
        case Value::Type::Time:
            s = {SQL_TYPE_TIME, 0, 0, 4, 0};
            break;
        case Value::Type::DateTime:
            s = {SQL_TIMESTAMP, 0, 0, 8, 0};
            break;
        }
    }
    if (!inMeta || wanted != inSlots) {
        Client& c = client();
        Firebird::IMetadataBuilder* builder = nullptr;
        try {
            guarded(c, [&] {
                builder = inDescribed->getBuilder(st());
                for (unsigned i = 0; i < n; ++i) {
                    builder->setType(st(), i, wanted[i].type);
                    builder->setSubType(st(), i, wanted[i].subType);
                    builder->setScale(st(), i, wanted[i].scale);
                    builder->setLength(st(), i, wanted[i].length);
                    builder->setCharSet(st(), i, wanted[i].charSet);
                }
                Firebird::IMessageMetadata* meta = builder->getMetadata(st());
                if (inMeta)
                    inMeta->release();
                inMeta = meta;
                inOffsets.resize(n);
                inNullOffsets.resize(n);
                for (unsigned i = 0; i < n; ++i) {
                    inOffsets[i] = inMeta->getOffset(st(), i);
                    inNullOffsets[i] = inMeta->getNullOffset(st(), i);
                }
                inBuffer.assign(inMeta->getMessageLength(st()) + 8, 0);
            });
        } catch (...) {
            if (builder)
                builder->release();
            inSlots.clear();
            throw;
        }
        builder->release();
        inSlots = wanted;
    }
    for (size_t i = 0; i < n; ++i) {
        unsigned char* at = inBuffer.data() + inOffsets[i];
        const Value& v = params[i];
        store<short>(inBuffer.data() + inNullOffsets[i], v.isNull() ? -1 : 0);
        if (v.isNull())
            continue;
        if (wanted[i].type == SQL_BLOB) {
            writeBlob(at, v.type() == Value::Type::Bytes ? v.toBytes() : Cp1254::encode(v.toString()));
            continue;
        }
        switch (v.type()) {
        case Value::Type::Null: break;
        case Value::Type::Int: store<qint64>(at, v.asInt64()); break;
        case Value::Type::Double: store<double>(at, v.asDouble()); break;
        case Value::Type::Text:
        case Value::Type::Bytes: {
            const QByteArray bytes = v.type() == Value::Type::Text ? encoded[i] : v.toBytes();
            store<unsigned short>(at, static_cast<unsigned short>(bytes.size()));
            std::memcpy(at + 2, bytes.constData(), size_t(bytes.size()));
            break;
        }
        case Value::Type::Date:
            store<ISC_DATE>(at, ISC_DATE(v.toDate().toJulianDay() - kJulianDayOfIscDateZero));
            break;
        case Value::Type::Time:
            store<ISC_TIME>(at, ISC_TIME(v.toTime().msecsSinceStartOfDay() * kIscTimeUnitsPerMs));
            break;
        case Value::Type::DateTime: {
            const QDateTime dt = v.toDateTime();
            store<ISC_DATE>(at, ISC_DATE(dt.date().toJulianDay() - kJulianDayOfIscDateZero));
            store<ISC_TIME>(at + 4, ISC_TIME(dt.time().msecsSinceStartOfDay() * kIscTimeUnitsPerMs));
            break;
        }
        }
    }
}

void Statement::Impl::writeBlob(unsigned char* at, const QByteArray& bytes)
{
    Client& c = client();
    ISC_QUAD id{};
    Firebird::IBlob* blob = nullptr;
    try {
        guarded(c, [&] {
            blob = tr->connection().handle()->createBlob(st(), tr->handle(), &id, 0, nullptr);
            for (qsizetype pos = 0; pos < bytes.size(); pos += 32768) {
                const qsizetype n = std::min<qsizetype>(32768, bytes.size() - pos);
                blob->putSegment(st(), unsigned(n), bytes.constData() + pos);
            }
            blob->close(st());
            blob = nullptr; // released by close
        });
    } catch (...) {
        if (blob)
            blob->release();
        throw;
    }
    store<ISC_QUAD>(at, id);
}

QByteArray Statement::Impl::readBlob(const unsigned char* at) const
{
    Client& c = client();
    ISC_QUAD id = load<ISC_QUAD>(at);
    QByteArray out;
    Firebird::IBlob* blob = nullptr;
    try {
        guarded(c, [&] {
            blob = tr->connection().handle()->openBlob(st(), tr->handle(), &id, 0, nullptr);
            char chunk[32768];
            for (;;) {
                unsigned got = 0;
                const int r = blob->getSegment(st(), sizeof chunk, chunk, &got);
                if (r == Firebird::IStatus::RESULT_NO_DATA)
                    break;
                out.append(chunk, qsizetype(got));
            }
            blob->close(st());
            blob = nullptr;
        });
    } catch (...) {
        if (blob)
            blob->release();
        throw;
    }
    return out;
}

Value Statement::Impl::decode(size_t column) const
{
    const OutField& f = fields[column];
    const unsigned char* buf = outBuffer.get();
    if (load<short>(buf + f.nullOffset) != 0)
        return {};
    const unsigned char* p = buf + f.offset;
    switch (f.decode) {
    case Decode::Short: return Value(qint64(load<short>(p)));
    case Decode::Long: return Value(qint64(load<ISC_LONG>(p)));
    case Decode::Int64: return Value(qint64(load<ISC_INT64>(p)));
    case Decode::ScaledShort: return Value(double(load<short>(p)) * f.factor);
    case Decode::ScaledLong: return Value(double(load<ISC_LONG>(p)) * f.factor);
    case Decode::ScaledInt64: return Value(double(load<ISC_INT64>(p)) * f.factor);
    case Decode::Float: return Value(double(load<float>(p)));
    case Decode::Double: return Value(load<double>(p));
    case Decode::Text:
        if (f.octets)
            return Value(QByteArray(reinterpret_cast<const char*>(p), qsizetype(f.length)));
        return Value(decodeText(reinterpret_cast<const char*>(p), f.length, f.utf8));
    case Decode::Varying: {
        const unsigned n = std::min<unsigned>(load<unsigned short>(p), f.length);
        if (f.octets)
            return Value(QByteArray(reinterpret_cast<const char*>(p + 2), qsizetype(n)));
        return Value(decodeText(reinterpret_cast<const char*>(p + 2), n, f.utf8));
    }
    case Decode::Date:
        return Value(QDate::fromJulianDay(load<ISC_DATE>(p) + kJulianDayOfIscDateZero));
    case Decode::Time:
        return Value(QTime::fromMSecsSinceStartOfDay(int(load<ISC_TIME>(p) / kIscTimeUnitsPerMs)));
    case Decode::Timestamp:
        return Value(QDateTime(QDate::fromJulianDay(load<ISC_DATE>(p) + kJulianDayOfIscDateZero),
                               QTime::fromMSecsSinceStartOfDay(int(load<ISC_TIME>(p + 4) / kIscTimeUnitsPerMs))));
    case Decode::TextBlob: {
        const QByteArray bytes = readBlob(p);
        return Value(decodeText(bytes.constData(), unsigned(bytes.size()), f.utf8));
    }
    case Decode::Blob: return Value(readBlob(p));
    case Decode::Boolean: return Value(qint64(*p ? 1 : 0));
    case Decode::Raw: return Value(QByteArray(reinterpret_cast<const char*>(p), qsizetype(f.length)));
    }
    return {};
}

void Statement::Impl::closeCursor()
{
    haveRow = singletonPending = false;
    if (!cursor)
        return;
    Firebird::IResultSet* rs = cursor;
    cursor = nullptr;
    try {
        guarded(client(), [&] { rs->close(st()); });
    } catch (const DbServerError&) {
        rs->release();
        throw;
    }
}

// --- Statement ---------------------------------------------------------------

Statement::Statement(Transaction& transaction, const QString& sql)
    : d_(std::make_unique<Impl>())
{
    d_->tr = &transaction;
    d_->sql = sql;
    d_->parsed = ParsedSql::parse(sql);
    d_->preparedBytes = Cp1254::encode(d_->parsed.text);
    d_->prepare();
    transaction.add(this);
}

Statement::~Statement()
{
    if (d_->tr)
        d_->tr->remove(this);
    d_->releaseHandles();
}

QString Statement::sql() const { return d_->sql; }
QString Statement::preparedSql() const { return d_->parsed.text; }
int Statement::paramCount() const { return int(d_->params.size()); }
QStringList Statement::paramNames() const { return d_->parsed.names; }
bool Statement::hasParam(const QString& name) const { return d_->slotOf(name, false) >= 0; }

void Statement::setParam(const QString& name, const Value& value)
{
    const int k = d_->slotOf(name, true);
    for (size_t i = 0; i < d_->parsed.nameOfSlot.size(); ++i)
        if (d_->parsed.nameOfSlot[i] == k)
            d_->params[i] = value;
}

void Statement::setParam(int position, const Value& value)
{
    if (position < 0 || size_t(position) >= d_->params.size())
        throw DbClientError(QStringLiteral("Parameter position %1 out of range").arg(position));
    d_->params[size_t(position)] = value;
}

void Statement::clearParams()
{
    for (Value& v : d_->params)
        v = Value();
}

void Statement::execute()
{
    Impl& d = *d_;
    d.requireTransaction();
    d.tr->requireActive();
    if (!d.stmt)
        d.prepare();
    d.closeCursor();
    d.affected = -1;
    d.buildInput();
    Client& c = d.client();
    Firebird::IMessageMetadata* in = d.inMeta;
    void* inBuf = d.inBuffer.empty() ? nullptr : d.inBuffer.data();
    ++d.tr->connection().executed_;
    if (isSelect()) {
        d.cursor = guarded(c, [&] { return d.stmt->openCursor(d.st(), d.tr->handle(), in, inBuf, d.outMeta, 0); });
        return;
    }
    const bool hasOutput = !d.fields.empty();
    guarded(c, [&] {
        d.stmt->execute(d.st(), d.tr->handle(), in, inBuf, hasOutput ? d.outMeta : nullptr,
                        hasOutput ? d.outBuffer.get() : nullptr);
        d.affected = qint64(d.stmt->getAffectedRecords(d.st()));
    });
    d.singletonPending = hasOutput;
}

bool Statement::isSelect() const
{
    return d_->type == isc_info_sql_stmt_select || d_->type == isc_info_sql_stmt_select_for_upd;
}

qint64 Statement::rowsAffected() const { return d_->affected; }
const std::vector<Column>& Statement::columns() const { return d_->columns; }
int Statement::columnCount() const { return int(d_->columns.size()); }

int Statement::columnIndex(const QString& name) const
{
    const auto& cols = d_->columns;
    for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i].alias.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

bool Statement::next()
{
    Impl& d = *d_;
    if (d.singletonPending) {
        d.singletonPending = false;
        d.haveRow = true;
        return true;
    }
    if (!d.cursor) {
        d.haveRow = false;
        return false;
    }
    const int r = guarded(d.client(), [&] { return d.cursor->fetchNext(d.st(), d.outBuffer.get()); });
    if (r == Firebird::IStatus::RESULT_OK) {
        d.haveRow = true;
        return true;
    }
    d.closeCursor();
    return false;
}

Value Statement::value(int column) const
{
    if (!d_->haveRow)
        throw DbClientError(QStringLiteral("No current row"));
    if (column < 0 || size_t(column) >= d_->fields.size())
        throw DbClientError(QStringLiteral("Column index %1 out of range").arg(column));
    return d_->decode(size_t(column));
}

Value Statement::value(const QString& column) const
{
    const int i = columnIndex(column);
    if (i < 0)
        throw DbClientError(QStringLiteral("Column \"%1\" not found").arg(column));
    return value(i);
}

bool Statement::isNull(int column) const
{
    if (!d_->haveRow || column < 0 || size_t(column) >= d_->fields.size())
        throw DbClientError(QStringLiteral("No current row or column %1").arg(column));
    return load<short>(d_->outBuffer.get() + d_->fields[size_t(column)].nullOffset) != 0;
}

Row Statement::row() const
{
    Row r;
    readRow(r);
    return r;
}

void Statement::readRow(Row& into) const
{
    if (!d_->haveRow)
        throw DbClientError(QStringLiteral("No current row"));
    const size_t n = d_->fields.size();
    into.clear();
    into.reserve(n);
    for (size_t i = 0; i < n; ++i)
        into.push_back(d_->decode(i));
}

std::vector<Row> Statement::fetchAll()
{
    std::vector<Row> rows;
    while (next()) {
        rows.emplace_back();
        readRow(rows.back());
    }
    rows.shrink_to_fit(); // the growth slack of a large result is worth giving back
    return rows;
}

Value Statement::scalar()
{
    execute();
    Value v;
    if (next() && columnCount() > 0)
        v = value(0);
    close();
    return v;
}

void Statement::close()
{
    d_->closeCursor();
}

bool Statement::cursorOpen() const
{
    return d_->cursor != nullptr;
}

void Statement::setBeforeTransactionEnds(std::function<void()> callback)
{
    d_->beforeTransactionEnds = std::move(callback);
}

void Statement::beforeTransactionEnds()
{
    if (d_->cursor && d_->beforeTransactionEnds)
        d_->beforeTransactionEnds();
}

void Statement::closeQuietly()
{
    // The transaction is about to end, taking its cursors with it.
    try {
        d_->closeCursor();
    } catch (const DbError&) {
        // The cursor is dropped either way; the transaction's own call reports the trouble.
    }
}

void Statement::unprepare()
{
    d_->releaseHandles();
}

void Statement::transactionGone()
{
    d_->releaseHandles();
    d_->tr = nullptr;
}
