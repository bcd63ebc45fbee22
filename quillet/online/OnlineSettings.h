#pragma once

#include <QString>
#include <chrono>

namespace quillet {

// Base addresses of the outside services. Each comes from its environment variable when that is
// set (the whole base with its path), else the public service.
QString MovieDBApiURL();   // QUILLET_TMDB_API_URL, path "/3"
QString MovieDBImageURL(); // QUILLET_TMDB_IMAGE_URL, path ending "/t/p/"
QString SubtitleSiteURL(); // QUILLET_SUBTITLES_URL
QString VideoSiteURL();    // QUILLET_VIDEO_URL
QString WebSearchURL();    // QUILLET_SEARCH_URL
// An extra CA file to trust beside the system's (QUILLET_CA_BUNDLE); empty when unset.
QString ExtraCABundle();

// Time-outs of every transfer, so that no caller waits forever. Connecting (TCP and TLS) may take
// at most the first, the whole exchange at most the second.
struct TNetworkTimeouts {
    std::chrono::milliseconds Connect{15000};
    std::chrono::milliseconds Transfer{60000};
};
TNetworkTimeouts NetworkTimeouts();
// Process-wide; tests shorten them.
void SetNetworkTimeouts(const TNetworkTimeouts& timeouts);

} // namespace quillet
