#pragma once

#include <QString>

// An entry of the report's outline (a group or a band with an outline text):
// where it starts and how deep it is nested.
struct OutlineEntry
{
    QString text;
    int page = 0;       // zero-based page index
    double y = 0.0;     // pixels from the top of the paper
    int level = 0;

    bool operator==(const OutlineEntry&) const = default;
};
