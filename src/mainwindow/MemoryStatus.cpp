#include "mainwindow/MemoryStatus.h"

#include <QFile>
#include <QHash>
#include <QTextStream>

MemoryStatus MemoryStatus::read(const QString& path)
{
    MemoryStatus status;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return status;
    QHash<QString, qint64> kb;
    QTextStream in(&file);
    for (QString line = in.readLine(); !line.isNull(); line = in.readLine()) {
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            continue;
        const QString value = line.mid(colon + 1).trimmed().section(QLatin1Char(' '), 0, 0);
        bool ok = false;
        const qint64 n = value.toLongLong(&ok);
        if (ok)
            kb.insert(line.left(colon), n);
    }
    status.totalKB = kb.value(QStringLiteral("MemTotal"));
    if (status.totalKB <= 0)
        return MemoryStatus{};
    const qint64 available = kb.contains(QStringLiteral("MemAvailable"))
        ? kb.value(QStringLiteral("MemAvailable"))
        : kb.value(QStringLiteral("MemFree")) + kb.value(QStringLiteral("Buffers")) + kb.value(QStringLiteral("Cached"));
    const qint64 used = qBound<qint64>(0, status.totalKB - available, status.totalKB);
    status.loadPercent = int((used * 100 + status.totalKB / 2) / status.totalKB);
    return status;
}

QString MemoryStatus::formatTotal(qint64 kilobytes, const QLocale& locale)
{
    QLocale grouped = locale;
    grouped.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    const QString digits = kilobytes == 0 ? QString() : grouped.toString(kilobytes);
    return digits + QStringLiteral(" KB");
}

QString MemoryStatus::formatLoad(int percent)
{
    return QString::asprintf("%d %%", percent);
}
