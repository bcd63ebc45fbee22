#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

class QMimeData;

namespace quillet {

// The paths of one drag-and-drop from the file manager: every local file or folder the drop
// carries, in its order. Folders keep the trailing delimiter off, as the file manager gives
// them.
class TFileCatcher {
public:
    // Raises Exception when the drop carries no local path.
    TFileCatcher(const QMimeData& data, QPoint dropPoint = QPoint());

    const QString& Files(int index) const { return FFiles.at(index); }
    const QStringList& FileList() const { return FFiles; }
    int FileCount() const { return int(FFiles.size()); }
    QPoint DropPoint() const { return FDropPoint; }

    // Whether a drag may be accepted: it carries at least one local path.
    static bool CanAccept(const QMimeData& data);

private:
    QStringList FFiles;
    QPoint FDropPoint;
};

} // namespace quillet
