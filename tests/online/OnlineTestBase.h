/*
 * A base test fixture for online tests. SetUp shortens the network timeouts, starts a new
 * LoopbackServer, points the service addresses at it and installs a handler that answers from
 * routes_ by request path. Tests add answers with Route or RouteFixture before or between calls,
 * and read what was sent through Requests. TearDown destroys the server before restoring the
 * default timeouts.
 */
#pragma once

#include "LoopbackServer.h"
#include "quillet/online/OnlineSettings.h"

#include <QMap>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << text.toStdString();
}

namespace quillet::test {

// Every test gets its own loopback server and every service address points at it. Answers are
// looked up by request path; anything else is a 404.
class OnlineTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetNetworkTimeouts({std::chrono::milliseconds(3000), std::chrono::milliseconds(5000)});
        server_ = std::make_unique<LoopbackServer>();
        PointServicesAt(*server_);
        // Both this handler and Route lock routesMutex_, so a route added mid-test is never read
        // half-inserted while a request is being answered.
        server_->SetHandler([this](const TRecordedRequest& request) {
            std::lock_guard<std::mutex> lock(routesMutex_);
            // Matching uses Path(), not Target, so requests that differ only in their query string
            // get the same reply.
            const auto it = routes_.constFind(request.Path());
            return it == routes_.constEnd() ? TReply{404, "<html>missing</html>", "text/html"}
                                            : it.value();
        });
    }

    void TearDown() override {
        // The server goes first, so no handler call can reach routes_ once the fixture starts
        // tearing down.
        server_.reset();
        SetNetworkTimeouts({});
    }

    void Route(const QByteArray& path, const TReply& reply) {
        std::lock_guard<std::mutex> lock(routesMutex_);
        // insert replaces any reply already set for the same path, which lets a test switch one
        // path to a failing answer.
        routes_.insert(path, reply);
    }
    void RouteFixture(const QByteArray& path, const QString& fixture) {
        Route(path, TReply{200, OnlineFixture(fixture)});
    }

    QList<TRecordedRequest> Requests() const { return server_->Requests(); }
    QString Base() const { return server_->BaseURL(); }
    LoopbackServer& Server() { return *server_; }

private:
    std::unique_ptr<LoopbackServer> server_;
    std::mutex routesMutex_;
    QMap<QByteArray, TReply> routes_;
};

} // namespace quillet::test
