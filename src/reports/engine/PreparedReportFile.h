#pragma once

#include <QString>

#include <optional>

struct PreparedReport;

// Saves and loads prepared reports in the program's own file format, so a
// report can be looked at or printed again later without its data.
class PreparedReportFile
{
public:
    static inline const QString Suffix = QStringLiteral("vxr");

    static bool save(const PreparedReport& report, const QString& path);
    // Nothing when the file is missing or not a prepared report.
    static std::optional<PreparedReport> load(const QString& path);
};
