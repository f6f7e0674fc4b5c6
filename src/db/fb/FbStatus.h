#pragma once

// Internal to the database layer: the one place that includes the Firebird
// OO API header for the classes of this folder.

#include <firebird/Interface.h>

class Client;
class DbServerError;

// A status object of the OO API owned by one of our objects. Calls made with
// wrapper() throw Firebird::FbException; guarded() turns that into DbServerError.
class FbStatus
{
public:
    explicit FbStatus(Client& client);
    ~FbStatus();
    FbStatus(const FbStatus&) = delete;
    FbStatus& operator=(const FbStatus&) = delete;

    Firebird::ThrowStatusWrapper* wrapper() { return &wrapper_; }
    Client& client() const { return client_; }

private:
    Client& client_;
    Firebird::IStatus* status_;
    Firebird::ThrowStatusWrapper wrapper_;
};

// The server's error for a failed call: its formatted status text and codes.
DbServerError serverError(Client& client, const Firebird::IStatus* status);

// Runs f() and rethrows a Firebird::FbException as DbServerError.
template <class F>
decltype(auto) guarded(Client& client, F&& f)
{
    try {
        return f();
    } catch (const Firebird::FbException& e) {
        throw serverError(client, e.getStatus());
    }
}
