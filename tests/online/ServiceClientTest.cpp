#include "Standin.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QNetworkReply>

#include <optional>

#include <gtest/gtest.h>

namespace {

const ServiceValues kVersionValues{{QStringLiteral("QMK4Product"), QStringLiteral("QUILLMARK4")},
                                   {QStringLiteral("QMKPlatform"), QStringLiteral("2")}};

} // namespace

TEST(ServiceClient, CallReachesTheStandinOverTls)
{
    ASSERT_FALSE(Standin::address().isEmpty()) << "no stand-in service runs";
    auto client = Standin::client();
    const ServiceReply reply =
        Standin::call(*client, ServiceOperation::getCurrentAppVersion, kVersionValues);
    ASSERT_TRUE(reply.isSuccess()) << qPrintable(reply.transportReason());
    EXPECT_EQ(reply.field(1), QStringLiteral("4.0.1"));
}

TEST(ServiceClient, CertificateOfAnUnknownAuthorityIsRefused)
{
    auto client = Standin::client(false);
    LogCapture log;
    const ServiceReply reply =
        Standin::call(*client, ServiceOperation::getCurrentAppVersion, kVersionValues);
    EXPECT_EQ(reply.status(), ServiceReply::Status::TransportError);
}

TEST(ServiceClient, PlainHttpReachesOnlyThisMachine)
{
    ServiceClient remote(ServiceEndpoint::fromAddress(QStringLiteral("http://svc.example.test")),
                         QString());
    QObject receiver;
    bool called = false;
    EXPECT_FALSE(remote.isConfigured());
    EXPECT_FALSE(remote.call(ServiceOperation::sampleFiles, {}, &receiver,
                             [&called](const ServiceReply &) { called = true; }));
    EXPECT_EQ(remote.get(QUrl(QStringLiteral("http://svc.example.test/downloads/a.qmk"))), nullptr);
    EXPECT_EQ(remote.get(QUrl(QStringLiteral("file:///etc/passwd"))), nullptr);
    EXPECT_FALSE(called);
}

TEST(ServiceClient, ReplySlowerThanTheTimeoutFailsCleanly)
{
    auto client = Standin::client(true, QStringLiteral("/slow"));
    client->setTimeout(300);
    QElapsedTimer timer;
    timer.start();
    const ServiceReply reply = Standin::call(*client, ServiceOperation::sampleFiles, {});
    EXPECT_EQ(reply.status(), ServiceReply::Status::TransportError);
    EXPECT_LT(timer.elapsed(), 1400);
}

TEST(ServiceClient, ReplyToAReceiverThatWentAwayIsDropped)
{
    auto client = Standin::client();
    bool called = false;
    auto receiver = std::make_unique<QObject>();
    ASSERT_TRUE(client->call(ServiceOperation::sampleFiles, {}, receiver.get(),
                             [&called](const ServiceReply &) { called = true; }));
    receiver.reset();
    // A second call made after it: once its reply is in, the first has had time to arrive.
    EXPECT_TRUE(Standin::call(*client, ServiceOperation::sampleFiles, {}).isSuccess());
    spinUntil([] { return false; }, 200);
    EXPECT_FALSE(called);
}

// A redirect is followed to the same origin only: the service's POST carries its credentials
// in the body, which a redirect to another host would receive.
TEST(ServiceClient, RedirectsAreFollowedToTheSameOriginOnly)
{
    auto client = Standin::client();
    // What reached the other origin so far.
    const auto reachedElsewhere = [&client] {
        QNetworkReply *count =
            client->get(QUrl(Standin::address() + QStringLiteral("/counted/requests")));
        EXPECT_NE(count, nullptr);
        if (!count)
            return QByteArray();
        EXPECT_TRUE(spinUntil([count] { return count->isFinished(); }, 10000));
        const QByteArray body = count->readAll();
        count->deleteLater();
        return body;
    };
    const QByteArray before = reachedElsewhere();
    ASSERT_FALSE(before.isEmpty());

    // Each call a client of its own, as a writer's first call is: a redirect that resent its
    // body through the first request failed now and then, so one call would prove little.
    for (int round = 0; round < 25; ++round) {
        const ServiceReply here =
            Standin::call(*Standin::client(true, QStringLiteral("/here")),
                          ServiceOperation::getCurrentAppVersion, kVersionValues);
        ASSERT_TRUE(here.isSuccess()) << "round " << round << ": "
                                      << qPrintable(here.transportReason());
    }
    LogCapture log;
    const ServiceReply elsewhere =
        Standin::call(*Standin::client(true, QStringLiteral("/elsewhere")),
                      ServiceOperation::getCurrentAppVersion, kVersionValues);
    EXPECT_EQ(elsewhere.status(), ServiceReply::Status::TransportError);
    EXPECT_EQ(reachedElsewhere(), before) << "the body reached another origin";
}

// A redirect's next hop keeps the method and body where its status says so (307, 308) and goes
// on as a GET without the body where it does not (301, 302, 303).
TEST(ServiceClient, RedirectKeepsTheBodyOnlyWhereItsStatusSaysSo)
{
    struct Case {
        int status;
        QByteArray verb;
        QString received; // the method and body length "/method" answers with
    };
    const Case cases[] = {{307, "POST", "POST 4"}, {308, "PUT", "PUT 4"}, {301, "POST", "GET 0"},
                          {302, "PUT", "GET 0"},   {303, "POST", "GET 0"}};
    auto client = Standin::client();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        QNetworkRequest request(
            QUrl(Standin::address(QStringLiteral("/redirect/%1").arg(c.status))));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("text/plain"));
        QObject receiver;
        std::optional<QString> received;
        QString refusal;
        client->send(request, c.verb, "body", &receiver,
                     [&](QNetworkReply *reply, const QString &why) {
                         received = QString::fromLatin1(reply->readAll());
                         refusal = why;
                     });
        ASSERT_TRUE(spinUntil([&received] { return received.has_value(); }, 60000));
        EXPECT_EQ(*received, c.received);
        EXPECT_EQ(refusal, QString());
    }
}
