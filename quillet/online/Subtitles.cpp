#include "Subtitles.h"

#include "HttpTransfer.h"
#include "OnlineSettings.h"
#include "Request.h"

#include <QDesktopServices>
#include <QMutex>
#include <QMutexLocker>
#include <QUrl>

namespace quillet {
namespace {
const QString RowMarker = QStringLiteral("<tr class=\"subtitle-entry\"");
const QString RowEnd = QStringLiteral("</tr>");
const QString LinkMarker = QStringLiteral("<a rel=\"nofollow\" href=\"");

// The last query and its page, read and written together.
struct PageCache {
    QMutex lock;
    QString query;
    QString page;
    bool filled = false;
};

PageCache& Cache() {
    static PageCache cache;
    return cache;
}

// The text after the n-th start text up to the next end text. When the start text occurs fewer
// than n times the value is read from the position the start text's length gives, the way the
// site's markup has always been read.
QString ValueAfter(const QString& entry, const QString& start, const QString& end, int n = 1) {
    qsizetype at = -1;
    for (int k = 0; k < n; ++k) {
        at = entry.indexOf(start, at + 1);
        if (at < 0)
            break;
    }
    const qsizetype valueStart = at < 0 ? start.size() - 1 : at + start.size();
    const qsizetype valueEnd = entry.indexOf(end, valueStart);
    if (valueEnd < 0)
        return QString();
    return entry.mid(valueStart, valueEnd - valueStart);
}
} // namespace

QString SubtitleSearchAddress(const QString& query) {
    QString keywords = query;
    keywords.replace(QLatin1Char(' '), QLatin1Char('+'));
    return SubtitleSiteURL() + QStringLiteral("/en/subtitles/search/") +
           QStringLiteral("?keywords=") + keywords + QStringLiteral("&language=-alllanguages");
}

QList<TSubtitleSet> ParseSubtitlePage(const QString& page, int maxCount) {
    QList<TSubtitleSet> results;
    const QString base = SubtitleSiteURL();
    qsizetype at = page.indexOf(RowMarker);
    while (at >= 0 && results.size() < maxCount) {
        // A row cut off before its "</tr>" is read as empty and skipped.
        const qsizetype end = page.indexOf(RowEnd, at);
        const QString entry = end < 0 ? QString() : page.mid(at, end - at);
        if (entry.contains(LinkMarker)) {
            TSubtitleSet set;
            set.Text = ValueAfter(entry, QStringLiteral("<span class=\"release\" title=\""),
                                  QStringLiteral("\""));
            set.User = ValueAfter(entry, QStringLiteral(";contributors="), QStringLiteral("\""));
            set.Uploaded =
                ValueAfter(entry, QStringLiteral("<span data-title=\""), QStringLiteral("\""));
            set.Downloads =
                ValueAfter(entry, QStringLiteral("<td>"), QStringLiteral("</td>"), 6).trimmed();
            set.DownloadURL = base + ValueAfter(entry, LinkMarker, QStringLiteral("\""));
            // Without a release span the reading above lands on this fragment of the row.
            if (set.Text == QLatin1String("ata-href="))
                set.Text = QStringLiteral("Missing Text");
            const qsizetype amp = set.User.indexOf(QLatin1Char('&'));
            if (amp >= 0)
                set.User.truncate(amp);
            results.append(set);
        }
        at = page.indexOf(RowMarker, at + 1);
    }
    return results;
}

QList<TSubtitleSet> SearchSubtitles(const QString& query, int maxCount) {
    QString page;
    bool cached = false;
    {
        PageCache& cache = Cache();
        QMutexLocker locker(&cache.lock);
        if (cache.filled && cache.query == query) {
            page = cache.page;
            cached = true;
        }
    }
    if (!cached) {
        THttpOptions options;
        options.FollowRedirects = false;
        options.Tls = TTlsVersions::Tls12Only;
        options.AcceptLanguage = "en";
        options.UserAgent = "Mozilla/5.0";
        QByteArray body;
        ThrowUnlessSuccess(
            HttpFetch(EscapeUnsafeURLBytes(SubtitleSearchAddress(query)), options, body));
        page = QString::fromUtf8(body);
        PageCache& cache = Cache();
        QMutexLocker locker(&cache.lock);
        cache.query = query;
        cache.page = page;
        cache.filled = true;
    }
    return ParseSubtitlePage(page, maxCount);
}

void ClearSubtitlePageCache() {
    PageCache& cache = Cache();
    QMutexLocker locker(&cache.lock);
    cache.query.clear();
    cache.page.clear();
    cache.filled = false;
}

void OpenSubtitleSite(const QString& query) {
    QDesktopServices::openUrl(
        QUrl::fromEncoded(EscapeUnsafeURLBytes(SubtitleSearchAddress(query))));
}

} // namespace quillet
