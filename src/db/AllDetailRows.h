#pragma once

#include "common/KeyRuns.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

class Dataset;
class TVOXA_DM;
struct DatasetDef;

// Every row of the data module's detail lists, each list read with one select
// for all its masters and grouped by the master's key. What walks many master
// rows (a report) reads their details from here instead of moving the master,
// which would ask the server once per master row. A list is read when it is
// first asked for, on the connection of its data-module dataset, with the same
// fields and look-ups (look-ups into another detail list look into all of its
// rows).
class AllDetailRows
{
public:
    explicit AllDetailRows(TVOXA_DM& dm);
    ~AllDetailRows();
    AllDetailRows(const AllDetailRows&) = delete;
    AllDetailRows& operator=(const AllDetailRows&) = delete;

    // Called while a list is read, with the rows read so far; false stops
    // the reading: that list and every list not read yet show no rows.
    void setReading(std::function<bool(int rowsRead)> goOn) { reading_ = std::move(goOn); }
    bool stopped() const { return stopped_; }
    // Rows read between two calls of the reading hook.
    static constexpr int ReadChunk = 2000;

    // Whether the rows of this data-module dataset can be read so.
    bool covers(const Dataset& detail) const;
    // The master's column whose value picks the detail's rows.
    QString masterColumn(const Dataset& detail) const;
    // Every row of the detail, open (read now if not yet): its fields are the
    // detail's, by name. DbError when the select fails.
    Dataset& rows(const Dataset& detail);
    // The detail's rows (indexes into rows()) that belong to the master row
    // whose masterColumn() holds `masterKey`, in the detail's own order.
    std::span<const int> rowsOf(const Dataset& detail, const QVariant& masterKey);

private:
    struct List
    {
        const DatasetDef* def = nullptr;
        std::unique_ptr<Dataset> rows;
        // The rows by their master's key: whole numbers (the office's keys)
        // in runs, other keys by their text.
        KeyRuns numbers;
        QHash<QString, std::vector<int>> byText;
        bool read = false;
    };
    List* find(const Dataset& detail) const;
    List& ready(const Dataset& detail);

    TVOXA_DM& dm_;
    std::map<const Dataset*, std::unique_ptr<List>> lists_;
    std::function<bool(int)> reading_;
    bool stopped_ = false;
};
