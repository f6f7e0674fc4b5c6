#pragma once

#include "db/dataset/Dataset.h"

#include <QString>
#include <QVariant>

// A read-only query of the data module opened with its parameter for one
// look-up, and closed again when the look-up ends, whatever happens in
// between (a query is open only for as long as one search needs it).
//
//   OpenQuery found(dm.dataset(Datasets::IBQueryFindSha1Hash), "ARANAN_HASH", digest);
//   if (!found->isEmpty()) ...
class OpenQuery
{
public:
    OpenQuery(Dataset& query, const QString& param, const QVariant& value)
        : query_(query)
    {
        query_.setParam(param, value);
        query_.open();
    }
    ~OpenQuery()
    {
        try {
            query_.close();
        } catch (const std::exception&) {
            // a query that cannot even close has nothing more to give back
        }
    }
    OpenQuery(const OpenQuery&) = delete;
    OpenQuery& operator=(const OpenQuery&) = delete;

    Dataset* operator->() const { return &query_; }
    Dataset& operator*() const { return query_; }

private:
    Dataset& query_;
};
