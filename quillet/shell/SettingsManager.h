#pragma once

#include "common/Exception.h"
#include "common/IniFile.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <type_traits>

namespace quillet {

// Typed access to one INI file. Nothing is cached: every read reads the file and every write
// writes it at once, so two managers on the same file see each other's changes.
//
// Value kinds: integers up to 32 bits (decimal text; "0x" or "$" reads as hexadecimal; text
// that is no number reads as 0), Booleans (stored as 1 or 0; read as an integer and true when
// its low 8 bits are not all zero), floats, and strings. Any other kind raises
// "Type not supported.".
class TCustomSettingsManager {
public:
    explicit TCustomSettingsManager(const QString& settingPath);
    TCustomSettingsManager(const TCustomSettingsManager&) = delete;
    TCustomSettingsManager& operator=(const TCustomSettingsManager&) = delete;
    virtual ~TCustomSettingsManager();

    TIniFile& Ini() { return man_; }
    const TIniFile& Ini() const { return man_; }
    const QString& FilePath() const { return path_; }

    virtual bool Exists(const QString& name, const QString& section) const;
    // "key=value" for every key of section, in file order.
    virtual QStringList GetValues(const QString& section) const;
    virtual bool ValueExists(const QString& name, const QString& section) const;
    virtual void DeleteValue(const QString& name, const QString& section);
    virtual QStringList GetSections() const;
    virtual bool SectionExists(const QString& section) const;
    virtual void DeleteSection(const QString& section);

    // The stored value decoded as a T when the key exists, otherwise fallback.
    template <typename T>
    T Read(const QString& name, const QString& section, const T& fallback) const {
        if (!Exists(name, section))
            return fallback;
        if constexpr (IsInteger<T>)
            return static_cast<T>(man_.ReadInteger(section, name, 0));
        else if constexpr (std::is_same_v<T, bool>)
            return DecodeBool(man_.ReadInteger(section, name, 0));
        else if constexpr (std::is_floating_point_v<T>)
            return static_cast<T>(man_.ReadFloat(section, name, 0));
        else if constexpr (std::is_same_v<T, QString>)
            return man_.ReadString(section, name, QString());
        else
            throw TypeNotSupported();
    }

    template <typename T> void Write(const QString& name, const QString& section, const T& value) {
        if constexpr (IsInteger<T>)
            man_.WriteInteger(section, name, static_cast<qint32>(value));
        else if constexpr (std::is_same_v<T, bool>)
            man_.WriteInteger(section, name, value ? 1 : 0);
        else if constexpr (std::is_floating_point_v<T>)
            man_.WriteFloat(section, name, static_cast<double>(value));
        else if constexpr (std::is_same_v<T, QString>)
            man_.WriteString(section, name, value);
        else
            throw TypeNotSupported();
    }

    // The same with the kind chosen at run time by the variant's type (the fallback's on read).
    QVariant ReadValue(const QString& name, const QString& section, const QVariant& fallback) const;
    void WriteValue(const QString& name, const QString& section, const QVariant& value);

    static Exception TypeNotSupported();
    static bool DecodeBool(qint32 stored) { return (stored & 0xFF) != 0; }

private:
    template <typename T>
    static constexpr bool IsInteger =
        std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
        !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t> &&
        !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t> && sizeof(T) <= 4;

    QString path_;
    TIniFile man_;
};

class TSettingsManager : public TCustomSettingsManager {
public:
    using TCustomSettingsManager::TCustomSettingsManager;
};

} // namespace quillet
