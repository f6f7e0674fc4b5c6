#include "db/dataset/RowStore.h"

#include "db/fb/Value.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstring>
#include <limits>

// A row block:
//   byte 0      flags: bit 0 set when the offsets take 4 bytes, else 2
//   bytes 1-2   the number of columns
//   offsets     one per column, from the block's start to the column's value
//   values      a tag byte each, then its bytes
namespace {

enum Tag : unsigned char {
    Null,
    Int32,    // qlonglong that fits 4 bytes
    Int64,    // qlonglong
    Double,   // 8 bytes
    Text,     // length (variable-length number), UTF-8 bytes
    Date,     // julian day, 4 bytes
    Time,     // milliseconds of the day, 4 bytes
    DateTime, // Value's stamp, 8 bytes: a local date and time
    Bytes,    // length, bytes
    Aside,    // index into the values kept aside, 4 bytes
};

constexpr unsigned char kWideOffsets = 1;
constexpr size_t kHeader = 3;
constexpr size_t kChunk = 256 * 1024;

template <typename T>
T load(const unsigned char* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

const unsigned char* valueAt(const unsigned char* block, int column)
{
    const int columns = load<quint16>(block + 1);
    if (column < 0 || column >= columns)
        return nullptr;
    const size_t offset = (block[0] & kWideOffsets) ? load<quint32>(block + kHeader + size_t(column) * 4)
                                                     : load<quint16>(block + kHeader + size_t(column) * 2);
    return block + offset;
}

size_t readLength(const unsigned char*& p)
{
    size_t n = 0;
    int shift = 0;
    for (;;) {
        const unsigned char b = *p++;
        n |= size_t(b & 0x7f) << shift;
        if (!(b & 0x80))
            return n;
        shift += 7;
    }
}

} // namespace

// Writes one row block into the store's scratch buffer.
class RowStore::Encoder
{
public:
    Encoder(RowStore& store, int columns) : store_(store), out_(store.scratch_), columns_(columns)
    {
        out_.clear();
        out_.resize(kHeader + size_t(columns) * 4); // offsets written at the end
        offsets_.clear();
        offsets_.reserve(size_t(columns));
    }

    void null() { startValue(Null); }

    void integer(qint64 v)
    {
        if (v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max()) {
            startValue(Int32);
            put(qint32(v));
        } else {
            startValue(Int64);
            put(v);
        }
    }

    void real(double v)
    {
        startValue(Double);
        put(v);
    }

    void text(const QString& s)
    {
        startValue(Text);
        // UTF-8, at most three bytes per UTF-16 unit; the length goes first.
        const qsizetype n = s.size();
        const char16_t* u = reinterpret_cast<const char16_t*>(s.utf16());
        size_t ascii = 0;
        while (ascii < size_t(n) && u[ascii] < 0x80)
            ++ascii;
        if (ascii == size_t(n)) {
            putLength(size_t(n));
            const size_t at = out_.size();
            out_.resize(at + size_t(n));
            for (size_t i = 0; i < size_t(n); ++i)
                out_[at + i] = static_cast<unsigned char>(u[i]);
            return;
        }
        const QByteArray utf8 = s.toUtf8();
        putLength(size_t(utf8.size()));
        out_.insert(out_.end(), utf8.cbegin(), utf8.cend());
    }

    void bytes(const QByteArray& b)
    {
        startValue(Bytes);
        putLength(size_t(b.size()));
        out_.insert(out_.end(), b.cbegin(), b.cend());
    }

    void date(qint64 julianDay)
    {
        startValue(Date);
        put(qint32(julianDay));
    }

    void time(int msecs)
    {
        startValue(Time);
        put(qint32(msecs));
    }

    void dateTime(qint64 stamp)
    {
        startValue(DateTime);
        put(stamp);
    }

    void aside(const QVariant& v)
    {
        startValue(Aside);
        put(quint32(store_.aside_.size()));
        store_.aside_.push_back(v);
    }

