#include "db/fb/Value.h"

#include <cmath>

namespace {

constexpr qint64 kMsPerDay = 86400000;

QDateTime stampToDateTime(qint64 stamp) { return Value::dateTimeOfStamp(stamp); }

} // namespace

qint64 Value::stampOf(const QDateTime& v) { return v.date().toJulianDay() * kMsPerDay + v.time().msecsSinceStartOfDay(); }

QDateTime Value::dateTimeOfStamp(qint64 stamp)
{
    return QDateTime(QDate::fromJulianDay(stamp / kMsPerDay), QTime::fromMSecsSinceStartOfDay(int(stamp % kMsPerDay)));
}

Value::Value(QDate v) noexcept
{
    u_.julianDay = v.toJulianDay();
    if (v.isValid())
        type_ = Type::Date;
}

Value::Value(QTime v) noexcept
{
    u_.i = 0;
    u_.msecs = v.msecsSinceStartOfDay();
    if (v.isValid())
        type_ = Type::Time;
}

Value::Value(const QDateTime& v) noexcept
{
    u_.stamp = 0;
    if (!v.isValid())
        return;
    u_.stamp = stampOf(v);
    type_ = Type::DateTime;
}

Value::Value(const Value& o)
{
    copyFrom(o);
}

Value& Value::operator=(const Value& o)
{
    if (this != &o) {
        clear();
        copyFrom(o);
    }
    return *this;
}

Value& Value::operator=(Value&& o) noexcept
{
    if (this != &o) {
        clear();
        u_ = o.u_;
        type_ = o.type_;
        o.type_ = Type::Null;
    }
    return *this;
}

void Value::clear() noexcept
{
    if (type_ == Type::Text)
        delete u_.text;
    else if (type_ == Type::Bytes)
        delete u_.bytes;
    type_ = Type::Null;
}

void Value::copyFrom(const Value& o)
{
    u_ = o.u_;
    if (o.type_ == Type::Text)
        u_.text = new QString(*o.u_.text);
    else if (o.type_ == Type::Bytes)
        u_.bytes = new QByteArray(*o.u_.bytes);
    type_ = o.type_;
}

bool Value::operator==(const Value& o) const
{
    if (type_ != o.type_)
        return false;
    switch (type_) {
    case Type::Null: return true;
    case Type::Int: return u_.i == o.u_.i;
    case Type::Double: return u_.d == o.u_.d;
    case Type::Text: return *u_.text == *o.u_.text;
    case Type::Date: return u_.julianDay == o.u_.julianDay;
    case Type::Time: return u_.msecs == o.u_.msecs;
    case Type::DateTime: return u_.stamp == o.u_.stamp;
    case Type::Bytes: return *u_.bytes == *o.u_.bytes;
    }
    return false;
}

Value Value::fromVariant(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return Value(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return Value(v.toDouble());
    case QMetaType::QDate:
        return Value(v.toDate());
    case QMetaType::QTime:
        return Value(v.toTime());
    case QMetaType::QDateTime:
        return Value(v.toDateTime());
    case QMetaType::QByteArray:
        return Value(v.toByteArray());
    default:
        return Value(v.toString());
    }
}

QVariant Value::toVariant() const
{
    switch (type()) {
    case Type::Null: return {};
    case Type::Int: return QVariant(u_.i);
    case Type::Double: return QVariant(u_.d);
    case Type::Text: return QVariant((*u_.text));
    case Type::Date: return QVariant(QDate::fromJulianDay(u_.julianDay));
    case Type::Time: return QVariant(QTime::fromMSecsSinceStartOfDay(u_.msecs));
    case Type::DateTime: return QVariant(stampToDateTime(u_.stamp));
    case Type::Bytes: return QVariant((*u_.bytes));
    }
    return {};
}

qint64 Value::toInt64() const
{
    switch (type()) {
    case Type::Int: return u_.i;
    case Type::Double: return qint64(std::llround(u_.d));
    case Type::Text: {
        const QString t = (*u_.text).trimmed();
        bool ok = false;
        const qint64 i = t.toLongLong(&ok);
        return ok ? i : qint64(std::llround(t.toDouble()));
    }
    default: return 0;
    }
}

double Value::toDouble() const
{
    switch (type()) {
    case Type::Int: return double(u_.i);
    case Type::Double: return u_.d;
    case Type::Text: return (*u_.text).trimmed().toDouble();
    default: return 0.0;
    }
}

QString Value::toString() const
{
    switch (type()) {
    case Type::Null: return {};
    case Type::Int: return QString::number(u_.i);
    case Type::Double: return QString::number(u_.d, 'g', 17);
    case Type::Text: return (*u_.text);
    case Type::Date: return QDate::fromJulianDay(u_.julianDay).toString(Qt::ISODate);
    case Type::Time: return QTime::fromMSecsSinceStartOfDay(u_.msecs).toString(Qt::ISODateWithMs);
    case Type::DateTime: return stampToDateTime(u_.stamp).toString(Qt::ISODateWithMs);
    case Type::Bytes: return QString::fromLatin1((*u_.bytes));
    }
    return {};
}

QDate Value::toDate() const
{
    switch (type()) {
    case Type::Date: return QDate::fromJulianDay(u_.julianDay);
    case Type::DateTime: return stampToDateTime(u_.stamp).date();
    case Type::Text: return QDate::fromString((*u_.text).trimmed(), Qt::ISODate);
    default: return {};
    }
}

QTime Value::toTime() const
{
    switch (type()) {
    case Type::Time: return QTime::fromMSecsSinceStartOfDay(u_.msecs);
    case Type::DateTime: return stampToDateTime(u_.stamp).time();
    case Type::Text: return QTime::fromString((*u_.text).trimmed(), Qt::ISODateWithMs);
    default: return {};
    }
}

QDateTime Value::toDateTime() const
{
    switch (type()) {
    case Type::DateTime: return stampToDateTime(u_.stamp);
    case Type::Date: return QDateTime(QDate::fromJulianDay(u_.julianDay), QTime(0, 0));
    case Type::Text: return QDateTime::fromString((*u_.text).trimmed(), Qt::ISODateWithMs);
    default: return {};
    }
}

QByteArray Value::toBytes() const
{
    switch (type()) {
    case Type::Bytes: return (*u_.bytes);
    case Type::Null: return {};
    default: return toString().toUtf8();
    }
}
static_assert(sizeof(Value) == 16, "a Value stays 16 bytes");
