#include "schedule/office/AppointmentChecks.h"

namespace AppointmentChecks {

QString problem(const QDateTime& start, const QDateTime& end, const QString& description)
{
    if (end < start)
        return EndBeforeStart;
    if (description.size() > DescriptionWidth)
        return DescriptionTooLong;
    return {};
}

} // namespace AppointmentChecks
