#include "schedule/component/AppointmentIdGenerator.h"

#include "common/Clock.h"

#include <QRandomGenerator>

namespace {
const QDate dayZero(1899, 12, 30);

QString randomLetters()
{
    QString letters;
    letters.reserve(AppointmentIdGenerator::LetterCount);
    for (int i = 0; i < AppointmentIdGenerator::LetterCount; ++i)
        letters += QChar(u'A' + QRandomGenerator::global()->bounded(25)); // A..Y
    return letters;
}
} // namespace

double AppointmentIdGenerator::dayNumber(const QDateTime& moment)
{
    const double days = double(dayZero.daysTo(moment.date()));
    const double fraction = moment.time().msecsSinceStartOfDay() / 86400000.0;
    return days >= 0 ? days + fraction : days - fraction;
}

QString AppointmentIdGenerator::numberText(const QDateTime& moment, const QLocale& locale)
{
    QLocale format = locale;
    format.setNumberOptions(format.numberOptions() | QLocale::OmitGroupSeparator);
    return format.toString(dayNumber(moment), 'g', 15);
}

QString AppointmentIdGenerator::next() { return next(Clock::now(), QLocale()); }

QString AppointmentIdGenerator::next(const QDateTime& moment, const QLocale& locale)
{
    const QString prefix = numberText(moment, locale).left(MaxLength - LetterCount);
    if (prefix != lastPrefix_) {
        lastPrefix_ = prefix;
        lettersUsed_.clear();
    }
    QString letters = randomLetters();
    while (lettersUsed_.contains(letters))
        letters = randomLetters();
    lettersUsed_.insert(letters);
    return prefix + letters;
}
