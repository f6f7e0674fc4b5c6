#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// A statement text with its named parameters turned into "?" placeholders,
// the way the server wants it (internal to Statement).
struct ParsedSql
{
    QString text;                 // the text to prepare
    QStringList names;            // distinct names, in order of first occurrence
    std::vector<int> nameOfSlot;  // per "?" of text: index into names, -1 for a plain "?"
    bool passedThrough = false;   // PSQL text left untouched

    static ParsedSql parse(const QString& sql);
};
