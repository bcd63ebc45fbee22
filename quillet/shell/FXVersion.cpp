/*
 * Converts version text to FXVersion numbers and back.
 */
#include "FXVersion.h"

#include "common/Exception.h"

#include <QStringList>

namespace quillet {

bool FXVersion::TryParse(const QString& text, FXVersion& version) {
    QChar separator;
    // The first separator in this order wins, so "1-2.3" splits at "." and the part "1-2" fails.
    for (const char candidate : {'.', ',', '-'}) {
        if (text.contains(QLatin1Char(candidate))) {
            separator = QLatin1Char(candidate);
            break;
        }
    }
    const QStringList parts = separator.isNull() ? QStringList{text} : text.split(separator);
    quint32 numbers[4] = {0, 0, 0, 0};
    for (qsizetype i = 0; i < parts.size() && i < 4; ++i) {
        const QString part = parts[i].trimmed();
        // Digits only: no sign, no hexadecimal, nothing beyond 32 bits.
        bool ok = !part.isEmpty() && part.front().isDigit();
        const qulonglong value = ok ? part.toULongLong(&ok, 10) : 0;
        if (!ok || value > 0xFFFFFFFFull)
            return false;
        numbers[i] = static_cast<quint32>(value);
    }
    // version is written only on success; a failed parse leaves it unchanged.
    version.Major = numbers[0];
    version.Minor = numbers[1];
    version.Maintenance = numbers[2];
    version.Build = numbers[3];
    return true;
}

FXVersion FXVersion::Parse(const QString& text) {
    FXVersion version;
    if (!TryParse(text, version))
        throw Exception(QStringLiteral("\"%1\" is not a valid version number.").arg(text));
    return version;
}

QString FXVersion::ToString() const {
    return QStringLiteral("%1.%2.%3.%4").arg(Major).arg(Minor).arg(Maintenance).arg(Build);
}

} // namespace quillet
