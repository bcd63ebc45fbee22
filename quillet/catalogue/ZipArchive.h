#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

namespace quillet {

// How much an archive may expand to before it is refused. Both the sizes the archive declares
// and the bytes it really expands to are held against these, so a forged header cannot slip a
// bomb through.
struct TArchiveLimits {
    qint64 MaxTotalSize = 0;   // bytes all extracted members together
    qint64 MaxMemberCount = 0; // members, folders included

    // A whole catalogue: covers of many thousands of entries.
    static TArchiveLimits ForCatalogue();
};

// The most a single extracted file (a downloaded subtitle) may expand to.
inline constexpr qint64 FirstMemberMaxSize = 64 * 1024 * 1024;

// Told how far the archive is written (0 to 1); answers false to stop it.
using TZipProgress = std::function<bool(double fraction)>;

// Writes every file below folder, in all subfolders, into the ZIP file zipFileName, Deflate
// compressed, under its path relative to folder with "/" between the parts. Links are not
// followed. The archive is written to a temporary file next to zipFileName and renamed over it
// only when complete, so a failure (or a stop asked by progress) never leaves a partial archive
// under that name and keeps any older file there. Raises Exception with the reason.
void ZipFolder(const QString& folder, const QString& zipFileName,
               const TZipProgress& progress = {});

// Extracts every member of zipFileName into folder (created when missing), creating subfolders
// as the member paths require. Before anything is written the whole archive is checked: a
// member with an absolute path or a ".." part, a link member, or more members or declared bytes
// than limits allow refuse it. While extracting, a member that yields more bytes than it
// declares, or a total beyond the limit, stops it. Raises Exception with the reason; what was
// extracted before a failure stays, so callers extract into a fresh folder.
void UnzipFolder(const QString& zipFileName, const QString& folder,
                 const TArchiveLimits& limits = TArchiveLimits::ForCatalogue());

// Extracts the first file member of zipFileName (folder entries are passed over) into folder
// under the last part of its name only, so no member name can place it elsewhere. Refuses a
// link, a name without a usable last part, and a member that declares or yields more than
// maxSize bytes (nothing of it is left behind then). Returns the written path.
QString ExtractFirstMember(const QString& zipFileName, const QString& folder,
                           qint64 maxSize = FirstMemberMaxSize);

} // namespace quillet
