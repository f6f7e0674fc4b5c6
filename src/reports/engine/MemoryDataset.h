#pragma once

#include "common/KeyRuns.h"
#include "reports/engine/ReportDataset.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <span>
#include <vector>

// A dataset held in memory: columns with aliases and formats, rows in the
// order they were added. A detail is linked to a master and then shows only
// the rows that belong to the master's current row.
class MemoryDataset : public ReportDataset
{
public:
    using BelongsTo = std::function<bool(int masterRow, int detailRow)>;

    explicit MemoryDataset(const QStringList& columns = {});

    void setAlias(const QString& column, const QString& alias);
    void setDisplayFormat(const QString& column, const QString& format);
    void addRow(const QVariantList& values);

    // Shows only the rows for which belongsTo(master's current row, row) holds
    // (every row is tried whenever the master moves).
    void linkToMaster(MemoryDataset& master, BelongsTo belongsTo);
    // The usual link: the detail column equals the master column. The detail
    // rows are indexed by their key, so a move of the master costs only the
    // rows it shows.
    void linkToMaster(MemoryDataset& master, const QString& masterColumn, const QString& detailColumn);

    int columnCount() const override { return static_cast<int>(columns_.size()); }
    QString columnName(int column) const override { return columns_.value(column); }
    QString columnAlias(int column) const override { return aliases_.value(column); }
    QString displayFormat(int column) const override { return formats_.value(column); }
    int rowCount() const override { return static_cast<int>(visible_.size()); }
    // Final: both read the same rows, and the engine reads through either.
    QVariant value(int row, int column) const final;
    const QVariant* storedValue(int row, int column) const final;
    void setCurrentRow(int row) override;

    int currentRow() const { return current_; }
    const QVariantList& storedRow(int index) const { return rows_.at(index); }

private:
    void masterMoved(int masterRow);
    void link(MemoryDataset& master);
    // The index key of a value: values equal as QVariant give equal keys.
    // Whole numbers (1 and 1.0 alike) are keyed as numbers, the rest as texts.
    static std::optional<qlonglong> wholeNumberOf(const QVariant& value);
    static QString keyOf(const QVariant& value);
    static bool sameKey(const QVariant& a, const QVariant& b);
    void index(const QVariant& key, int row);
    std::span<const int> rowsOf(const QVariant& key);

    QStringList columns_;
    QStringList aliases_;
    QStringList formats_;
    QList<QVariantList> rows_;
    std::vector<int> visible_;     // indexes into rows_
    QList<MemoryDataset*> details_;
    BelongsTo belongsTo_;
    MemoryDataset* master_ = nullptr;
    int masterColumn_ = -1;                 // keyed link: the master's column
    int detailColumn_ = -1;                 // keyed link: this dataset's column
    KeyRuns byNumber_;                         // keyed link: rows_ indexes by whole-number key
    QHash<QString, std::vector<int>> byKey_;   // keyed link: rows_ indexes by any other key
    int current_ = 0;
    int masterRow_ = -1;
};
