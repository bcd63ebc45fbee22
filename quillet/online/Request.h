#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace quillet {

// One request to a JSON web service. Parameters are "key=value" texts in the order they were
// added; their values are not escaped one by one, the whole address is encoded when sending.
struct TRequest {
    QString URL;            // base address and path, no query
    QStringList Parameters; // "key=value", in query order
    QStringList Headers;    // the parts of the content-type value
    QString Body;           // empty: GET; otherwise POST of its UTF-8 bytes

    // URL, or URL + "?" + the parameters joined with "&".
    QString BuildURL() const;
    // Headers joined with "; ".
    QString BuildContentType() const;
};

struct TRequestResult {
    QString Response; // the body as UTF-8 text; empty when the request failed
    bool Success = false;
};

TRequest CreateRequest(const QString& url);

// Percent-encodes an address once: everything that may not stand in a path or query is escaped
// (UTF-8 bytes), while "/", "?", "&" and "=" stay separators.
QByteArray EncodeRequestURL(const QString& url);

// Escapes only what cannot travel in a request line (spaces, control characters, non-ASCII and
// a few delimiters) and keeps everything else, "%" included, as it is. For addresses that are
// already built the way the service expects them.
QByteArray EscapeUnsafeURLBytes(const QString& url);

// Performs the exchange: exactly TLS 1.2, no redirects. Never throws; a failure of any kind
// (transport, TLS, error status) gives Success false and an empty Response.
TRequestResult SendRequest(const TRequest& request);

// The answer as a JSON object; raises Exception when it is not one.
QJsonObject ParseResponse(const TRequestResult& result);

} // namespace quillet
