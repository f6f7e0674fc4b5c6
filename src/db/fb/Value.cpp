#include "db/fb/Value.h"

#include <QLocale>

#include <cmath>

Value::Value(QDate v)
{
    if (v.isValid())
        v_ = v;
}

Value::Value(QTime v)
{
    if (v.isValid())
        v_ = v;
}

Value::Value(const QDateTime& v)
{
    if (v.isValid())
        v_ = v;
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
    case Type::Int: return QVariant(std::get<qint64>(v_));
    case Type::Double: return QVariant(std::get<double>(v_));
    case Type::Text: return QVariant(std::get<QString>(v_));
    case Type::Date: return QVariant(std::get<QDate>(v_));
    case Type::Time: return QVariant(std::get<QTime>(v_));
    case Type::DateTime: return QVariant(std::get<QDateTime>(v_));
    case Type::Bytes: return QVariant(std::get<QByteArray>(v_));
    }
    return {};
}

qint64 Value::toInt64() const
{
    switch (type()) {
    case Type::Int: return std::get<qint64>(v_);
    case Type::Double: return qint64(std::llround(std::get<double>(v_)));
    case Type::Text: {
        const QString t = std::get<QString>(v_).trimmed();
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
    case Type::Int: return double(std::get<qint64>(v_));
    case Type::Double: return std::get<double>(v_);
    case Type::Text: return std::get<QString>(v_).trimmed().toDouble();
    default: return 0.0;
    }
}

QString Value::toString() const
{
    switch (type()) {
    case Type::Null: return {};
    case Type::Int: return QString::number(std::get<qint64>(v_));
    case Type::Double: return QString::number(std::get<double>(v_), 'g', 17);
    case Type::Text: return std::get<QString>(v_);
    case Type::Date: return std::get<QDate>(v_).toString(Qt::ISODate);
    case Type::Time: return std::get<QTime>(v_).toString(Qt::ISODateWithMs);
    case Type::DateTime: return std::get<QDateTime>(v_).toString(Qt::ISODateWithMs);
    case Type::Bytes: return QString::fromLatin1(std::get<QByteArray>(v_));
    }
    return {};
}

QDate Value::toDate() const
{
    switch (type()) {
    case Type::Date: return std::get<QDate>(v_);
    case Type::DateTime: return std::get<QDateTime>(v_).date();
    case Type::Text: return QDate::fromString(std::get<QString>(v_).trimmed(), Qt::ISODate);
    default: return {};
    }
}

QTime Value::toTime() const
{
    switch (type()) {
    case Type::Time: return std::get<QTime>(v_);
    case Type::DateTime: return std::get<QDateTime>(v_).time();
    case Type::Text: return QTime::fromString(std::get<QString>(v_).trimmed(), Qt::ISODateWithMs);
    default: return {};
    }
}

QDateTime Value::toDateTime() const
{
    switch (type()) {
    case Type::DateTime: return std::get<QDateTime>(v_);
    case Type::Date: return QDateTime(std::get<QDate>(v_), QTime(0, 0));
    case Type::Text: return QDateTime::fromString(std::get<QString>(v_).trimmed(), Qt::ISODateWithMs);
    default: return {};
    }
}

QByteArray Value::toBytes() const
{
    switch (type()) {
    case Type::Bytes: return std::get<QByteArray>(v_);
    case Type::Null: return {};
    default: return toString().toUtf8();
    }
}
