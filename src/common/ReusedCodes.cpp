#include "common/ReusedCodes.h"

#include "common/ConstantsUnt.h"
#include "common/Cp1254.h"
#include "common/Money.h"

#include <QFile>

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

#include <QFileInfo>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Large enough that the system calls cost nothing next to the digest, small
// enough to stay in the processor's second-level cache.
constexpr qint64 kBlockSize = 256 * 1024;

constexpr char kHexDigits[] = "0123456789ABCDEF";

void appendHex(QString& out, const unsigned char* bytes, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i) {
        out += QLatin1Char(kHexDigits[bytes[i] >> 4]);
        out += QLatin1Char(kHexDigits[bytes[i] & 0x0F]);
    }
}

// One SHA-1 computation through OpenSSL's EVP interface.
class Sha1
{
public:
    Sha1()
        : ctx_(EVP_MD_CTX_new())
    {
        if (!ctx_ || EVP_DigestInit_ex(ctx_.get(), EVP_sha1(), nullptr) != 1)
            throw std::runtime_error("SHA-1 is not available from libcrypto");
    }

    void update(const void* data, size_t size)
    {
        if (EVP_DigestUpdate(ctx_.get(), data, size) != 1)
            throw std::runtime_error("SHA-1 computation failed");
    }

    QString hex()
    {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        if (EVP_DigestFinal_ex(ctx_.get(), digest, &size) != 1)
            throw std::runtime_error("SHA-1 computation failed");
        QString out;
        out.reserve(2 * size);
        appendHex(out, digest, size);
        return out;
    }

private:
    struct Free
    {
        void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
    };
    std::unique_ptr<EVP_MD_CTX, Free> ctx_;
};

std::function<void()>& currencyFormatStep()
{
    static std::function<void()> step;
    return step;
}

} // namespace

FileReadError::FileReadError(const QString& p, const QString& r)
    : std::runtime_error(K::FileCannotBeRead.arg(p, r).toStdString())
    , path(p)
    , reason(r)
{
}

FileChangedError::FileChangedError(const QString& p, qint64 size, qint64 read)
    : FileReadError(p, K::FileChangedWhileRead.arg(size).arg(read))
{
}

namespace {

// Reads the file block by block into the digest; `afterBlock` is told the
// bytes read so far and the file's size and may stop the reading (false).
// Why a file did not open, in the user's words where the cause is a common one.
QString openFailure(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return K::FileMissing;
    case EACCES:
    case EPERM:
        return K::FileNoPermission;
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

// Opens a regular file for reading. A FIFO, a device or a folder is refused
// before anything is read from it: a FIFO's open alone would wait for a
// writer, a device such as /dev/zero never ends.
void openRegularFile(QFile& file, const QString& path)
{
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw FileReadError(path, openFailure(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw FileReadError(path, K::FileNotRegular);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw FileReadError(path, file.errorString());
    }
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
#else
    file.setFileName(path);
    if (!QFileInfo(path).isFile())
        throw FileReadError(path, K::FileNotRegular);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw FileReadError(path, file.errorString());
#endif
}

std::optional<QString> digestFile(const QString& path, const std::function<bool(qint64, qint64)>& afterBlock)
{
    QFile file;
    openRegularFile(file, path);

    Sha1 sha;
    const qint64 total = file.size();
    qint64 done = 0;
    const auto buffer = std::make_unique_for_overwrite<char[]>(kBlockSize);
    // As many bytes as the file had when the reading began (a file that keeps
    // growing would otherwise be read for ever); one whose size the system
    // gives as 0 is read to its end.
    for (;;) {
        const qint64 want = total > 0 ? std::min(kBlockSize, total - done) : kBlockSize;
        if (want <= 0)
            break;
        const qint64 n = file.read(buffer.get(), want);
        if (n < 0)
            throw FileReadError(path, file.errorString());
        if (n == 0)
            break;
        sha.update(buffer.get(), static_cast<size_t>(n));
        done += n;
        if (afterBlock && !afterBlock(done, total))
            return std::nullopt;
    }
    // A file that grew or shrank while it was read has no one digest.
    if ((total > 0 && done != total) || file.size() != total)
        throw FileChangedError(path, total, done);
    return sha.hex();
}

} // namespace

QString ReusedCodes::HashFileToHex(const QString& path) { return *digestFile(path, {}); }

std::optional<QString> ReusedCodes::HashFileToHex(const QString& path, DigestProgress& progress)
{
    return digestFile(path, [&progress](qint64 done, qint64 total) { return progress.step(done, total); });
}

QString ReusedCodes::HashBytesToHex(QByteArrayView bytes)
{
    Sha1 sha;
    sha.update(bytes.data(), static_cast<size_t>(bytes.size()));
    return sha.hex();
}

QString ReusedCodes::HashTextToHex(const QString& text) { return HashBytesToHex(Cp1254::encode(text)); }

QString ReusedCodes::StreamToHex(QIODevice& stream)
{
    if (!stream.isOpen() || !stream.isReadable() || stream.isSequential())
        throw std::invalid_argument("StreamToHex needs an open, readable, random-access device");

    // Puts the device back where it was, also when reading fails.
    struct Restore
    {
        QIODevice& device;
        qint64 position;
        ~Restore() { device.seek(position); }
    } restore{stream, stream.pos()};

    QString out;
    out.reserve(2 * stream.size());
    if (!stream.seek(0))
        throw std::runtime_error("StreamToHex: the device cannot go back to its start");
    char block[4096];
    for (;;) {
        const qint64 n = stream.read(block, sizeof block);
        if (n < 0)
            throw std::runtime_error("StreamToHex: " + stream.errorString().toStdString());
        if (n == 0)
            break;
        appendHex(out, reinterpret_cast<const unsigned char*>(block), n);
    }
    return out;
}

void ReusedCodes::ApplyInvoiceCurrencyFormat()
{
    if (const auto& step = currencyFormatStep())
        step();
}

void ReusedCodes::SetApplyInvoiceCurrencyFormat(std::function<void()> step)
{
    currencyFormatStep() = std::move(step);
}

int ReusedCodes::PixelsToMM(int pixels, int pixelsPerInch)
{
    if (pixelsPerInch <= 0)
        throw std::invalid_argument("PixelsToMM: pixels per inch must be positive");
    if (pixels <= 0)
        return 0;
    // pixels ÷ ppi × 25.4, exactly: pixels × 254 ÷ (ppi × 10)
    return static_cast<int>(*Decimal::roundedDivide(__int128(pixels) * 254, __int128(pixelsPerInch) * 10));
}

int ReusedCodes::MMToPixels(int millimetres, int pixelsPerInch)
{
    if (pixelsPerInch <= 0)
        throw std::invalid_argument("MMToPixels: pixels per inch must be positive");
    if (millimetres <= 0)
        return 0;
    // ppi × (mm ÷ 25.4), exactly: ppi × mm × 10 ÷ 254
    const auto pixels = *Decimal::roundedDivide(__int128(pixelsPerInch) * millimetres * 10, 254);
    if (pixels > std::numeric_limits<int>::max())
        throw std::overflow_error("MMToPixels: the distance does not fit in pixels");
    return static_cast<int>(pixels);
}
