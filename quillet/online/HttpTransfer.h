#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace quillet {

// How the TLS versions of a transfer are chosen.
enum class TTlsVersions {
    Tls12Only,     // exactly TLS 1.2
    LibraryDefault // whatever the TLS library offers (1.2 or newer)
};

// One HTTP(S) exchange on its own libcurl handle. Certificates are always verified (the system's
// CAs plus the extra CA file of the settings), only http and https are spoken, and the process-wide
// time-outs apply.
struct THttpOptions {
    bool FollowRedirects = false;
    TTlsVersions Tls = TTlsVersions::Tls12Only;
    QByteArray UserAgent;               // empty: no User-Agent header
    QByteArray AcceptLanguage;          // empty: no Accept-Language header
    QByteArray ContentType;             // empty: no Content-Type header
    std::optional<QByteArray> PostBody; // set: POST with these bytes; unset: GET
};

struct THttpOutcome {
    bool Success = false; // the exchange completed with a 2xx status
    long Status = 0;      // the last status line's code, 0 when none arrived
    QString Error;        // why it failed, for the debugger output and messages
};

// Receives the body in pieces; returning false aborts the transfer. Bodies of answers with a
// status outside 2xx never reach it.
using THttpSink = std::function<bool(const char* data, size_t size)>;

THttpOutcome HttpTransfer(const QByteArray& url, const THttpOptions& options,
                          const THttpSink& sink);

// The same, collecting the body; body stays empty unless the exchange succeeded.
THttpOutcome HttpFetch(const QByteArray& url, const THttpOptions& options, QByteArray& body);

// Raises Exception with the outcome's error text unless it succeeded.
void ThrowUnlessSuccess(const THttpOutcome& outcome);

} // namespace quillet
