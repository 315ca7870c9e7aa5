#pragma once

#include "interchange/ImportRecords.h"
#include "interchange/ScriptReading.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QXmlStreamAttributes;
class XMLParsedScript;

using XMLParsedScriptDelegate = ScriptReadDelegate<XMLParsedScript>;

// Reads the bytes of a Final Draft XML file in one pass into paragraphs, locked
// pages, element settings and the smart-type lists, then builds the scenes and
// script parts of the import. Used once, on one thread.
//
// The reader takes files as other programs write them: any Version, unknown
// elements skipped, a paragraph's text as all of its Text runs, a byte-order
// mark and CRLF line ends. It refuses a document type declaration (and with it
// every entity definition) and files larger than kMaximumFileSize.
class XMLParsedScript : public XMLScriptReadCodes
{
public:
    static constexpr qint64 kNoLockedPages = -10002;

    XMLParsedScript();
    explicit XMLParsedScript(QByteArray scriptData, bool okayWithoutSceneNumbers = false);
    ~XMLParsedScript();
    XMLParsedScript(const XMLParsedScript &) = delete;
    // The results of one of the other importers (a PDF, a tagged script-text
    // file, the other program's XML) as a read script, for the import into a
    // project: scenes, script parts, elements, end-of-act pages and page
    // count; no lists and no story or board of origin.
    static std::unique_ptr<XMLParsedScript> withImportResults(const PDFParsedScript &results);
    XMLParsedScript &operator=(const XMLParsedScript &) = delete;

    void setDelegate(XMLParsedScriptDelegate *delegate) { m_delegate = delegate; }
    bool okayWithoutSceneNumbers() const { return m_okayWithoutSceneNumbers; }

    // The operation: reports reading, parses, runs the scene step (falling back
    // to the step without scene numbers when allowed) and reports the code.
    void main();

    // The parse alone; false when the file could not be read (failureDetail()
    // tells why, for the log; failureMessageKey() what the user is told).
    bool parse();
    qint64 determineScenesAndScriptParts();
    qint64 determineScenesAndScriptPartsWithoutSceneNumbers();
    qint64 nextSceneID() const;
    qint64 nextScriptPartID() const;

    // "UNABLETOREADTHEFILE", or the key of a refused file.
    const QString &failureMessageKey() const { return m_failureMessageKey; }
    const QString &failureDetail() const { return m_failureDetail; }

    // Parse results. A list whose element never started is absent.
    const std::optional<QList<XMLScriptParagraph>> &paragraphs() const { return m_paragraphs; }
    const std::optional<QList<XMLScriptPageOffset>> &pageOffsets() const { return m_pageOffsets; }
    const std::optional<QList<ScriptImportScriptElement>> &scriptElements() const
    {
        return m_scriptElements;
    }
    const std::optional<QStringList> &characters() const { return m_characters; }
    const std::optional<QStringList> &locations() const { return m_locations; }
    const std::optional<QStringList> &intExts() const { return m_intExts; }
    const std::optional<QStringList> &timesOfDay() const { return m_timesOfDay; }
    const std::optional<QString> &sceneIntroSeparator() const { return m_sceneIntroSeparator; }
    const std::optional<QString> &timesOfDaySeparator() const { return m_timesOfDaySeparator; }
    bool isFinalDraft() const { return m_isFinalDraft; }
    bool isScript() const { return m_isScript; }
    qint64 finalDraftVersion() const { return m_finalDraftVersion; }
    const QString &storyUUID() const { return m_storyUUID; }
    const QString &boardUUID() const { return m_boardUUID; }
    void setStoryUUID(const QString &uuid) { m_storyUUID = uuid; }
    qsizetype pageOffsetCount() const { return m_pageOffsets ? m_pageOffsets->size() : 0; }

    // Scene-step results.
    const QList<ScriptImportScene> &scenes() const { return m_scenes; }
    const QList<ScriptImportScriptPart> &scriptParts() const { return m_scriptParts; }
    const QList<PDFElement> &pdfElements() const { return m_pdfElements; }
    const QStringList &endOfActPages() const { return m_endOfActPages; }
    qint64 pageCount() const { return m_pageCount; }
    qint64 originalPagesCount() const { return m_originalPagesCount; }

private:
    struct SceneStep;

    void startElement(QStringView name, const QXmlStreamAttributes &attributes);
    void startContentParagraph(const QXmlStreamAttributes &attributes);
    void startDualDialogueLine(const QXmlStreamAttributes &attributes);
    void characters(QStringView chunk);
    void endElement(QStringView name);
    void endParagraph();
    void append(const QString &text);
    QString takeBuffer();
    void makeTopParagraphCurrent();
    void fail(const QString &key, const QString &detail);

    QByteArray m_scriptData;
    XMLParsedScriptDelegate *m_delegate = nullptr;
    bool m_okayWithoutSceneNumbers = false;
    QString m_failureMessageKey;
    QString m_failureDetail;

    std::optional<QList<XMLScriptParagraph>> m_paragraphs;
    std::optional<QList<XMLScriptPageOffset>> m_pageOffsets;
    std::optional<QList<ScriptImportScriptElement>> m_scriptElements;
    std::optional<QStringList> m_characters;
    std::optional<QStringList> m_locations;
    std::optional<QStringList> m_intExts;
    std::optional<QStringList> m_timesOfDay;
    std::optional<QString> m_sceneIntroSeparator;
    std::optional<QString> m_timesOfDaySeparator;
    bool m_isFinalDraft = false;
    bool m_isScript = false;
    qint64 m_finalDraftVersion = 0;
    QString m_storyUUID;
    QString m_boardUUID;

    QList<ScriptImportScene> m_scenes;
    QList<ScriptImportScriptPart> m_scriptParts;
    QList<PDFElement> m_pdfElements;
    QStringList m_endOfActPages;
    qint64 m_pageCount = 0;
    qint64 m_originalPagesCount = 0;

    // Parse state.
    std::vector<std::unique_ptr<XMLScriptParagraph>> m_paragraphsStarted;
    std::unique_ptr<XMLScriptParagraph> m_dualParagraph;
    XMLScriptParagraph *m_currentParagraph = nullptr;
    std::optional<QString> m_currentStringValue;
    std::optional<XMLScriptPageOffset> m_currentPageOffset;
    std::optional<ScriptImportScriptElement> m_currentElement;
    qint64 m_paragraphCounter = 0;
    qint64 m_lastParagraphCounter = 0;
    bool m_okToGetCharacters = false;
    bool m_currentElementIsText = false;
    bool m_allCaps = false;
    bool m_isDualDialog = false;
    bool m_isOmitted = false;
    bool m_inScriptNote = false;
    bool m_inSceneProperties = false;
    bool m_ignoreTitlePage = false;
    bool m_inSmartType = false;
    bool m_insideParagraphElement = false;
};
