#pragma once

#include <QDateTime>

#include <functional>

// The one source of "now" for defaults, alarms and the status bar. Tests put a
// fixed or stepping clock behind it.
class Clock
{
public:
    static QDateTime now();
    static QDate today() { return now().date(); }

    // Replaces the system clock until reset() (tests only).
    static void set(std::function<QDateTime()> source);
    static void reset();
};
