#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

// Reads the XML of a file from outside in one pass, refusing what could make
// the reader expand entities or take unbounded memory: a file above maxBytes,
// a document type declaration (the only place where entities are defined)
// and any entity reference. The readers of the importers share it, so the
// rules stand in one place.
namespace UntrustedXml {

enum class Refusal { None, TooLarge, DocumentType, EntityReference, Malformed };

struct Outcome {
    Refusal refusal = Refusal::None;
    // Why it was refused, for the log; empty when it was read.
    QString detail;
    bool ok() const { return refusal == Refusal::None; }
};

// Calls start(reader) at each start element, characters(reader) at each run
// of text and end(reader) at each end element, until the end or a refusal.
template<class Start, class Characters, class End>
Outcome read(const QByteArray &data, qint64 maxBytes, Start start, Characters characters, End end)
{
    using namespace Qt::StringLiterals;
    if (data.size() > maxBytes)
        return {Refusal::TooLarge, u"the file has %1 bytes, more than %2"_s.arg(data.size()).arg(maxBytes)};
    QXmlStreamReader reader(data);
    reader.setEntityResolver(nullptr);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            return {Refusal::DocumentType, u"the file declares a document type"_s};
        case QXmlStreamReader::EntityReference:
            return {Refusal::EntityReference,
                    u"the file refers to the entity %1"_s.arg(reader.name().toString())};
        case QXmlStreamReader::StartElement:
            start(reader);
            break;
        case QXmlStreamReader::Characters:
            characters(reader);
            break;
        case QXmlStreamReader::EndElement:
            end(reader);
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        return {Refusal::Malformed, u"%1 at line %2, column %3"_s.arg(reader.errorString())
                                        .arg(reader.lineNumber())
                                        .arg(reader.columnNumber())};
    return {};
}

} // namespace UntrustedXml
