#include "reports/engine/GzipInflater.h"

#include <zlib.h>

bool GzipInflater::isGzip(const QByteArray& data)
{
    return data.size() >= 2 && static_cast<unsigned char>(data[0]) == 0x1f
        && static_cast<unsigned char>(data[1]) == 0x8b;
}

std::optional<QByteArray> GzipInflater::inflate(const QByteArray& data, qsizetype maxSize, bool* tooLarge)
{
    if (tooLarge)
        *tooLarge = false;
    z_stream stream {};
    // 16 + MAX_WBITS: expect the gzip header and trailer.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return std::nullopt;

    QByteArray out;
    char buffer[64 * 1024];
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = static_cast<uInt>(data.size());
    int rc = Z_OK;
    while (rc == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        rc = ::inflate(&stream, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        const auto produced = static_cast<qsizetype>(sizeof buffer - stream.avail_out);
        if (out.size() + produced > maxSize) {
            if (tooLarge)
                *tooLarge = true;
            rc = Z_BUF_ERROR;
            break;
        }
        out.append(buffer, produced);
        if (rc == Z_OK && stream.avail_in == 0 && stream.avail_out != 0)
            break;  // input ended before the end of the stream
    }
    inflateEnd(&stream);
    if (rc != Z_STREAM_END)
        return std::nullopt;
    return out;
}
