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

QDateTime DateTimeToQDateTime(TDateTime value) {
    // A damaged file may hold any number; keep the conversion defined.
    if (!std::isfinite(value) || std::fabs(value) > 1e9)
        return QDateTime(Epoch(), QTime(0, 0));
    const double whole = std::trunc(value);
    qint64 msecs = std::llround(std::fabs(value - whole) * MsecsPerDay);
    qint64 days = static_cast<qint64>(whole);
    // Rounding can reach the next midnight; the time of day always runs forward.
    if (msecs >= static_cast<qint64>(MsecsPerDay)) {
        msecs -= static_cast<qint64>(MsecsPerDay);
        ++days;
    }
    return QDateTime(Epoch().addDays(days),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)));
}

QString DateTimeToShortDateText(TDateTime value) {
    return QLocale::system().toString(DateTimeToQDateTime(value).date(), QLocale::ShortFormat);
}

} // namespace quillet
