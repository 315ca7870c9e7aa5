#pragma once

#include "interchange/ImportRecords.h"
#include "interchange/ScriptReading.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class MMXMLParsedScript;

using MMXMLParsedScriptDelegate = ScriptReadDelegate<MMXMLParsedScript>;

// Reads the XML of the other screenwriting program (root element
// "MovieMagicScreenwriter") into element styles and paragraphs, then into the
// scenes, script parts, element settings and end-of-act pages of a script
// import. An owner queues it on the import worker, which runs main() once. No
// command starts it yet.
//
// The file is untrusted: a document type declaration, entity references and
// files above kMaximumFileSize are refused (-10000).
class MMXMLParsedScript : public XMLScriptReadCodes
{
public:
    // omitMarkers: the texts of the string table's "OMIT" ... "OMIT6"; by
    // default those of the application's table.
    explicit MMXMLParsedScript(QByteArray scriptData, bool okayWithoutSceneNumbers = false,
                               std::optional<QStringList> omitMarkers = std::nullopt);

    void setDelegate(MMXMLParsedScriptDelegate *delegate) { m_delegate = delegate; }

    // Reports reading, parses, determines the scenes (falling back to the
    // method without scene numbers when allowed) and reports the code.
    void main();
    // The parse and the determination with scene numbers alone, without
    // reports or fallback.
    qint64 parseScriptData();
    qint64 determineScenesAndScriptParts();
    qint64 determineScenesAndScriptPartsWithoutSceneNumbers();

    // Why the parse failed, for the log.
    const QString &failureDetail() const { return m_failureDetail; }

    // Reading results.
    bool isMovieMagic() const { return m_isMovieMagic; }
    const QList<ScriptImportScriptElement> &scriptElements() const { return m_scriptElements; }
    const QList<XMLScriptParagraph> &paragraphs() const { return m_paragraphs; }
    const QStringList &intExts() const { return m_intExts; }
    const QStringList &timesOfDay() const { return m_timesOfDay; }
    qint64 numberOfTimeOfDayDashes() const { return m_numberOfTimeOfDayDashes; }
    const QString &timesOfDaySeparator() const { return m_timesOfDaySeparator; }

    // Import results; pageCount is the count of numbered page breaks.
    const PDFParsedScript &results() const { return m_results; }
    qint64 originalPagesCount() const { return m_results.pageCount; }

private:
    bool parse();
    void startElement(QStringView name);
    void endElement(QStringView name);
    void endParagraph();
    void collect(bool keep = false);
    QString collected() const { return m_currentStringValue.value_or(QString()); }
    qint64 determine(bool withSceneNumbers);

    QByteArray m_scriptData;
    bool m_okayWithoutSceneNumbers = false;
    QStringList m_omitMarkers;
    MMXMLParsedScriptDelegate *m_delegate = nullptr;
    QString m_failureDetail;

    bool m_isMovieMagic = false;
    QList<ScriptImportScriptElement> m_scriptElements;
    QList<XMLScriptParagraph> m_paragraphs;
    QStringList m_intExts;
    QStringList m_timesOfDay;
    QStringList m_characterExtensions;
    qint64 m_numberOfTimeOfDayDashes = 0;
    QString m_timesOfDaySeparator;

    PDFParsedScript m_results;

    // Reading state.
    std::optional<XMLScriptParagraph> m_currentParagraph;
    std::optional<ScriptImportScriptElement> m_currentElement;
    std::optional<QString> m_currentStringValue;
    bool m_okToGetCharacters = false;
    bool m_inElementText = false;
    bool m_inSceneTexts = false;
    bool m_inTimesOfDay = false;
    bool m_inCharacterExtensions = false;
    bool m_inLeftColCharNameIndent = false;
    bool m_inRightColCharNameIndent = false;
};
