#include "LoopbackServer.h"

#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace quillet::test {
namespace {
// Deleters that let unique_ptr free OpenSSL keys and certificates on every exit path, including
// when Require throws midway through setup.
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
    void operator()(X509* cert) const { X509_free(cert); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using CertPtr = std::unique_ptr<X509, CertFree>;

// Turns a failed OpenSSL or file step into an exception carrying a short tag, so setup stops at
// the first failure.
void Require(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(what);
}

// Adds one extension, parsed from OpenSSL's config-style value text, after any extensions already
// on cert.
void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // Issuer and subject are both set so that values like "hash" and "keyid:always" can be
    // computed from their keys.
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    // A value string OpenSSL cannot parse returns null, and that throws.
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    Require(extension != nullptr, "extension");
    // The certificate keeps its own copy, so the local extension is freed right after.
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

CertPtr MakeCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
                        long serial, bool authority) {
    CertPtr cert(X509_new());
    // 2 is the zero-based version field, meaning an X.509 v3 certificate, which the extensions
    // below need.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Valid from one hour in the past, so small clock differences don't make a fresh certificate
    // "not yet valid", until seven days ahead.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7 * 86400);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // With no issuer, the certificate names itself and is signed with its own key below, making it
    // self-signed; the CA is made this way.
    X509* signer = issuer != nullptr ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    // A CA may sign other certificates, and it carries the subject key identifier that the server
    // certificate's authority key identifier refers back to.
    if (authority) {
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        AddExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    } else {
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        // keyid:always throws unless the signer carries a subject key identifier, which the CA
        // branch adds.
        AddExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
    }
    Require(X509_sign(cert.get(), issuerKey != nullptr ? issuerKey : key, EVP_sha256()) > 0,
            "sign");
    return cert;
}

// Writes into a memory BIO and copies the bytes out before freeing it, because data points into
// the BIO's own buffer.
QByteArray CertificatePem(X509* cert) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    QByteArray pem(data, static_cast<qsizetype>(size));
    BIO_free(bio);
    return pem;
}

// Same pattern for the private key. It is written unencrypted (no cipher, no passphrase), so the
// constructor reads it back without a password.
QByteArray KeyPem(EVP_PKEY* key) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    QByteArray pem(data, static_cast<qsizetype>(size));
    BIO_free(bio);
    return pem;
}

// Writes under the test sandbox and returns the full path. A failed open or a short write throws.
QString WriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = SandboxRoot() + name;
    QFile file(path);
    Require(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(), "write");
    return path;
}

// Makes two fresh P-256 keys; the CA gets serial 1 and signs the server certificate, serial 2.
// Only the CA is written to disk, since the client takes it as a file.
TTestCertificates MakeCertificates() {
    KeyPtr caKey(EVP_EC_gen("P-256"));
    KeyPtr serverKey(EVP_EC_gen("P-256"));
    Require(caKey && serverKey, "key");
    CertPtr ca = MakeCertificate(caKey.get(), "Quillet Test CA", nullptr, nullptr, 1, true);
    CertPtr server = MakeCertificate(serverKey.get(), "127.0.0.1", ca.get(), caKey.get(), 2, false);
    TTestCertificates result;
    result.CAFile = WriteFile(QStringLiteral("test-ca.pem"), CertificatePem(ca.get()));
    result.ServerCertificatePem = CertificatePem(server.get());
    result.ServerKeyPem = KeyPem(serverKey.get());
    return result;
}

// Loops in case one SSL_write takes fewer bytes than asked. Any n of 0 or less (peer closed,
// timeout) returns false at once. Empty input returns true with nothing written.
bool SendAll(SSL* ssl, const QByteArray& bytes) {
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const int n =
            SSL_write(ssl, bytes.constData() + sent, static_cast<int>(bytes.size() - sent));
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

// Reason phrase for the status line; any status not listed gets the word "Status".
const char* Reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}
} // namespace

// A function-local static, so the certificates are generated once per process, on first use, even
// if several threads call at once.
const TTestCertificates& TestCertificates() {
    static const TTestCertificates certificates = MakeCertificates();
    return certificates;
}

QString ForeignCAFile() {
    // A separate key and CA that signed nothing here, so a client that trusts only this file
    // cannot verify the server's chain.
    static const QString path = [] {
        KeyPtr key(EVP_EC_gen("P-256"));
        CertPtr ca = MakeCertificate(key.get(), "Unrelated CA", nullptr, nullptr, 7, true);
        return WriteFile(QStringLiteral("foreign-ca.pem"), CertificatePem(ca.get()));
    }();
    return path;
}