    void variant(const QVariant& v)
    {
        if (!v.isValid()) {
            null();
            return;
        }
        if (v.isNull()) { // a typed NULL keeps its type
            aside(v);
            return;
        }
        switch (v.typeId()) {
        case QMetaType::LongLong: integer(v.toLongLong()); return;
        case QMetaType::Double: real(v.toDouble()); return;
        case QMetaType::QString: text(v.toString()); return;
        case QMetaType::QByteArray: bytes(v.toByteArray()); return;
        case QMetaType::QDate: {
            const qint64 jd = v.toDate().toJulianDay();
            if (jd >= std::numeric_limits<qint32>::min() && jd <= std::numeric_limits<qint32>::max()) {
                date(jd);
                return;
            }
            break;
        }
        case QMetaType::QTime: time(v.toTime().msecsSinceStartOfDay()); return;
        case QMetaType::QDateTime: {
            const QDateTime dt = v.toDateTime();
            if (dt.timeSpec() == Qt::LocalTime && dt.date().toJulianDay() >= 0) {
                dateTime(Value::stampOf(dt));
                return;
            }
            break;
        }
        default: break;
        }
        aside(v);
    }

    void value(const Value& v)
    {
        switch (v.type()) {
        case Value::Type::Null: null(); return;
        case Value::Type::Int: integer(v.asInt64()); return;
        case Value::Type::Double: real(v.asDouble()); return;
        case Value::Type::Text: text(v.asText()); return;
        case Value::Type::Bytes: bytes(v.asBytes()); return;
        case Value::Type::Date:
            if (v.asJulianDay() >= std::numeric_limits<qint32>::min()
                && v.asJulianDay() <= std::numeric_limits<qint32>::max()) {
                date(v.asJulianDay());
                return;
            }
            break;
        case Value::Type::Time: time(v.asMsecs()); return;
        case Value::Type::DateTime:
            if (v.asStamp() >= 0) {
                dateTime(v.asStamp());
                return;
            }
            break;
        }
        aside(v.toVariant());
    }

    // Places the offsets: 2 bytes each when the block allows, which moves the values up.
    const unsigned char* finish()
    {
        const size_t valuesStart = kHeader + size_t(columns_) * 4;
        const size_t valuesSize = out_.size() - valuesStart;
        const bool narrow = kHeader + size_t(columns_) * 2 + valuesSize <= 0xffff;
        const size_t offsetWidth = narrow ? 2 : 4;
        const size_t newStart = kHeader + size_t(columns_) * offsetWidth;
        if (narrow)
            std::memmove(out_.data() + newStart, out_.data() + valuesStart, valuesSize);
        out_.resize(newStart + valuesSize);
        out_[0] = narrow ? 0 : kWideOffsets;
        const quint16 columns = quint16(columns_);
        std::memcpy(out_.data() + 1, &columns, 2);
        for (size_t i = 0; i < offsets_.size(); ++i) {
            const size_t offset = offsets_[i] - valuesStart + newStart;
            if (narrow) {
                const quint16 o = quint16(offset);
                std::memcpy(out_.data() + kHeader + i * 2, &o, 2);
            } else {
                const quint32 o = quint32(offset);
                std::memcpy(out_.data() + kHeader + i * 4, &o, 4);
            }
        }
        return store_.allocate(out_.data(), out_.size());
    }

private:
    void startValue(Tag tag)
    {
        offsets_.push_back(out_.size());
        out_.push_back(tag);
    }

    template <typename T>
    void put(T v)
    {
        const size_t at = out_.size();
        out_.resize(at + sizeof v);
        std::memcpy(out_.data() + at, &v, sizeof v);
    }

    void putLength(size_t n)
    {
        while (n >= 0x80) {
            out_.push_back(static_cast<unsigned char>(n | 0x80));
            n >>= 7;
        }
        out_.push_back(static_cast<unsigned char>(n));
    }

