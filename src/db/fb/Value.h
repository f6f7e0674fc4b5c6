#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include <variant>
#include <vector>

// One column value of a row or one statement parameter: NULL, a 64-bit
// integer (BIGINT, INTEGER, SMALLINT), a double (DOUBLE PRECISION, FLOAT), a
// text (VARCHAR, CHAR, BLOB SUB_TYPE TEXT), a date, a time of day, a timestamp
// or raw bytes (binary BLOB, OCTETS). 32 bytes; only a text or bytes value
// owns heap memory.
class Value
{
public:
    enum class Type { Null, Int, Double, Text, Date, Time, DateTime, Bytes };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : v_(qint64(v)) {}
    Value(qint64 v) : v_(v) {}
    Value(double v) : v_(v) {}
    Value(const QString& v) : v_(v) {}
    Value(QString&& v) : v_(std::move(v)) {}
    Value(const char* utf8) : v_(QString::fromUtf8(utf8)) {}
    Value(QDate v);          // an invalid date is NULL
    Value(QTime v);          // an invalid time is NULL
    Value(const QDateTime& v); // an invalid timestamp is NULL
    Value(const QByteArray& v) : v_(v) {}

    // QVariant → Value: null/invalid → Null, integral and bool → Int, float → Double,
    // QString → Text, QDate/QTime/QDateTime, QByteArray → Bytes; anything else → its string form.
    static Value fromVariant(const QVariant& v);
    QVariant toVariant() const; // Null → a null QVariant of no type

    Type type() const { return Type(v_.index()); }
    bool isNull() const { return v_.index() == 0; }

    // Conversions, lenient the way a dataset field is: a number from a text is
    // parsed, a text from a number/date is formatted; NULL gives 0, "", invalid.
    qint64 toInt64() const;
    int toInt() const { return int(toInt64()); }
    double toDouble() const;
    QString toString() const;
    QDate toDate() const;
    QTime toTime() const;
    QDateTime toDateTime() const;
    QByteArray toBytes() const;

    // Direct access without conversion; only valid for the matching type().
    qint64 asInt64() const { return std::get<qint64>(v_); }
    double asDouble() const { return std::get<double>(v_); }
    const QString& asText() const { return std::get<QString>(v_); }

    bool operator==(const Value& o) const { return v_ == o.v_; }
    bool operator!=(const Value& o) const { return !(v_ == o.v_); }

private:
    std::variant<std::monostate, qint64, double, QString, QDate, QTime, QDateTime, QByteArray> v_;
};

// One fetched row, one Value per result column, in column order.
using Row = std::vector<Value>;
