/*
 * Implements the run-time-typed side of the INI settings manager. Each query or delete is passed
 * to the TIniFile member with the section first and the key name second, the reverse of the order
 * the public methods take. ReadValue and WriteValue choose the template Read or Write from the
 * QVariant's metatype. A metatype outside the six handled kinds throws.
 */
#include "SettingsManager.h"

namespace quillet {

// Both members get the same path, so FilePath can answer without asking the INI object.
TCustomSettingsManager::TCustomSettingsManager(const QString& settingPath)
    : path_(settingPath), man_(settingPath) {}

TCustomSettingsManager::~TCustomSettingsManager() = default;

// Returned rather than thrown, so each caller throws it where the failure happens.
Exception TCustomSettingsManager::TypeNotSupported() {
    return Exception(QStringLiteral("Type not supported."));
}

bool TCustomSettingsManager::Exists(const QString& name, const QString& section) const {
    return man_.ValueExists(section, name);
}

QStringList TCustomSettingsManager::GetValues(const QString& section) const {
    return man_.ReadSectionValues(section);
}

// Goes through the virtual Exists, so an override of Exists changes both answers.
bool TCustomSettingsManager::ValueExists(const QString& name, const QString& section) const {
    return Exists(name, section);
}

void TCustomSettingsManager::DeleteValue(const QString& name, const QString& section) {
    man_.DeleteKey(section, name);
}

QStringList TCustomSettingsManager::GetSections() const {
    return man_.ReadSections();
}

bool TCustomSettingsManager::SectionExists(const QString& section) const {
    return man_.SectionExists(section);
}

void TCustomSettingsManager::DeleteSection(const QString& section) {
    man_.EraseSection(section);
}

QVariant TCustomSettingsManager::ReadValue(const QString& name, const QString& section,
                                           const QVariant& fallback) const {
    // The fallback's type picks the decoding and the result's type. With an entry "x=256",
    // fallback QVariant(5) gives Int 256, while fallback QVariant(true) gives false because 256 &
    // 0xFF is 0. A missing key returns the fallback itself.
    switch (fallback.typeId()) {
    case QMetaType::Int:
        return Read<qint32>(name, section, fallback.toInt());
    case QMetaType::UInt:
        return Read<quint32>(name, section, fallback.toUInt());
    case QMetaType::Bool:
        return Read<bool>(name, section, fallback.toBool());
    case QMetaType::Double:
        return Read<double>(name, section, fallback.toDouble());
    case QMetaType::Float:
        return Read<float>(name, section, fallback.toFloat());
    case QMetaType::QString:
        return Read<QString>(name, section, fallback.toString());
    default:
        // The type is checked before Exists, so LongLong or an invalid QVariant throws even when
        // the key is missing.
        throw TypeNotSupported();
    }
}

void TCustomSettingsManager::WriteValue(const QString& name, const QString& section,
                                        const QVariant& value) {
    // The value's own type picks the encoding: a bool variant is stored as 1 or 0 through
    // WriteInteger, and a Double or Float goes through WriteFloat.
    switch (value.typeId()) {
    case QMetaType::Int:
        return Write<qint32>(name, section, value.toInt());
    case QMetaType::UInt:
        return Write<quint32>(name, section, value.toUInt());
    case QMetaType::Bool:
        return Write<bool>(name, section, value.toBool());
    case QMetaType::Double:
        return Write<double>(name, section, value.toDouble());
    case QMetaType::Float:
        return Write<float>(name, section, value.toFloat());
    case QMetaType::QString:
        return Write<QString>(name, section, value.toString());
    default:
        // The throw happens before any write, so the file is left unchanged.
        throw TypeNotSupported();
    }
}

} // namespace quillet