    RowStore& store_;
    std::vector<unsigned char>& out_;
    int columns_;
    std::vector<size_t> offsets_;
};

RowStore::RowStore() = default;
RowStore::~RowStore() = default;

void RowStore::clear()
{
    rows_.clear();
    rows_.shrink_to_fit();
    chunks_.clear();
    chunkSizes_.clear();
    chunkUsed_ = 0;
    aside_.clear();
    aside_.shrink_to_fit();
    scratch_.clear();
    scratch_.shrink_to_fit();
}

const unsigned char* RowStore::allocate(const unsigned char* data, size_t size)
{
    if (size > kChunk / 4) { // a large row gets a block of its own, before the current chunk
        auto block = std::make_unique<unsigned char[]>(size);
        std::memcpy(block.get(), data, size);
        const unsigned char* p = block.get();
        const size_t at = chunks_.empty() ? 0 : chunks_.size() - 1;
        chunks_.insert(chunks_.begin() + qsizetype(at), std::move(block));
        chunkSizes_.insert(chunkSizes_.begin() + qsizetype(at), size);
        return p;
    }
    if (chunks_.empty() || chunkUsed_ + size > chunkSizes_.back()) {
        chunks_.push_back(std::make_unique<unsigned char[]>(kChunk));
        chunkSizes_.push_back(kChunk);
        chunkUsed_ = 0;
    }
    unsigned char* p = chunks_.back().get() + chunkUsed_;
    std::memcpy(p, data, size);
    chunkUsed_ += size;
    return p;
}

const unsigned char* RowStore::encode(const Values& values)
{
    Encoder e(*this, int(values.size()));
    for (const QVariant& v : values)
        e.variant(v);
    return e.finish();
}

QVariant RowStore::value(int row, int column) const
{
    const unsigned char* p = valueAt(rows_[size_t(row)], column);
    if (!p)
        return {};
    const unsigned char tag = *p++;
    switch (tag) {
    case Null: return {};
    case Int32: return QVariant(qlonglong(load<qint32>(p)));
    case Int64: return QVariant(qlonglong(load<qint64>(p)));
    case Double: return QVariant(load<double>(p));
    case Text: {
        const size_t n = readLength(p);
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(p), qsizetype(n)));
    }
    case Bytes: {
        const size_t n = readLength(p);
        return QVariant(QByteArray(reinterpret_cast<const char*>(p), qsizetype(n)));
    }
    case Date: return QVariant(QDate::fromJulianDay(load<qint32>(p)));
    case Time: return QVariant(QTime::fromMSecsSinceStartOfDay(load<qint32>(p)));
    case DateTime: return QVariant(Value::dateTimeOfStamp(load<qint64>(p)));
    case Aside: return aside_[load<quint32>(p)];
    }
    return {};
}

bool RowStore::isNull(int row, int column) const
{
    const unsigned char* p = valueAt(rows_[size_t(row)], column);
    return !p || *p == Null || (*p == Aside && aside_[load<quint32>(p + 1)].isNull());
}

RowStore::Values RowStore::row(int row, int width) const
{
    const int columns = load<quint16>(rows_[size_t(row)] + 1);
    Values values(size_t(std::max(width, columns)));
    for (int c = 0; c < columns; ++c)
        values[size_t(c)] = value(row, c);
    return values;
}

void RowStore::append(const Values& values) { rows_.push_back(encode(values)); }

void RowStore::appendNulls(int width) { append(Values(size_t(width))); }

void RowStore::setRow(int row, const Values& values) { rows_[size_t(row)] = encode(values); }

void RowStore::setValue(int row, int column, const QVariant& value, int width)
{
    Values values = this->row(row, std::max(width, column + 1));
    values[size_t(column)] = value;
    setRow(row, values);
}

void RowStore::erase(int row) { rows_.erase(rows_.begin() + row); }

size_t RowStore::bytesHeld() const
{
    size_t n = rows_.capacity() * sizeof(rows_[0]) + scratch_.capacity() + aside_.capacity() * sizeof(QVariant);
    for (size_t s : chunkSizes_)
        n += s;
    return n;
}

// ------------------------------------------------------------------ fetching

void RowStore::Builder::begin(int width)
{
    slots_.clear();
    slots_.resize(size_t(width));
}

void RowStore::Builder::set(int column, Value&& value) { slots_[size_t(column)] = std::move(value); }

void RowStore::Builder::commit()
{
    Encoder e(store_, int(slots_.size()));
    for (const Value& v : slots_)
        e.value(v);
    store_.rows_.push_back(e.finish());
}
