/*
 * Unpacks a reply body into a status and fields. fromBody() has resultText() cut out and decrypt
 * the operation's result element, then classify() splits it at "|"; records() later splits the
 * fields after the status at "^".
 */
#include "ServiceReply.h"

#include "core/TextHelpers.h"

#include <QStringDecoder>

namespace {

const QString kSuccess = QStringLiteral("Success");
const QString kFailure = QStringLiteral("Failure");

} // namespace

ServiceReply ServiceReply::transportError(const QString &reason)
{
    ServiceReply reply;
    reply.m_status = Status::TransportError;
    reply.m_text = reason;
    return reply;
}

ServiceReply ServiceReply::classify(const QString &text)
{
    ServiceReply reply;
    reply.m_text = text;
    reply.m_fields = text.split(QLatin1Char('|'));
    // split() returns at least one part even for empty text, so first() is valid here.
    const QString &status = reply.m_fields.first();
    if (status == kFailure && reply.m_fields.size() >= 2)
        reply.m_status = Status::Failure;
    else if (status == kSuccess)
        reply.m_status = Status::Success;
    return reply;
}

ServiceReply ServiceReply::fromBody(ServiceOperation operation, const QByteArray &body,
                                    const ServiceScrambler &scrambler)
{
    const QString element = QString::fromLatin1(operationInfo(operation).element)
                            + QStringLiteral("Result");
    return classify(ServiceReplies::resultText(body, element, scrambler));
}

std::vector<QStringList> ServiceReply::records(qsizetype minimumFields) const
{
    std::vector<QStringList> list;
    if (!isSuccess())
        return list;
    // Field 0 is the status. With minimumFields 2, "Success|a^b||c" gives the single record a, b:
    // the empty field is skipped and "c" is too short.
    for (qsizetype i = 1; i < m_fields.size(); ++i) {
        if (m_fields[i].isEmpty())
            continue;
        QStringList record = m_fields[i].split(QLatin1Char('^'));
        if (record.size() >= minimumFields)
            list.push_back(std::move(record));
    }
    return list;
}

QString ServiceReplies::resultText(const QByteArray &body, const QString &element,
                                   const ServiceScrambler &scrambler)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(body);
    // The conversion happens when the decoder's result is assigned to the QString, so the error
    // test must follow it. Malformed UTF-8 drops the whole reply, and classify() finds neither
    // status word in the empty text.
    if (decoder.hasError())
        return {};
    const QString value = TextHelpers::valueForTag(text, element);
    if (value.isEmpty())
        return {};
    // Escapes are undone first because they were applied around the scrambled text.
    return scrambler.decrypt(TextHelpers::stringByReplacingEscapes(value));
}
