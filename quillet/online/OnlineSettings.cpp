/*
 * Resolves the base addresses of the outside services from environment variables, falling back to
 * the public services. It also keeps the process-wide network time-outs in two atomics, so one
 * thread may set them while others read them without a lock.
 */
#include "OnlineSettings.h"

#include <atomic>

namespace quillet {
namespace {
// An empty variable counts as unset, so setting one to "" still gives the public address.
QString FromEnvironment(const char* name, const char* fallback) {
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}

// These start values equal the member defaults of TNetworkTimeouts.
std::atomic<qint64> connectTimeoutMs{15000};
std::atomic<qint64> transferTimeoutMs{60000};
} // namespace

QString MovieDBApiURL() {
    return FromEnvironment("QUILLET_TMDB_API_URL", "https://api.themoviedb.org/3");
}
QString MovieDBImageURL() {
    return FromEnvironment("QUILLET_TMDB_IMAGE_URL", "https://image.tmdb.org/t/p/");
}
QString SubtitleSiteURL() {
    return FromEnvironment("QUILLET_SUBTITLES_URL", "https://www.opensubtitles.com");
}
QString VideoSiteURL() {
    return FromEnvironment("QUILLET_VIDEO_URL", "https://www.youtube.com");
}
QString WebSearchURL() {
    return FromEnvironment("QUILLET_SEARCH_URL", "https://www.google.com");
}
QString ExtraCABundle() {
    return qEnvironmentVariable("QUILLET_CA_BUNDLE");
}

TNetworkTimeouts NetworkTimeouts() {
    return {std::chrono::milliseconds(connectTimeoutMs.load()),
            std::chrono::milliseconds(transferTimeoutMs.load())};
}

void SetNetworkTimeouts(const TNetworkTimeouts& timeouts) {
    connectTimeoutMs.store(timeouts.Connect.count());
    transferTimeoutMs.store(timeouts.Transfer.count());
}

} // namespace quillet
