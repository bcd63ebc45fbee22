#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace quillet::test {

// One request as the server read it.
struct TRecordedRequest {
    QByteArray Method;
    QByteArray Target;                    // path and query, exactly as sent
    QMap<QByteArray, QByteArray> Headers; // names lower-cased
    QByteArray Body;
    int TlsVersion = 0; // TLS1_2_VERSION, TLS1_3_VERSION, ...

    QByteArray Path() const {
        return Target.left(Target.indexOf('?') < 0 ? Target.size() : Target.indexOf('?'));
    }
    QByteArray Header(const char* name) const { return Headers.value(QByteArray(name)); }
    bool HasHeader(const char* name) const { return Headers.contains(QByteArray(name)); }
};

struct TReply {
    int Status = 200;
    QByteArray Body;
    QByteArray ContentType = "application/json";
    QByteArray Location; // sent as a Location header when set
    bool Stall = false;  // never answer
};

// A certificate authority and a server certificate for 127.0.0.1, made once per test process;
// the CA file is what QUILLET_CA_BUNDLE points at.
struct TTestCertificates {
    QString CAFile;
    QByteArray ServerCertificatePem;
    QByteArray ServerKeyPem;
};
const TTestCertificates& TestCertificates();
// A second, unrelated CA: trusting it instead must make every request fail.
QString ForeignCAFile();

enum class TServerTls { Tls12To13, Tls12Only, Tls13Only };

// An HTTPS server on the loopback address that records every request and answers through a
// handler. Each connection serves one request and is closed.
class LoopbackServer {
public:
    using Handler = std::function<TReply(const TRecordedRequest&)>;

    explicit LoopbackServer(TServerTls tls = TServerTls::Tls12To13, bool stallHandshake = false);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    quint16 Port() const { return port_; }
    QString BaseURL() const;
    void SetHandler(Handler handler);
    QList<TRecordedRequest> Requests() const;
    void ClearRequests();

private:
    void AcceptLoop();
    void Serve(int socket);
    TReply Dispatch(const TRecordedRequest& request);
    bool WaitStopped(int milliseconds);

    struct SslContext;
    std::unique_ptr<SslContext> ssl_;
    bool stallHandshake_;
    int listenSocket_ = -1;
    quint16 port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    Handler handler_;
    QList<TRecordedRequest> requests_;
    std::vector<std::thread> workers_;
    std::thread acceptor_;
};

// Points every service address at the server.
void PointServicesAt(const LoopbackServer& server);

// A fixture file of tests/data/online.
QByteArray OnlineFixture(const QString& name);

} // namespace quillet::test
