#pragma once

#include <QString>

#include <cstdint>

namespace Firebird {
class IMaster;
class IProvider;
class IUtil;
} // namespace Firebird

// The Firebird client library, loaded at run time. A library that cannot be
// loaded (or lacks its entry point) leaves the client unavailable with a
// reason; nothing crashes and nothing is linked against fbclient.
//
//   Client& c = Client::instance();
//   if (!c.available()) show(c.errorText());
class Client
{
public:
    // The library every connection uses by default.
    static constexpr const char* defaultLibrary = "libfbclient.so.2";

    // The process-wide client, loading the default library on first use.
    static Client& instance();

    // A client of its own over the given library file (tests use a bogus path).
    explicit Client(const QString& library);
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    bool available() const { return master_ != nullptr; }
    // Why the library is not available (empty when it is).
    QString errorText() const { return error_; }
    QString library() const { return library_; }
    // Throws DbClientError with errorText() when the library is not available.
    void ensureAvailable() const;

    // The OO API's entry objects; only valid when available().
    Firebird::IMaster* master() const { return master_; }
    Firebird::IUtil* util() const;
    // The dispatcher every attachment is made through (owned by the client).
    Firebird::IProvider* provider() const { return provider_; }

    // isc_sqlcode of the library (SQL code of a status vector), null when it lacks it.
    using SqlCodeFn = int (*)(const intptr_t*);
    SqlCodeFn sqlCodeFunction() const { return sqlCode_; }

private:
    QString library_;
    QString error_;
    void* handle_ = nullptr;
    Firebird::IMaster* master_ = nullptr;
    Firebird::IProvider* provider_ = nullptr;
    SqlCodeFn sqlCode_ = nullptr;
};