// Owns the SSL_CTX. Freeing a null context does nothing, so destruction is fine even if creation
// never happened.
struct LoopbackServer::SslContext {
    SSL_CTX* context = nullptr;
    ~SslContext() { SSL_CTX_free(context); }
};

LoopbackServer::LoopbackServer(TServerTls tls, bool stallHandshake)
    : ssl_(std::make_unique<SslContext>()), stallHandshake_(stallHandshake) {
    // Writing to a socket the client has already closed would otherwise kill the test process;
    // with SIGPIPE ignored, the write fails and SendAll returns false.
    std::signal(SIGPIPE, SIG_IGN);
    const TTestCertificates& certificates = TestCertificates();
    ssl_->context = SSL_CTX_new(TLS_server_method());
    Require(ssl_->context != nullptr, "context");
    // Tls12To13 allows 1.2 through 1.3, Tls12Only sets both bounds to 1.2, and Tls13Only sets both
    // to 1.3.
    SSL_CTX_set_min_proto_version(ssl_->context,
                                  tls == TServerTls::Tls13Only ? TLS1_3_VERSION : TLS1_2_VERSION);
    SSL_CTX_set_max_proto_version(ssl_->context,
                                  tls == TServerTls::Tls12Only ? TLS1_2_VERSION : TLS1_3_VERSION);
    {
        // The PEM is parsed again for each server. A parse failure gives null, which
        // SSL_CTX_use_certificate rejects, so the constructor throws.
        BIO* bio = BIO_new_mem_buf(certificates.ServerCertificatePem.constData(),
                                   static_cast<int>(certificates.ServerCertificatePem.size()));
        X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
        BIO_free(bio);
        Require(SSL_CTX_use_certificate(ssl_->context, cert) == 1, "certificate");
        // The context holds its own reference, so the parsed copies are freed here.
        X509_free(cert);
        bio = BIO_new_mem_buf(certificates.ServerKeyPem.constData(),
                              static_cast<int>(certificates.ServerKeyPem.size()));
        EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
        BIO_free(bio);
        Require(SSL_CTX_use_PrivateKey(ssl_->context, key) == 1, "key");
        EVP_PKEY_free(key);
    }

    listenSocket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    Require(listenSocket_ >= 0, "socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, and getsockname reads back which one, so servers
    // running at the same time never collide.
    address.sin_port = 0;
    Require(::bind(listenSocket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0,
            "bind");
    Require(::listen(listenSocket_, 16) == 0, "listen");
    socklen_t length = sizeof address;
    ::getsockname(listenSocket_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, so the thread sees every field already set.
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
    {
        // stopping_ is set under mutex_ so that a worker between checking the predicate and
        // sleeping in WaitStopped cannot miss the notify.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    // The acceptor is joined first so that workers_ stops growing before it is walked. The
    // listening socket is closed only once nothing polls it.
    acceptor_.join();
    for (std::thread& worker : workers_)
        worker.join();
    ::close(listenSocket_);
}

QString LoopbackServer::BaseURL() const {
    return QStringLiteral("https://127.0.0.1:%1").arg(port_);
}

// Takes effect from the next request Dispatch reads; a request already dispatched keeps the
// handler it copied.
void LoopbackServer::SetHandler(Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    handler_ = std::move(handler);
}

// Returns a copy, so callers can inspect it while workers keep appending.
QList<TRecordedRequest> LoopbackServer::Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

void LoopbackServer::ClearRequests() {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.clear();
}

// Returns true once stopping_ is set, or false if the time runs out first. Stalling paths use it
// to hold a connection without answering.
bool LoopbackServer::WaitStopped(int milliseconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    return stopped_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                             [this] { return stopping_.load(); });
}

void LoopbackServer::AcceptLoop() {
    while (!stopping_) {
        // The 20 ms poll timeout bounds how long the loop takes to notice stopping_. A timeout or
        // a failed accept just goes round again.
        pollfd waiting{listenSocket_, POLLIN, 0};
        if (::poll(&waiting, 1, 20) <= 0)
            continue;
        const int socket = ::accept(listenSocket_, nullptr, nullptr);
        if (socket < 0)
            continue;
        std::lock_guard<std::mutex> lock(mutex_);
        // Each connection gets its own thread, kept in workers_ for the destructor to join;
        // workers_ is guarded by mutex_.
        workers_.emplace_back([this, socket] { Serve(socket); });
    }
}

// The request is recorded before the handler runs, so even a stalled or failing reply still shows
// up in Requests.
TReply LoopbackServer::Dispatch(const TRecordedRequest& request) {
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.append(request);
        // The handler is copied under the lock and called without it, so a handler may call
        // SetHandler or Requests without deadlocking on the non-recursive mutex.
        handler = handler_;
    }
    // With no handler set, every request gets 404 "not found" as plain text.
    if (!handler)
        return TReply{404, "not found", "text/plain"};
    return handler(request);
}

void LoopbackServer::Serve(int socket) {
    // A 10 s receive timeout makes SSL_read fail for a silent client instead of blocking the
    // worker forever.
    timeval timeout{10, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    // With stallHandshake, the TCP connection is accepted but TLS never starts, until the server
    // is destroyed or 60 s pass.
    if (stallHandshake_) {
        WaitStopped(60000);
        ::close(socket);
        return;
    }
    SSL* ssl = SSL_new(ssl_->context);
    SSL_set_fd(ssl, socket);
    if (SSL_accept(ssl) == 1) {
        QByteArray data;
        char buffer[4096];
        qsizetype headEnd = -1;
        // Reads until the blank line that ends the header. If the peer closes or times out first,
        // headEnd stays -1 and nothing is recorded or answered.
        while ((headEnd = data.indexOf("\r\n\r\n")) < 0) {
            const int n = SSL_read(ssl, buffer, sizeof buffer);
            if (n <= 0)
                break;
            data.append(buffer, n);
        }
        if (headEnd >= 0) {
            TRecordedRequest request;
            request.TlsVersion = SSL_version(ssl);
            // Lines are split on '\n', and trimmed() drops each trailing '\r'. The first line
            // gives the method and target, as in "GET /3/movie/348?x=1 HTTP/1.1".
            const QList<QByteArray> lines = data.left(headEnd).split('\n');
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.Method = first.value(0);
            request.Target = first.value(1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                // A line with no colon, or one that starts with a colon, is skipped. Names are
                // lower-cased, and a repeated name keeps its last value.
                const qsizetype colon = lines[i].indexOf(':');
                if (colon > 0)
                    request.Headers.insert(lines[i].left(colon).trimmed().toLower(),
                                           lines[i].mid(colon + 1).trimmed());
            }
            // Bytes read past the header start the body; for example, with the blank line found at
            // index 120, the body begins at 124.
            request.Body = data.mid(headEnd + 4);
            // A missing or non-numeric Content-Length reads as 0, so no further body is read.
            const qsizetype length = request.Header("content-length").toLongLong();
            while (request.Body.size() < length) {
                const int n = SSL_read(ssl, buffer, sizeof buffer);
                if (n <= 0)
                    break;
                request.Body.append(buffer, n);
            }
            const TReply reply = Dispatch(request);
            // A stalling reply leaves the connection open with nothing sent, until shutdown or 60
            // s.
            if (reply.Stall) {
                WaitStopped(60000);
            } else {
                // Every reply carries Content-Length and Connection: close, so a client reads
                // exactly one body and then sees the close.
                QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.Status) + ' ' +
                                  Reason(reply.Status) + "\r\n";
                head += "Content-Type: " + reply.ContentType + "\r\n";
                head += "Content-Length: " + QByteArray::number(reply.Body.size()) + "\r\n";
                if (!reply.Location.isEmpty())
                    head += "Location: " + reply.Location + "\r\n";
                head += "Connection: close\r\n\r\n";
                // The TLS close alert is sent only when both writes worked.
                if (SendAll(ssl, head) && SendAll(ssl, reply.Body))
                    SSL_shutdown(ssl);
            }
        }
    }
    // Drops any OpenSSL errors this worker queued from a failed handshake or read before the
    // connection is freed.
    ERR_clear_error();
    SSL_free(ssl);
    ::close(socket);
}

// Each service gets its own path prefix on the one server, so a handler can tell them apart by
// Path(). The CA bundle makes the client trust the test CA.
void PointServicesAt(const LoopbackServer& server) {
    const QByteArray base = server.BaseURL().toUtf8();
    qputenv("QUILLET_TMDB_API_URL", base + "/3");
    qputenv("QUILLET_TMDB_IMAGE_URL", base + "/t/p/");
    qputenv("QUILLET_SUBTITLES_URL", base + "/subs");
    qputenv("QUILLET_VIDEO_URL", base + "/video");
    qputenv("QUILLET_SEARCH_URL", base + "/search");
    qputenv("QUILLET_CA_BUNDLE", QFile::encodeName(TestCertificates().CAFile));
}

// Reads a fixture from the online data folder; a missing file throws with its name.
QByteArray OnlineFixture(const QString& name) {
    QFile file(TestDataFolder() + QStringLiteral("online/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing fixture " + name.toStdString());
    return file.readAll();
}

} // namespace quillet::test
