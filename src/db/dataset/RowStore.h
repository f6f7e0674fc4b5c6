#pragma once

#include "db/fb/Value.h"

#include <QVariant>

#include <cstddef>
#include <memory>
#include <vector>

// The rows of a dataset, kept compactly: a large office database holds
// hundreds of thousands of short rows, and a vector of QVariants (32 bytes a
// value, a heap block per text in UTF-16) takes five to six times the bytes
// the server sends.
//
// Each row is one block in a chunked arena: a small header, one offset per
// column and then the values, each a type tag and its bytes (integers in 4 or
// 8 bytes, dates and times as numbers, texts in UTF-8). Values of other types
// (rare: a column no table declares) are kept aside as QVariants, so every
// value comes back exactly as it was stored, type included.
//
// A changed row is written anew at the arena's end; the old block stays until
// the store is cleared (a user changes few rows between two openings).
class RowStore
{
public:
    using Values = std::vector<QVariant>;

    RowStore();
    ~RowStore();
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    int size() const { return int(rows_.size()); }
    bool empty() const { return rows_.empty(); }
    void clear();
    void reserve(size_t rows) { rows_.reserve(rows); }

    // A column the row does not have (added to the dataset after the row) is NULL.
    QVariant value(int row, int column) const;
    bool isNull(int row, int column) const;
    // Every value of a row, padded with NULLs to width columns.
    Values row(int row, int width) const;

    void append(const Values& values);
    void appendNulls(int width);
    void setRow(int row, const Values& values);
    void setValue(int row, int column, const QVariant& value, int width);
    void erase(int row);

    // Fetching: a row built straight from the server's values, without
    // QVariants in between. begin(width), set() for the columns that have a
    // value (the others stay NULL), then commit() appends the row.
    class Builder
    {
    public:
        explicit Builder(RowStore& store) : store_(store) {}
        void begin(int width);
        void set(int column, Value&& value);
        void commit();

    private:
        RowStore& store_;
        std::vector<Value> slots_;
    };

    // Bytes the store holds (arena chunks, the row index, the values kept aside).
    size_t bytesHeld() const;

private:
    class Encoder;
    friend class Builder;

    const unsigned char* allocate(const unsigned char* data, size_t size);
    const unsigned char* encode(const Values& values);

    std::vector<const unsigned char*> rows_;
    std::vector<std::unique_ptr<unsigned char[]>> chunks_;
    std::vector<size_t> chunkSizes_;
    size_t chunkUsed_ = 0; // of the last chunk
    std::vector<QVariant> aside_;
    std::vector<unsigned char> scratch_;
};
