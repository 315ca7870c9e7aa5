#include "Standin.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

namespace Standin {

namespace {

QString folder()
{
    return qEnvironmentVariable("QM_STANDIN_DIR");
}

} // namespace

QString address(const QString &path)
{
    QFile port(QDir(folder()).filePath(QStringLiteral("port")));
    if (folder().isEmpty() || !port.open(QIODevice::ReadOnly))
        return {};
    return QStringLiteral("https://127.0.0.1:") + QString::fromLatin1(port.readAll().trimmed())
           + path;
}

QString caCertificate()
{
    return QDir(folder()).filePath(QStringLiteral("ca.pem"));
}

std::unique_ptr<ServiceClient> client(bool trusting, const QString &path)
{
    return std::make_unique<ServiceClient>(ServiceEndpoint::fromAddress(address(path)),
                                           trusting ? caCertificate() : QString());
}

ServiceReply call(ServiceClient &client, ServiceOperation operation, const ServiceValues &values,
                  int waitMilliseconds)
{
    std::optional<ServiceReply> reply;
    QObject receiver;
    if (!client.call(operation, values, &receiver,
                     [&reply](const ServiceReply &answer) { reply = answer; }))
        return {};
    spinUntil([&reply] { return reply.has_value(); }, waitMilliseconds);
    return reply.value_or(ServiceReply());
}

QString blobHost()
{
    QFile port(QDir(folder()).filePath(QStringLiteral("blobstore/port")));
    if (folder().isEmpty() || !port.open(QIODevice::ReadOnly))
        return {};
    return QStringLiteral("127.0.0.1:") + QString::fromLatin1(port.readAll().trimmed())
           + QStringLiteral("/devstoreaccount1");
}

QString uniqueUsername(const char *prefix)
{
    return QString::fromLatin1(prefix)
           + QUuid::createUuid().toString(QUuid::Id128).left(10);
}

Member newMember(ServiceClient &client, const char *prefix)
{
    Member member{uniqueUsername(prefix), QString()};
    const ServiceReply reply = call(client, ServiceOperation::addAccount,
                                    {{"QMKUsername", member.username},
                                     {"QMKPassword", "secret"},
                                     {"QMK4UserFirstName", "First"},
                                     {"QMK4UserLastName", "Last"},
                                     {"QMK4UserEmail", "a@example.invalid"},
                                     {"QMKSecretHint", "h"},
                                     {"QMKSecretHintResponse", "r"}});
    EXPECT_TRUE(reply.isSuccess());
    if (reply.isSuccess())
        member.uuid = reply.field(1);
    return member;
}

} // namespace Standin
