#include "CatalogueDates.h"

#include <QLocale>
#include <cmath>

namespace quillet {
namespace {

constexpr double MsecsPerDay = 86400000.0;

QDate Epoch() {
    return QDate(1899, 12, 30);
}

} // namespace

TDateTime DateTimeNow() {
    return DateTimeFromQDateTime(QDateTime::currentDateTime());
}

TDateTime DateTimeFromQDateTime(const QDateTime& value) {
    const QDateTime local = value.toLocalTime();
    const double days = static_cast<double>(Epoch().daysTo(local.date()));
    const double time = local.time().msecsSinceStartOfDay() / MsecsPerDay;
    // Before the epoch the whole part counts days back while the fraction still adds the time
    // of day, so -1.25 is 29 December 1899, 06:00.
    return days < 0 ? days - time : days + time;
}

namespace {

// Splits a stored date-time into whole days from the epoch and the time of day.
void SplitDateTime(TDateTime value, qint64& days, qint64& msecs) {
    days = 0;
    msecs = 0;
    // A damaged file may hold any number; keep the conversion defined.
    if (!std::isfinite(value) || std::fabs(value) > 1e9)
        return;
    const double whole = std::trunc(value);
    msecs = std::llround(std::fabs(value - whole) * MsecsPerDay);
    days = static_cast<qint64>(whole);
    // Rounding can reach the next midnight; the time of day always runs forward.
    if (msecs >= static_cast<qint64>(MsecsPerDay)) {
        msecs -= static_cast<qint64>(MsecsPerDay);
        ++days;
    }
}

} // namespace

QDateTime DateTimeToQDateTime(TDateTime value) {
    qint64 days = 0;
    qint64 msecs = 0;
    SplitDateTime(value, days, msecs);
    return QDateTime(Epoch().addDays(days),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)));
}

QDate DateTimeToQDate(TDateTime value) {
    qint64 days = 0;
    qint64 msecs = 0;
    SplitDateTime(value, days, msecs);
    return Epoch().addDays(days);
}

QString DateTimeToShortDateText(TDateTime value) {
    return QLocale::system().toString(DateTimeToQDate(value), QLocale::ShortFormat);
}

} // namespace quillet
