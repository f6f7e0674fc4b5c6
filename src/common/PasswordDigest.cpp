/*
 * Makes and checks stored password values. make draws a salt with randomBytes, stretches the
 * password with derive and joins scheme, work factor, salt and key with '$'. check either
 * recomputes the unsalted legacy hex digest, or splits the stored value with parse, derives again
 * with the stored salt and work factor, and compares the keys with sameBytes. A match is flagged
 * as outdated when it came from a legacy value or a smaller work factor. makeOneTimePassword
 * shares only the random source.
 */
#include "common/PasswordDigest.h"

#include "common/Cp1254.h"
#include "common/ReusedCodes.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace PasswordDigest {

namespace {

// Base64 never produces '$', so a value joined by make splits into exactly four parts.
constexpr QChar kSeparator = u'$';
constexpr int kLegacyLength = 40;

struct Parsed
{
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    // RAND_bytes returns 1 only on success; any other result throws instead of returning unfilled
    // bytes.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), count) != 1)
        throw std::runtime_error("no random bytes from the system");
    return bytes;
}

QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    const QByteArray secret = password.toUtf8();
    QByteArray key(kKeyBytes, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(secret.constData(), static_cast<int>(secret.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), kKeyBytes, reinterpret_cast<unsigned char*>(key.data()))
        != 1)
        throw std::runtime_error("PBKDF2 failed");
    return key;
}

std::optional<QByteArray> base64(const QString& text)
{
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Both undecodable text and an empty field give nullopt.
    if (!decoded || text.isEmpty())
        return std::nullopt;
    return decoded.decoded;
}

std::optional<Parsed> parse(const QString& stored)
{
    const QStringList parts = stored.split(kSeparator);
    if (parts.size() != 4 || parts[0] != QLatin1String(kScheme))
        return std::nullopt;
    Parsed p;
    // Digits only: no sign, blank or leading zero slips past toInt().
    const QString& count = parts[1];
    if (count.isEmpty() || count.size() > 9 || count.startsWith(u'0')
        || !std::all_of(count.begin(), count.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    // At most nine digits keep toInt within int range, since 999999999 is below 2^31.
    p.iterations = count.toInt();
    if (p.iterations < kMinIterations || p.iterations > kMaxIterations)
        return std::nullopt;
    const auto salt = base64(parts[2]);
    const auto key = base64(parts[3]);
    // The salt may be 16 to 64 bytes; the key must be exactly 32, the length derive produces.
    if (!salt || !key || salt->size() < kSaltBytes || salt->size() > 4 * kSaltBytes || key->size() != kKeyBytes)
        return std::nullopt;
    p.salt = *salt;
    p.key = *key;
    return p;
}

bool legacy(const QString& stored)
{
    // Forty hex digits of either case are accepted; check upper-cases the stored value before
    // comparing it with the upper-case digest.
    return stored.size() == kLegacyLength && std::all_of(stored.begin(), stored.end(), [](QChar c) {
               return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
           });
}

bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    // The size test comes first because CRYPTO_memcmp compares a fixed length; for equal sizes the
    // comparison takes the same time whichever bytes differ.
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0;
}

} // namespace

QString make(const QString& password) { return make(password, kIterations); }

QString make(const QString& password, int iterations)
{
    if (iterations < kMinIterations || iterations > kMaxIterations)
        throw std::invalid_argument("work factor out of range");
    const QByteArray salt = randomBytes(kSaltBytes);
    const QByteArray key = derive(password, salt, iterations);
    return QStringList{QLatin1String(kScheme), QString::number(iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(key.toBase64())}
        .join(kSeparator);
}

Result check(const QString& password, const QString& stored)
{
    if (legacy(stored)) {
        QByteArray typed;
        try {
            typed = HashTextToHex(password).toLatin1();
        } catch (const Cp1254Error&) {
            return {}; // no CP1254 form: it cannot be what the old digest was made of
        }
        // A legacy value is always reported outdated, so on a match the caller replaces it with a
        // salted one.
        return {sameBytes(typed, stored.toUpper().toLatin1()), true};
    }
    const std::optional<Parsed> p = parse(stored);
    if (!p)
        return {};
    // The value is outdated when its stored work factor is below the current kIterations, for
    // example 100000.
    return {sameBytes(derive(password, p->salt, p->iterations), p->key), p->iterations < kIterations};
}

bool wellFormed(const QString& stored) { return legacy(stored) || parse(stored).has_value(); }

QString makeOneTimePassword()
{
    static constexpr char kAlphabet[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    constexpr int kSize = sizeof kAlphabet - 1; // 57
    constexpr int kLength = 12;
    // Bytes at or above the largest multiple of the alphabet's size are
    // drawn again, so every character is equally likely.
    constexpr int kLimit = 256 - 256 % kSize;
    QString out;
    // Each pass draws a fresh batch of twelve bytes, until twelve characters have been kept.
    while (out.size() < kLength) {
        for (const char b : randomBytes(kLength)) {
            const int v = static_cast<unsigned char>(b);
            if (v < kLimit && out.size() < kLength)
                out += QLatin1Char(kAlphabet[v % kSize]);
        }
    }
    return out;
}

} // namespace PasswordDigest
