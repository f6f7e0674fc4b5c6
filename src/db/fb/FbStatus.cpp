#include "db/fb/FbStatus.h"

#include "db/fb/Client.h"
#include "db/fb/DbServerError.h"

FbStatus::FbStatus(Client& client)
    : client_(client)
    , status_(client.master()->getStatus())
    , wrapper_(status_)
{
}

FbStatus::~FbStatus()
{
    status_->dispose();
}

DbServerError serverError(Client& client, const Firebird::IStatus* status)
{
    // formatStatus takes a non-const status although it only reads it.
    auto* st = const_cast<Firebird::IStatus*>(status);
    char buffer[4096];
    const unsigned n = client.util()->formatStatus(buffer, sizeof buffer, st);
    QString text = QString::fromLocal8Bit(buffer, int(qMin<unsigned>(n, sizeof buffer)));
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);

    const intptr_t* errors = st->getErrors();
    long gds = 0;
    if (errors && errors[0] == isc_arg_gds)
        gds = long(errors[1]);
    int sqlCode = 0;
    if (auto fn = client.sqlCodeFunction(); fn && errors)
        sqlCode = fn(errors);
    return DbServerError(text, sqlCode, gds);
}
