/*
 * Builds the video site's search and embed addresses for a title, and SearchTrailerAddress chains
 * them. It fetches the results page, takes the first video id in its text and turns that id into
 * an embed address. The other helpers only work on strings, so SearchTrailerAddress is the only
 * function here that uses the network or can raise.
 */
#include "Trailer.h"

#include "HttpTransfer.h"
#include "OnlineSettings.h"
#include "Request.h"

namespace quillet {

QString TrailerSearchAddress(const QString& title) {
    QString text = title + QStringLiteral(" Trailer");
    // For "Up" the text becomes "Up+Trailer". No other character is escaped here;
    // EscapeUnsafeURLBytes does that in SearchTrailerAddress.
    text.replace(QLatin1Char(' '), QLatin1Char('+'));
    return VideoSiteURL() + QStringLiteral("/results?search_query=") + text;
}

QString FindTrailerVideoID(const QString& page) {
    const QString marker = QStringLiteral("\"url\":\"/watch?v=");
    // Each search restarts one character past the last marker. A marker with no closing quote, or
    // with a quote right after it, is skipped.
    for (qsizetype at = page.indexOf(marker); at >= 0; at = page.indexOf(marker, at + 1)) {
        const qsizetype start = at + marker.size();
        const qsizetype end = page.indexOf(QLatin1Char('"'), start);
        if (end > start)
            return page.mid(start, end - start);
    }
    return QString();
}

QString TrailerEmbedAddress(const QString& videoID) {
    return VideoSiteURL() + QStringLiteral("/embed/") + videoID;
}

QString TrailerCaption(const QString& title) {
    return QStringLiteral("Trailer Player - \"") + title + QLatin1Char('"');
}

QString SearchTrailerAddress(const QString& title) {
    THttpOptions options;
    // Redirects stay unfollowed and TLS at the library's versions, as for a plain client.
    options.FollowRedirects = false;
    options.Tls = TTlsVersions::LibraryDefault;
    options.AcceptLanguage = "en";
    options.UserAgent = "Mozilla/5.0";
    QByteArray body;
    ThrowUnlessSuccess(HttpFetch(EscapeUnsafeURLBytes(TrailerSearchAddress(title)), options, body));
    return TrailerEmbedAddress(FindTrailerVideoID(QString::fromUtf8(body)));
}

} // namespace quillet
