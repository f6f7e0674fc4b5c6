#pragma once

#include <QByteArray>

#include <optional>

// Unpacks gzip data (templates saved compressed start with the gzip magic).
class GzipInflater
{
public:
    static bool isGzip(const QByteArray& data);
    // The unpacked bytes, or nothing when the data is damaged.
    static std::optional<QByteArray> inflate(const QByteArray& data);
};
