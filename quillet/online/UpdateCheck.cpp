/*
 * Asks the update service which version is current and records the answer in the application
 * manager. BuildUpdateRequestBody writes the JSON body by hand, with AppendJsonString escaping the
 * strings. RequestUpdateCheck posts the body, parses the reply through ParseResponse and compares
 * the server version with the running one. Any std::exception is logged at debug level and turned
 * into a default result, so CheckForUpdates always reaches SetUpdateCheckResult. UpdateURL later
 * reads the reply kept in the server version.
 */
#include "UpdateCheck.h"

#include "HttpTransfer.h"
#include "Request.h"
#include "common/Exception.h"
#include "quillet/shell/FXAppManagerClass.h"
#include "quillet/shell/FXAppManagerCore.h"

#include <QJsonValue>
#include <QLoggingCategory>

namespace quillet {
namespace {
Q_LOGGING_CATEGORY(lcUpdate, "quillet.online.update", QtWarningMsg)

void AppendJsonString(QByteArray& out, const QString& text) {
    static const char hex[] = "0123456789abcdef";
    out.append('"');
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == u'"' || unit == u'\\') {
            out.append('\\');
            out.append(static_cast<char>(unit));
        } else if (unit < 32 || unit > 127) {
            out.append("\\u");
            for (int shift = 12; shift >= 0; shift -= 4)
                out.append(hex[(unit >> shift) & 0xF]);
        } else {
            out.append(static_cast<char>(unit));
        }
    }
    out.append('"');
}
} // namespace

QByteArray BuildUpdateRequestBody(const QString& apiName, const FXVersion& runningVersion) {
    QByteArray body = "{\"mode\":\"getversion\",\"app\":";
    AppendJsonString(body, apiName);
    if (!runningVersion.Empty()) {
        body.append(",\"client-version\":");
        AppendJsonString(body, runningVersion.ToString());
    }
    body.append('}');
    return body;
}

TUpdateCheckResult RequestUpdateCheck(const QString& endpoint, const QString& apiName,
                                      const FXVersion& runningVersion) {
    TUpdateCheckResult result;
    try {
        THttpOptions options;
        options.FollowRedirects = false;
        options.Tls = TTlsVersions::Tls12Only;
        options.ContentType = "application/json";
        options.PostBody = BuildUpdateRequestBody(apiName, runningVersion);
        QByteArray body;
        ThrowUnlessSuccess(HttpFetch(EncodeRequestURL(endpoint), options, body));
        // The fetched body is wrapped in a TRequestResult marked successful, which is the form
        // ParseResponse takes.
        TRequestResult answer;
        answer.Success = true;
        answer.Response = QString::fromUtf8(body);
        const QJsonObject object = ParseResponse(answer);
        const QJsonValue version = object.value(QLatin1String("version"));
        if (!version.isString())
            throw Exception(QStringLiteral("Value 'version' not found."));
        result.ServerVersion = FXVersion::Parse(version.toString());
        result.ServerVersion.APIResponse = object;
        // The result is greater when the server version is above the running one.
        result.Result = result.ServerVersion <=> runningVersion;
        result.Success = true;
    } catch (const std::exception& error) {
        qCDebug(lcUpdate) << error.what();
        // The reset drops a partly filled version, so a failure reports Success false and an equal
        // result. When is still set below.
        result = TUpdateCheckResult{};
    }
    result.When = FXAppManagerCore::CurrentDateTime();
    return result;
}

void CheckForUpdates(FXAppManagerClass& manager) {
    const TUpdateCheckResult result =
        RequestUpdateCheck(manager.APIEndpoint(), manager.APIName(), manager.AppVersion());
    manager.SetUpdateCheckResult(result.ServerVersion, result.Success, result.When);
}

QString UpdateURL(const FXVersion& serverVersion) {
    if (!serverVersion.APIResponse)
        return QString();
    const QJsonValue url = serverVersion.APIResponse->value(QLatin1String("updateurl"));
    return url.isString() ? url.toString() : QString();
}

} // namespace quillet
