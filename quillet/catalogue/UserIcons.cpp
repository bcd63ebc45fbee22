/*
 * Looks up display names in UserIcons by linear search and turns an icon code unit into its
 * one-character text.
 */
#include "UserIcons.h"

namespace quillet {

QString UserIconName(TUserIcon icon) {
    for (const TUserIconInfo& info : UserIcons)
        if (info.Icon == icon)
            return QString::fromLatin1(info.Name);
    return QStringLiteral("Unknown");
}

QString UserIconGlyph(TUserIcon icon) {
    return QString(QChar(icon));
}

} // namespace quillet
