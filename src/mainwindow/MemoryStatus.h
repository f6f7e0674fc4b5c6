#pragma once

#include <QLocale>
#include <QString>

// The machine's physical memory, as the about box shows it.
struct MemoryStatus
{
    qint64 totalKB = 0;  // total physical memory in kilobytes
    int loadPercent = 0; // share of it in use, 0..100

    // Reads the kernel's memory report ("MemTotal:", "MemAvailable:" in kB;
    // without MemAvailable, free + buffers + page cache count as available).
    // An unreadable report gives zeros.
    static MemoryStatus read(const QString& path = QStringLiteral("/proc/meminfo"));

    // The total with thousands separators and " KB" ("16.318.504 KB" in a
    // Turkish locale); like the format "#,###", zero gives no digits.
    static QString formatTotal(qint64 kilobytes, const QLocale& locale = QLocale());
    // "75 %".
    static QString formatLoad(int percent);
};
