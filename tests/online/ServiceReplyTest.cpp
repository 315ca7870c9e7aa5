#include "online/ServiceReply.h"

#include <gtest/gtest.h>

namespace {

const ServiceScrambler kIdentity{[](const QString &t) { return t; },
                                 [](const QString &t) { return t; }};

QByteArray envelopeWith(const QByteArray &result)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap12:Envelope><soap12:Body>"
           "<VerifyAcResponse><VerifyAcResult>" + result +
           "</VerifyAcResult></VerifyAcResponse></soap12:Body></soap12:Envelope>";
}

} // namespace

TEST(ServiceReply, IsClassifiedByItsFirstField)
{
    using S = ServiceReply::Status;
    struct Case {
        const char *text;
        S status;
        const char *code;
    };
    const Case cases[] = {
        {"Success|m1|a|b|c", S::Success, ""},
        {"Failure|-60026", S::Failure, "-60026"},
        {"Failure|-60024", S::Failure, "-60024"},
        {"Failure|-60040", S::Failure, "-60040"},
        {"Failure|-60026|Success", S::Failure, "-60026"},
        // A payload that holds the word is data, not a failure.
        {"Success|Failure Is An Option^file.qmk^1", S::Success, ""},
        {"Success|-60063", S::Success, ""},
        {"Failure", S::Unexpected, ""},   // no code field
        {"", S::Unexpected, ""},
        {"Successful|x", S::Unexpected, ""},
        {"Done", S::Unexpected, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const ServiceReply reply = ServiceReply::classify(QString::fromLatin1(c.text));
        EXPECT_EQ(reply.status(), c.status);
        EXPECT_EQ(reply.code(), QLatin1String(c.code));
    }
    const ServiceReply noUpdates = ServiceReply::classify(QStringLiteral("Success|-60063"));
    EXPECT_EQ(noUpdates.field(1).toLongLong(), -60063);
    EXPECT_EQ(noUpdates.field(7), QString());   // beyond the end: empty, never read
}

TEST(ServiceReply, ResultElementIsFoundUnescapedAndUnscrambled)
{
    const ServiceScrambler reversing{[](const QString &t) { return t; },
                                     [](const QString &t) {
                                         QString r = t;
                                         std::reverse(r.begin(), r.end());
                                         return r;
                                     }};
    const ServiceReply reply = ServiceReply::fromBody(
        ServiceOperation::verifyAccount, envelopeWith("x&amp;y|sseccuS"), reversing);
    EXPECT_TRUE(reply.isSuccess());
    EXPECT_EQ(reply.field(1), QStringLiteral("y&x"));

    const ServiceReply missing = ServiceReply::fromBody(
        ServiceOperation::verifyAccount,
        "<soap12:Envelope><OtherResult>Success</OtherResult></soap12:Envelope>", kIdentity);
    EXPECT_EQ(missing.status(), ServiceReply::Status::Unexpected);
    EXPECT_TRUE(missing.text().isEmpty());

    const ServiceReply notUtf8 = ServiceReply::fromBody(ServiceOperation::verifyAccount,
                                                        envelopeWith("Success|\xff\xfe"), kIdentity);
    EXPECT_EQ(notUtf8.status(), ServiceReply::Status::Unexpected);
}

TEST(ServiceReply, RecordListsSkipEmptyAndShortRecords)
{
    const ServiceReply reply = ServiceReply::classify(
        QStringLiteral("Success|A^a.qmk^1||B^b.qmk|C^c.qmk^2^extra"));
    const auto records = reply.records(3);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], (QStringList{"A", "a.qmk", "1"}));
    EXPECT_EQ(records[1].value(3), QStringLiteral("extra"));
    EXPECT_TRUE(ServiceReply::classify(QStringLiteral("Failure|-1|A^a^1")).records(1).empty());
}
