#pragma once

#include "online/ServiceOperation.h"
#include "online/ServiceScrambler.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// One reply of the account service, read and classified.
//
// The status is the first "|" field of the unscrambled result text compared whole: "Failure"
// with a code field is a failure, "Success" a success, anything else (and a failure without
// its code) is unexpected. A word inside the payload, such as a title holding "Failure",
// is data. No field beyond the end of the text is ever read.
class ServiceReply
{
public:
    enum class Status { Success, Failure, Unexpected, TransportError };

    ServiceReply() = default;
    static ServiceReply transportError(const QString &reason);
    // The reply for an unscrambled result text.
    static ServiceReply classify(const QString &text);
    // The reply of operation from the bytes the service sent.
    static ServiceReply fromBody(ServiceOperation operation, const QByteArray &body,
                                 const ServiceScrambler &scrambler = ServiceScrambler::standard());

    Status status() const { return m_status; }
    bool isSuccess() const { return m_status == Status::Success; }
    bool isFailure() const { return m_status == Status::Failure; }
    // The result code of a failure ("-60026"); empty otherwise.
    QString code() const { return isFailure() ? m_fields.value(1) : QString(); }
    // The "|" fields, the status word being field 0.
    const QStringList &fields() const { return m_fields; }
    qsizetype fieldCount() const { return m_fields.size(); }
    // Field index, the empty text beyond the end.
    QString field(qsizetype index) const { return m_fields.value(index); }
    // Success with at least count fields (the status word counted).
    bool hasFields(qsizetype count) const { return isSuccess() && m_fields.size() >= count; }
    // The record list of a success: fields 1 on, each split on "^"; empty records and
    // records with fewer than minimumFields fields are left out.
    std::vector<QStringList> records(qsizetype minimumFields) const;
    // The whole unscrambled text (the banner's message fetch reads it in its own form).
    const QString &text() const { return m_text; }
    // The transport error's reason, for the log.
    const QString &transportReason() const { return m_text; }

private:
    Status m_status = Status::Unexpected;
    QStringList m_fields;
    QString m_text;
};

namespace ServiceReplies {

// The text of the first <tag>...</tag> of body after XML unescaping, unscrambled; empty when
// the body is no UTF-8 or either tag is missing.
QString resultText(const QByteArray &body, const QString &element,
                   const ServiceScrambler &scrambler);

} // namespace ServiceReplies
