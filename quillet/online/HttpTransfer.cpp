/*
 * Runs one HTTP or HTTPS exchange on a fresh libcurl handle and reports it as a THttpOutcome.
 * HttpTransfer sets up the handle from the options, the process-wide time-outs and the extra CA
 * file. It streams bodies with a 2xx status through WriteBody into the caller's sink. Afterwards
 * it classifies the result from the curl code, the final status and the two refusal flags that
 * WriteBody leaves in TransferState. HttpFetch wraps it to collect the body in memory, and
 * ThrowUnlessSuccess turns a failed outcome into an Exception.
 */
#include "HttpTransfer.h"

#include "OnlineSettings.h"
#include "common/Exception.h"

#include <QFile>
#include <curl/curl.h>
#include <memory>
#include <mutex>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace quillet {
namespace {
void GlobalInit() {
    // curl_global_init is not thread-safe; every transfer passes through here first.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// HttpTransfer passes this to WriteBody through CURLOPT_WRITEDATA. The two flags record why the
// write callback stopped the transfer, because libcurl itself only reports a generic write error.
struct TransferState {
    CURL* handle = nullptr;
    const THttpSink* sink = nullptr;
    bool statusRefused = false;
    bool sinkRefused = false;
};

bool IsSuccessStatus(long status) {
    return status >= 200 && status < 300;
}

// Returning fewer bytes than given, here 0, makes libcurl abort the transfer with a write error.
// For a 404 with an HTML body, the first chunk already sets statusRefused and nothing reaches the
// sink.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<TransferState*>(user);
    long status = 0;
    curl_easy_getinfo(state->handle, CURLINFO_RESPONSE_CODE, &status);
    // An error page is never taken for the resource.
    if (!IsSuccessStatus(status)) {
        state->statusRefused = true;
        return 0;
    }
    // The chunk length is size times count. An empty chunk is accepted without calling the sink.
    const size_t bytes = size * count;
    if (bytes > 0 && !(*state->sink)(data, bytes)) {
        state->sinkRefused = true;
        return 0;
    }
    return bytes;
}

// Adds the extra CA file to the certificates libcurl already trusts, instead of replacing them.
CURLcode AddExtraCA(CURL*, void* sslContext, void* path) {
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    const auto* file = static_cast<const QByteArray*>(path);
    // Failing here makes the whole transfer fail instead of going on with only the default CAs.
    // ERR_clear_error empties OpenSSL's per-thread error queue, so this failure is not reported
    // again by later OpenSSL calls.
    if (store == nullptr || X509_STORE_load_file(store, file->constData()) != 1) {
        ERR_clear_error();
        return CURLE_SSL_CACERT_BADFILE;
    }
    return CURLE_OK;
}

// Prefers the detailed message libcurl left in the error buffer, and falls back to the generic
// text for the code when the buffer stayed empty.
QString ErrorText(CURLcode code, const char* detail) {
    const QString text = QString::fromUtf8(detail);
    return text.isEmpty() ? QString::fromUtf8(curl_easy_strerror(code)) : text;
}
} // namespace

