#pragma once

#include <QByteArray>

#include <optional>

// Unpacks gzip data (templates saved compressed start with the gzip magic).
class GzipInflater
{
public:
    static bool isGzip(const QByteArray& data);
    // The unpacked bytes, or nothing when the data is damaged or would unpack
    // to more than maxSize bytes (then *tooLarge is set). Unpacking stops as
    // soon as the limit is passed, so a hostile file costs no more than that.
    static std::optional<QByteArray> inflate(const QByteArray& data, qsizetype maxSize, bool* tooLarge = nullptr);
};
