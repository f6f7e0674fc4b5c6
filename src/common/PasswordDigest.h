#pragma once

#include <QString>

// The stored form of a password: the administrator password in the settings
// file and the users' digests in the user table.
//
//   pbkdf2-sha256$<iterations>$<salt, base64>$<derived key, base64>
//
// PBKDF2-HMAC-SHA256 over the password's UTF-8 bytes, with a random 16-byte
// salt per entry and a 32-byte key. kIterations is set so that one check takes
// about a tenth of a second here (bench_password_digest measures it). Digests
// of earlier versions, 40 hexadecimal digits of an unsalted SHA-1 of the
// password's CP1254 bytes, are still accepted, and reported as outdated so
// that the caller stores make(password) in their place.
//
//   const PasswordDigest::Result r = PasswordDigest::check(typed, stored);
//   if (r.matches && r.outdated)
//       store(PasswordDigest::make(typed));
namespace PasswordDigest {

inline constexpr const char* kScheme = "pbkdf2-sha256";
inline constexpr int kIterations = 400000;
inline constexpr int kSaltBytes = 16;
inline constexpr int kKeyBytes = 32;
// A stored value asking for more work than this is refused unread: a planted
// value must not hold the program for minutes.
inline constexpr int kMaxIterations = 4 * kIterations;
inline constexpr int kMinIterations = 1000;

// A new stored value for `password`, with a fresh salt. Throws
// std::runtime_error when the system gives no random bytes.
QString make(const QString& password);
// The same with a given work factor (kMinIterations..kMaxIterations).
QString make(const QString& password, int iterations);

struct Result
{
    bool matches = false;
    // The stored value is of an earlier form or a smaller work factor.
    bool outdated = false;
};

// Whether `password` is the one `stored` was made from; the keys are
// compared in constant time. An empty, malformed or unknown stored value
// matches nothing.
Result check(const QString& password, const QString& stored);

// Whether `stored` is a value check() can read at all.
bool wellFormed(const QString& stored);

// A random password for an account the administrator hands on once: 12
// letters and digits, without the look-alikes 0/O, 1/l/I.
QString makeOneTimePassword();

} // namespace PasswordDigest
