/*
 * Builds, encodes, sends and parses requests to JSON web services. CreateRequest fills in the
 * content-type parts, and the caller then appends Parameters and an optional Body. SendRequest
 * joins them through BuildURL and percent-encodes the result with EncodeRequestURL. It then
 * fetches over TLS 1.2 only, without following redirects. ParseResponse turns the answer into a
 * JSON object or throws. EscapeUnsafeURLBytes is the lighter escaping for addresses that are
 * already encoded.
 */
#include "Request.h"

#include "HttpTransfer.h"
#include "common/Exception.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QLoggingCategory>

namespace quillet {
namespace {
// The category is enabled from warnings up, so the debug messages that SendRequest writes on
// failure stay hidden unless the category is switched on.
Q_LOGGING_CATEGORY(lcRequest, "quillet.online.request", QtWarningMsg)

bool KeptInURL(char c) {
    // '%', '#' and '+' are not in this set, so they are escaped: an existing "%20" becomes "%2520"
    // and "+" becomes "%2B".
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    switch (c) {
    case '-':
    case '.':
    case '_':
    case '~':
    case '/':
    case '?':
    case '&':
    case '=':
    case ':':
    case '@':
    case ',':
    case ';':
    case '!':
    case '$':
    case '\'':
    case '(':
    case ')':
        return true;
    default:
        return false;
    }
}

void AppendEscaped(QByteArray& out, char c) {
    // Writes "%" and the two uppercase hex digits of the byte. For example, a space (0x20) gives
    // "%20" and the UTF-8 lead byte 0xC3 gives "%C3".
    static const char hex[] = "0123456789ABCDEF";
    const auto byte = static_cast<unsigned char>(c);
    out.append('%');
    out.append(hex[byte >> 4]);
    out.append(hex[byte & 0x0F]);
}

bool UnsafeInRequestLine(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes up to 0x20 are controls and the space; from 0x7F up are DEL and every byte of a
    // non-ASCII UTF-8 sequence.
    if (byte <= 0x20 || byte >= 0x7F)
        return true;
    switch (c) {
    case '"':
    case '<':
    case '>':
    case '\\':
    case '^':
    case '`':
    case '{':
    case '|':
    case '}':
        return true;
    default:
        return false;
    }
}
} // namespace

QString TRequest::BuildURL() const {
    if (Parameters.isEmpty())
        return URL;
    return URL + QLatin1Char('?') + Parameters.join(QLatin1Char('&'));
}

QString TRequest::BuildContentType() const {
    return Headers.join(QStringLiteral("; "));
}

TRequest CreateRequest(const QString& url) {
    TRequest request;
    request.URL = url;
    request.Headers =
        QStringList{QStringLiteral("application/json"), QStringLiteral("charset=utf-8")};
    return request;
}

QByteArray EncodeRequestURL(const QString& url) {
    const QByteArray bytes = url.toUtf8();
    // The scheme and authority are taken as they are; only what follows them is encoded.
    qsizetype pathStart = 0;
    const qsizetype schemeEnd = bytes.indexOf("://");
    if (schemeEnd >= 0) {
        pathStart = bytes.indexOf('/', schemeEnd + 3);
        if (pathStart < 0)
            pathStart = bytes.indexOf('?', schemeEnd + 3);
        // An address with only a scheme and host has nothing to encode.
        if (pathStart < 0)
            return bytes;
    }
    QByteArray encoded = bytes.left(pathStart);
    for (qsizetype i = pathStart; i < bytes.size(); ++i) {
        if (KeptInURL(bytes[i]))
            encoded.append(bytes[i]);
        else
            AppendEscaped(encoded, bytes[i]);
    }
    return encoded;
}

QByteArray EscapeUnsafeURLBytes(const QString& url) {
    const QByteArray bytes = url.toUtf8();
    QByteArray escaped;
    // This is only a lower bound, because each escaped byte adds three bytes.
    escaped.reserve(bytes.size());
    for (const char c : bytes) {
        if (UnsafeInRequestLine(c))
            AppendEscaped(escaped, c);
        else
            escaped.append(c);
    }
    return escaped;
}

TRequestResult SendRequest(const TRequest& request) {
    THttpOptions options;
    options.FollowRedirects = false;
    options.Tls = TTlsVersions::Tls12Only;
    options.ContentType = request.BuildContentType().toUtf8();
    if (!request.Body.isEmpty())
        options.PostBody = request.Body.toUtf8();
    QByteArray body;
    // On failure, whatever HttpFetch wrote into body is dropped and the result keeps Success
    // false.
    const THttpOutcome outcome = HttpFetch(EncodeRequestURL(request.BuildURL()), options, body);
    TRequestResult result;
    if (!outcome.Success) {
        qCDebug(lcRequest).noquote() << outcome.Error;
        return result;
    }
    result.Success = true;
    result.Response = QString::fromUtf8(body);
    return result;
}

QJsonObject ParseResponse(const TRequestResult& result) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(result.Response.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        throw Exception(QStringLiteral("The answer is not valid JSON: %1 at offset %2.")
                            .arg(error.errorString())
                            .arg(error.offset));
    // A top-level array or scalar is valid JSON but is still rejected here.
    if (!document.isObject())
        throw Exception(QStringLiteral("The answer is not a JSON object."));
    return document.object();
}

} // namespace quillet
