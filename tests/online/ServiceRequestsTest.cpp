#include "online/ServiceRequests.h"

#include <gtest/gtest.h>

namespace {

const ServiceScrambler kIdentity{[](const QString &t) { return t; },
                                 [](const QString &t) { return t; }};
// Marks every pass, so that a test sees how often an item was scrambled.
const ServiceScrambler kMarking{[](const QString &t) { return QStringLiteral("S(") + t + ')'; },
                                [](const QString &t) { return t; }};

ServiceEndpoint endpoint()
{
    return *ServiceEndpoint::fromAddress(QStringLiteral("https://svc.example.test"));
}

QStringList itemsOf(const ServiceRequest &request)
{
    QStringList items;
    const QString body = QString::fromUtf8(request.body);
    qsizetype from = 0;
    while ((from = body.indexOf(QLatin1String("<string>"), from)) >= 0) {
        from += 8;
        items << body.mid(from, body.indexOf(QLatin1String("</string>"), from) - from);
    }
    return items;
}

} // namespace

TEST(ServiceRequests, VerifyAccountEnvelopeIsByteExact)
{
    const auto request = ServiceRequests::build(
        ServiceOperation::verifyAccount,
        {{QStringLiteral("QMKUsername"), QStringLiteral("ann")},
         {QStringLiteral("QMKPassword"), QStringLiteral("secret")}},
        endpoint(), kIdentity);
    ASSERT_TRUE(request);
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
        "<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
        "<VerifyAc xmlns=\"http://svc.example.test/QMKCompany.asmx/\"><asValue>"
        "<string>VAC4</string><string>ann</string><string>secret</string>"
        "</asValue></VerifyAc></soap12:Body></soap12:Envelope>";
    EXPECT_EQ(request->body, expected);
    EXPECT_EQ(request->url, QUrl(QStringLiteral("https://svc.example.test/QMKCompany.asmx")));
    ASSERT_EQ(request->headers.size(), 3);
    EXPECT_EQ(request->headers[0], qMakePair(QByteArray("Host"), QByteArray("svc.example.test")));
    EXPECT_EQ(request->headers[1].second, "application/soap+xml; charset=utf-8");
    EXPECT_EQ(request->headers[2].second, QByteArray::number(expected.size()));

    const QNetworkRequest network = request->networkRequest();
    EXPECT_EQ(network.attribute(QNetworkRequest::CacheLoadControlAttribute).toInt(),
              int(QNetworkRequest::AlwaysNetwork));
}

TEST(ServiceRequests, OperationWithoutItemsSendsOnlyItsCode)
{
    const auto request = ServiceRequests::build(ServiceOperation::sampleFiles, {}, endpoint(),
                                                kIdentity);
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->body.contains("<SmplFile xmlns=\"http://svc.example.test/QMKCompany.asmx/\">"
                                       "<asValue><string>SMP4</string></asValue></SmplFile>"));
}

TEST(ServiceRequests, ContentLengthCountsBytesOfAnAccentedTitle)
{
    const QString title = QStringLiteral("Caf\u00e9 \u00e0 la cr\u00e8me");
    const auto request = ServiceRequests::build(
        ServiceOperation::prepareToPublishProject,
        {{QStringLiteral("QMK4MemberUUID"), QString()}, {QStringLiteral("QMKStoryUUID"), QString()},
         {QStringLiteral("QMKStoryTitle"), title}, {QStringLiteral("QMKContainerUUID"), QString()},
         {QStringLiteral("QMKStoryFileType"), QStringLiteral("1")},
         {QStringLiteral("QMKProjectType"), QStringLiteral("1")}},
        endpoint(), kIdentity);
    ASSERT_TRUE(request);
    const QString body = QString::fromUtf8(request->body);
    EXPECT_EQ(request->headers[2].second, QByteArray::number(request->body.size()));
    EXPECT_EQ(request->body.size(), body.size() + 3);   // three two-byte letters
}

TEST(ServiceRequests, MissingKeyBuildsNothingAndEmptyValueStillBuilds)
{
    const ServiceValues withoutPassword{{QStringLiteral("QMKUsername"), QStringLiteral("ann")}};
    EXPECT_FALSE(ServiceRequests::build(ServiceOperation::verifyAccount, withoutPassword,
                                        endpoint(), kIdentity));

    // The project list sends empty user name and password this way.
    const auto request = ServiceRequests::build(
        ServiceOperation::getWriterProjects,
        {{QStringLiteral("QMK4MemberUUID"), QStringLiteral("m1")},
         {QStringLiteral("QMKUsername"), QString()}, {QStringLiteral("QMKPassword"), QString()}},
        endpoint(), kMarking);
    ASSERT_TRUE(request);
    EXPECT_EQ(itemsOf(*request), (QStringList{"S(GWP4)", "S(m1)", "S()", "S(S())"}));
}

