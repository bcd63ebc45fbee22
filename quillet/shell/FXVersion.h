#pragma once

#include <QJsonObject>
#include <QString>
#include <compare>
#include <optional>

namespace quillet {

// A program version: four unsigned numbers, written a.b.c.d.
struct FXVersion {
    quint32 Major = 0;
    quint32 Minor = 0;
    quint32 Maintenance = 0;
    quint32 Build = 0;
    // The update service's last answer that named this version, when there is one.
    std::optional<QJsonObject> APIResponse;

    constexpr FXVersion() = default;
    constexpr FXVersion(quint32 major, quint32 minor, quint32 maintenance, quint32 build)
        : Major(major), Minor(minor), Maintenance(maintenance), Build(build) {}

    // Splits at ".", else ",", else "-" (the first of them the text contains) and reads up to
    // four decimal parts; missing parts are 0, parts beyond four are ignored. Raises Exception
    // when a part is not a number.
    static FXVersion Parse(const QString& text);
    static bool TryParse(const QString& text, FXVersion& version);

    QString ToString() const;
    bool Empty() const { return Major == 0 && Minor == 0 && Maintenance == 0 && Build == 0; }

    // Compares the numbers only, most significant first.
    friend std::strong_ordering operator<=>(const FXVersion& a, const FXVersion& b) {
        if (auto c = a.Major <=> b.Major; c != 0)
            return c;
        if (auto c = a.Minor <=> b.Minor; c != 0)
            return c;
        if (auto c = a.Maintenance <=> b.Maintenance; c != 0)
            return c;
        return a.Build <=> b.Build;
    }
    friend bool operator==(const FXVersion& a, const FXVersion& b) {
        return (a <=> b) == std::strong_ordering::equal;
    }
};

} // namespace quillet
