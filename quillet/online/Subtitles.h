#pragma once

#include <QList>
#include <QString>

namespace quillet {

// One entry of the subtitle site's search results.
struct TSubtitleSet {
    QString Text;        // release name
    QString User;        // uploader
    QString Uploaded;    // upload date as the site writes it
    QString Downloads;   // download count as the site writes it
    QString DownloadURL; // the archive's full address
};

// The site's search page for query: spaces become "+", nothing else is escaped.
QString SubtitleSearchAddress(const QString& query);

// Reads at most maxCount entries that carry a download link from the search page for query.
// The last query's page is kept for the whole run, so repeating it sends no request. Raises
// Exception when the page cannot be fetched.
QList<TSubtitleSet> SearchSubtitles(const QString& query, int maxCount);

// The entries of one search page (exposed for the scraper's own checks).
QList<TSubtitleSet> ParseSubtitlePage(const QString& page, int maxCount);

// Forgets the kept page.
void ClearSubtitlePageCache();

// Shows the search page for query in the user's browser.
void OpenSubtitleSite(const QString& query);

} // namespace quillet
