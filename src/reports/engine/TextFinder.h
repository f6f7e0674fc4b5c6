#pragma once

#include <QString>

#include <optional>

struct PreparedReport;

// Finds texts on the pages of a prepared report, item by item, ignoring case
// by the Turkish rules (I/ı, İ/i).
class TextFinder
{
public:
    struct Hit
    {
        int page = -1;
        int item = -1;
        bool operator==(const Hit&) const = default;
    };

    // The first text item after `after` (in page order, wrapping round to the
    // first page) that contains the text; nothing when no item does.
    static std::optional<Hit> next(const PreparedReport& report, const QString& text, Hit after);
    static std::optional<Hit> first(const PreparedReport& report, const QString& text);
};