TEST(ServiceRequests, ItemsPassTheScramblerAsTheTableSays)
{
    struct Case {
        ServiceOperation operation;
        ServiceValues values;
        QStringList items;
    };
    const Case cases[] = {
        {ServiceOperation::updateAccount,
         {{"QMK4MemberUUID", "m"}, {"QMKUsername", "u"}, {"QMKPassword", "p"},
          {"QMK4UserFirstName", "f"}, {"QMK4UserLastName", "l"}, {"QMK4UserEmail", "e"},
          {"QMKSecretHint", "h"}, {"QMKSecretHintResponse", "r"}, {"QMKNewPassword", "n"}},
         {"S(UAC4)", "S(m)", "S(u)", "S(S(p))", "S(f)", "S(l)", "S(e)", "S(h)", "S(r)", "S(S(n))"}},
        {ServiceOperation::deleteProjectFromCloud,
         {{"QMKStoryUUID", "s"}, {"QMK4MemberUUID", "m"}, {"QMKUsername", "u"},
          {"QMKPassword", "p"}},
         {"S(DPC4)", "S(s)", "S(m)", "S(u)", "S(p)"}},
        {ServiceOperation::parsePublishedFile,
         {{"QMKStoryUUID", "s"}, {"QMKPublishBatchUUID", "b"}, {"QMK4MemberUUID", "m"},
          {"QMKContainerUUID", "c"}, {"QMKPublishedFileUUID", "f"}},
         {"S(PPF4)", "S(s)", "S(b)", "S(m)", "S(c)", "S(f)", "S(f)"}},
        {ServiceOperation::howToVideos, {}, {"S(HTV4)", "S(2)"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(operationInfo(c.operation).builder);
        const auto request = ServiceRequests::build(c.operation, c.values, endpoint(), kMarking);
        ASSERT_TRUE(request);
        EXPECT_EQ(itemsOf(*request), c.items);
    }
}

TEST(ServiceRequests, ReservedCharactersOfAnItemAreEscaped)
{
    const auto request = ServiceRequests::build(
        ServiceOperation::getSecretHint, {{QStringLiteral("QMKUsername"), QStringLiteral("a<b&c")}},
        endpoint(), kIdentity);
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->body.contains("<string>a&lt;b&amp;c</string>"));
}

TEST(ServiceRequests, TheTableGivesEveryOperationAnElementAndCodeOfItsOwn)
{
    QStringList elements, codes;
    for (const ServiceOperationInfo &info : kServiceOperations) {
        SCOPED_TRACE(info.builder);
        EXPECT_EQ(qstrlen(info.element), 8u);
        EXPECT_EQ(qstrlen(info.code), 4u);
        EXPECT_FALSE(elements.contains(QLatin1String(info.element)));
        EXPECT_FALSE(codes.contains(QLatin1String(info.code)));
        elements << QLatin1String(info.element);
        codes << QLatin1String(info.code);
        EXPECT_EQ(&operationInfo(info.operation), &info);
    }
}

TEST(ServiceEndpoint, AddressesAreCheckedBeforeAnythingIsSent)
{
    struct Case {
        const char *address;
        bool accepted;
        const char *url;
        const char *host;
    };
    const Case cases[] = {
        {"", false, "", ""},
        {"https://svc.example.test", true, "https://svc.example.test/QMKCompany.asmx",
         "svc.example.test"},
        {"https://127.0.0.1:8443/slow/", true, "https://127.0.0.1:8443/slow/QMKCompany.asmx",
         "127.0.0.1:8443"},
        {"http://127.0.0.1:8080", true, "http://127.0.0.1:8080/QMKCompany.asmx", "127.0.0.1:8080"},
        {"http://localhost", true, "http://localhost/QMKCompany.asmx", "localhost"},
        {"http://svc.example.test", false, "", ""},
        {"http://10.0.0.1", false, "", ""},
        {"ftp://svc.example.test", false, "", ""},
        {"https://svc.example.test/?a=1", false, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address);
        const auto endpoint = ServiceEndpoint::fromAddress(QString::fromLatin1(c.address));
        ASSERT_EQ(endpoint.has_value(), c.accepted);
        if (!endpoint)
            continue;
        EXPECT_EQ(endpoint->url.toString(), QLatin1String(c.url));
        EXPECT_EQ(endpoint->host, QLatin1String(c.host));
    }
}
