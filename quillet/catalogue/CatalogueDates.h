#pragma once

#include <QDateTime>
#include <QString>

namespace quillet {

// A catalogue date-time: days since 1899-12-30 00:00 local time, the fraction being the time of
// day. Stored in the record files as a JSON number.
using TDateTime = double;

// The current local date and time.
TDateTime DateTimeNow();

// Local wall-clock time of value, to the millisecond.
TDateTime DateTimeFromQDateTime(const QDateTime& value);
QDateTime DateTimeToQDateTime(TDateTime value);
// The calendar day alone, without the cost of a local-time conversion.
QDate DateTimeToQDate(TDateTime value);

// The date part in the user's regional short date format.
QString DateTimeToShortDateText(TDateTime value);

} // namespace quillet
