/*
 * Turns an operation and its values into the body and headers of a SOAP 1.2 call. build scrambles
 * each item in table order, envelope escapes the scrambled items and wraps them in XML, and
 * networkRequest later copies the finished URL and headers into Qt's request type. The functions
 * share nothing but the constant envelope texts.
 */
#include "ServiceRequests.h"

namespace {

const QString kDeclaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
const QString kEnvelopeOpen = QStringLiteral(
    "<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>");
const QString kEnvelopeClose = QStringLiteral("</soap12:Body></soap12:Envelope>");

} // namespace

QNetworkRequest ServiceRequest::networkRequest() const
{
    QNetworkRequest request(url);
    for (const auto &header : headers)
        request.setRawHeader(header.first, header.second);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    // AlwaysNetwork governs reading only; this keeps the reply from being stored in a cache as
    // well.
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    return request;
}

QString ServiceRequests::escaped(const QString &text)
{
    QString result = text;
    // The ampersand has to go first. Replaced last, it would also hit the entities made for the
    // angle brackets, so "<" would end up as "&amp;lt;".
    result.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    result.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    result.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return result;
}

QString ServiceRequests::envelope(const QString &element, const QString &host,
                                  const QStringList &items)
{
    QString body = kDeclaration + kEnvelopeOpen;
    // element and host go in as they stand, so both must already be fit for XML; only the items
    // are escaped.
    body += QLatin1Char('<') + element + QStringLiteral(" xmlns=\"http://") + host
            + QStringLiteral("/QMKCompany.asmx/\"><asValue>");
    for (const QString &item : items)
        body += QStringLiteral("<string>") + escaped(item) + QStringLiteral("</string>");
    body += QStringLiteral("</asValue></") + element + QLatin1Char('>') + kEnvelopeClose;
    return body;
}

std::optional<ServiceRequest> ServiceRequests::build(ServiceOperation operation,
                                                     const ServiceValues &values,
                                                     const ServiceEndpoint &endpoint,
                                                     const ServiceScrambler &scrambler)
{
    const ServiceOperationInfo &info = operationInfo(operation);
    QStringList items{scrambler.encrypt(QString::fromLatin1(info.code))};
    for (const RequestItem &item : info.items) {
        const QString text = QString::fromLatin1(item.text);
        if (item.kind == RequestItem::Kind::Constant) {
            items << scrambler.encrypt(text);
            continue;
        }
        const auto found = values.constFind(text);
        // A missing key gives up the whole request. Skipping the item would move each later one up
        // a place in the list.
        if (found == values.constEnd())
            return std::nullopt;
        const QString once = scrambler.encrypt(found.value());
        // The second pass takes the output of the first, encrypt(encrypt(value)), not the plain
        // value again.
        items << (item.kind == RequestItem::Kind::KeyScrambledTwice ? scrambler.encrypt(once)
                                                                    : once);
    }

    ServiceRequest request{operation, endpoint.url, {}, {}};
    request.body = envelope(QString::fromLatin1(info.element), endpoint.host, items).toUtf8();
    // The body is complete by now, and its size counts UTF-8 bytes rather than characters: an "é"
    // would add 2.
    request.headers = {
        {"Host", endpoint.host.toUtf8()},
        {"Content-Type", "application/soap+xml; charset=utf-8"},
        {"Content-Length", QByteArray::number(request.body.size())},
    };
    return request;
}
