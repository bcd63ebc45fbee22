#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace quillet {

// The program's pictures, drawn rather than shipped: the icon beside the title and on the
// window, and the small seasonal picture of the main window.
class TAppPictures {
public:
    static QPixmap AppIcon(int size, const QColor& accent);
    static QIcon WindowIcon(const QColor& accent);
    // A small main window with snow, for December.
    static QPixmap DecemberPicture(int size, const QColor& accent, bool dark);
};

} // namespace quillet
