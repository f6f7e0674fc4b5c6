#pragma once

#include "shell/CalendarEditors.h"

#include <QStringList>

#include <functional>

// The calendar's editors and alarm component as the record handlers see
// them, writing down every call in order.
class RecordingCalendar final : public CalendarEditors
{
public:
    QStringList calls;
    // Runs when an editor opens (to look at the record at that moment).
    std::function<void()> onOpen;

    void suspendAlarms() override { calls << QStringLiteral("suspend"); }
    void resumeAlarms() override { calls << QStringLiteral("resume"); }
    void clearAnniversaryMarks() override { calls << QStringLiteral("clear"); }
    void setAnniversaryMark(Anniversary kind) override
    {
        static const char* const names[] = {"client", "contact", "translator"};
        calls << QStringLiteral("mark ") + QLatin1String(names[int(kind)]);
    }
    void openAnniversaryEditor() override { open(QStringLiteral("open anniversary")); }
    void openStaffAppointmentEditor() override { open(QStringLiteral("open staff")); }
    void openTranslatorAppointmentEditor() override { open(QStringLiteral("open translator")); }

private:
    void open(const QString& call)
    {
        calls << call;
        if (onOpen)
            onOpen();
    }
};
