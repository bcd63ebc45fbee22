/*
 * Collects the local paths a drop carries. The constructor and CanAccept share LocalPaths, so a
 * drag is accepted exactly when building a catcher from it would not throw.
 */
#include "FileCatcher.h"

#include "common/Exception.h"

#include <QMimeData>
#include <QUrl>

namespace quillet {

namespace {

QStringList LocalPaths(const QMimeData& data) {
    QStringList paths;
    if (!data.hasUrls())
        return paths;
    for (const QUrl& url : data.urls()) {
        if (!url.isLocalFile())
            continue;
        QString path = url.toLocalFile();
        // File managers send folders either way; the link is the folder's path as named.
        while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
            path.chop(1);
        if (!path.isEmpty())
            paths.append(path);
    }
    return paths;
}

} // namespace

TFileCatcher::TFileCatcher(const QMimeData& data, QPoint dropPoint)
    : FFiles(LocalPaths(data)), FDropPoint(dropPoint) {
    if (FFiles.isEmpty())
        throw Exception(QStringLiteral("The drop holds no files."));
}

bool TFileCatcher::CanAccept(const QMimeData& data) {
    return !LocalPaths(data).isEmpty();
}

} // namespace quillet