// CurlDeleter cleans up the handle on every return path, the early one for a failed curl_easy_init
// included.
THttpOutcome HttpTransfer(const QByteArray& url, const THttpOptions& options,
                          const THttpSink& sink) {
    GlobalInit();
    THttpOutcome outcome;
    std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
    if (!handle) {
        outcome.Error = QStringLiteral("The network library could not start a transfer.");
        return outcome;
    }
    CURL* h = handle.get();
    TransferState state{h, &sink};
    // libcurl writes its detailed message here during curl_easy_perform. The buffer is zeroed so
    // that an empty message can be told apart in ErrorText.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const TNetworkTimeouts timeouts = NetworkTimeouts();
    // AddExtraCA receives caFile by address, so it must outlive curl_easy_perform, which it does
    // as a local of this call. An empty name installs no callback, and only the default CAs are
    // trusted.
    const QByteArray caFile = QFile::encodeName(ExtraCABundle());

    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    // Stops libcurl from using signals for its time-outs, which matters when transfers run on
    // several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // Redirects are restricted to the same two protocols, so a redirect to any other scheme fails
    // instead of being followed. At most 20 redirects are taken.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, options.FollowRedirects ? 1L : 0L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 20L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.Connect.count()));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts.Transfer.count()));
    // Verification stays on whatever the caller asks for.
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // Tls12Only pins both the minimum and the maximum to 1.2. Otherwise 1.2 is only the minimum
    // and the library may negotiate a newer version.
    if (options.Tls == TTlsVersions::Tls12Only)
        curl_easy_setopt(h, CURLOPT_SSLVERSION,
                         static_cast<long>(CURL_SSLVERSION_TLSv1_2) |
                             static_cast<long>(CURL_SSLVERSION_MAX_TLSv1_2));
    else
        curl_easy_setopt(h, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    if (!caFile.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_SSL_CTX_FUNCTION, &AddExtraCA);
        curl_easy_setopt(h, CURLOPT_SSL_CTX_DATA, &caFile);
    }

    curl_slist* rawHeaders = nullptr;
    // Sends no "Expect: 100-continue" for larger bodies.
    rawHeaders = curl_slist_append(rawHeaders, "Expect:");
    // curl_slist_append copies each string, so the temporary QByteArray may go right after the
    // call.
    if (!options.ContentType.isEmpty())
        rawHeaders = curl_slist_append(
            rawHeaders, QByteArray("Content-Type: " + options.ContentType).constData());
    if (!options.AcceptLanguage.isEmpty())
        rawHeaders = curl_slist_append(
            rawHeaders, QByteArray("Accept-Language: " + options.AcceptLanguage).constData());
    // The list is freed when this function returns, which is after curl_easy_perform has used it.
    std::unique_ptr<curl_slist, SlistDeleter> headers(rawHeaders);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    if (!options.UserAgent.isEmpty())
        curl_easy_setopt(h, CURLOPT_USERAGENT, options.UserAgent.constData());
    if (options.PostBody) {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        // The size is set so that a body containing zero bytes is sent whole rather than cut at
        // the first zero. libcurl does not copy POSTFIELDS, so the options' bytes must stay alive
        // for the whole call.
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(options.PostBody->size()));
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, options.PostBody->constData());
    } else {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &state);

    const CURLcode code = curl_easy_perform(h);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &outcome.Status);
    // The order of the checks matters. A completed exchange with a 2xx status succeeds. A refused
    // status or a completed non-2xx exchange reads as, for example, "HTTP/1.1 404"; this covers a
    // 404 with an empty body, or a 302 while redirects are off. A sink refusal is checked next.
    // Anything else, such as a time-out with status 0, gets libcurl's text.
    if (code == CURLE_OK && IsSuccessStatus(outcome.Status)) {
        outcome.Success = true;
    } else if (state.statusRefused || (code == CURLE_OK && outcome.Status != 0)) {
        outcome.Error = QStringLiteral("HTTP/1.1 %1").arg(outcome.Status);
    } else if (state.sinkRefused) {
        outcome.Error = QStringLiteral("The received data could not be stored.");
    } else {
        outcome.Error = ErrorText(code, errorBuffer);
    }
    return outcome;
}

THttpOutcome HttpFetch(const QByteArray& url, const THttpOptions& options, QByteArray& body) {
    // The body is cleared first and again on failure, so the caller never sees a partial body or
    // data from an earlier use.
    body.clear();
    // This sink always accepts, so a failure here comes from the network or the status and never
    // from sinkRefused.
    const THttpOutcome outcome = HttpTransfer(url, options, [&body](const char* data, size_t size) {
        body.append(data, static_cast<qsizetype>(size));
        return true;
    });
    if (!outcome.Success)
        body.clear();
    return outcome;
}

void ThrowUnlessSuccess(const THttpOutcome& outcome) {
    if (!outcome.Success)
        throw Exception(outcome.Error);
}

} // namespace quillet
