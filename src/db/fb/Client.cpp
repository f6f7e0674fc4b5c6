#include "db/fb/Client.h"

#include "db/fb/DbClientError.h"
#include "db/fb/FbStatus.h"

#include <QFile>

#include <dlfcn.h>

Client& Client::instance()
{
    static Client client{QString::fromLatin1(defaultLibrary)};
    return client;
}

Client::Client(const QString& library)
    : library_(library)
{
    // The library stays loaded for the rest of the process once opened: it
    // runs threads of its own and must not be unloaded under them.
    handle_ = dlopen(QFile::encodeName(library).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error_ = QStringLiteral("Cannot load the Firebird client library %1: %2")
                     .arg(library, QString::fromLocal8Bit(why ? why : "unknown error"));
        return;
    }
    using MasterFn = Firebird::IMaster* (*)();
    auto getMaster = reinterpret_cast<MasterFn>(dlsym(handle_, "fb_get_master_interface"));
    if (!getMaster) {
        error_ = QStringLiteral("The Firebird client library %1 has no fb_get_master_interface").arg(library);
        return;
    }
    sqlCode_ = reinterpret_cast<SqlCodeFn>(dlsym(handle_, "isc_sqlcode"));
    master_ = getMaster();
    if (!master_) {
        error_ = QStringLiteral("The Firebird client library %1 returned no master interface").arg(library);
        return;
    }
    provider_ = master_->getDispatcher();
}

Client::~Client()
{
    if (provider_)
        provider_->release();
}

void Client::ensureAvailable() const
{
    if (!available())
        throw DbClientError(error_);
}

Firebird::IUtil* Client::util() const
{
    return master_ ? master_->getUtilInterface() : nullptr;
}
