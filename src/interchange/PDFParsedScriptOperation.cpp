/*
 * Runs one script import, from a PDF or from a scrambled tagged text, and fills m_results while
 * telling the delegate how far it has come. main() picks the path by m_readsTaggedFile. A PDF is
 * opened, its lines go page by page to a classifier that writes straight into m_results, and a
 * result code closes the read. A tagged text already holds classified records, so its fields are
 * copied over by tag with no classifier involved. Nothing here clears m_results before a read, so
 * an object is meant for a single run.
 */
#include "interchange/PDFParsedScriptOperation.h"

#include "interchange/ImportNumbers.h"
#include "interchange/PDFScriptClassifier.h"
#include "interchange/PDFScriptDocument.h"

#include "core/TextScrambler.h"

using namespace Qt::StringLiterals;

namespace {

// The text between <tag> and the next </tag>, tags found without regard to
// case, searched from index from on; "" when either tag is missing. end is
// set past the closing tag, or to -1.
QString valueForTag(const QString &text, const QString &tag, qsizetype from,
                    qsizetype *end = nullptr)
{
    // The closing bracket is part of the search text, so a search for ENDOFACTPAGE does not stop
    // at the section tag ENDOFACTPAGES.
    const QString opening = u'<' + tag + u'>';
    const QString closing = u"</"_s + tag + u'>';
    const qsizetype start = text.indexOf(opening, from, Qt::CaseInsensitive);
    const qsizetype stop = start < 0 ? -1
                                     : text.indexOf(closing, start + opening.size(),
                                                    Qt::CaseInsensitive);
    // With tag ACT around the value II at index 0, start is 0 and stop is 7, so end becomes 13 and
    // the value is the 2 characters from index 5.
    if (end)
        *end = stop < 0 ? -1 : stop + closing.size();
    if (stop < 0)
        return {};
    return text.mid(start + opening.size(), stop - start - opening.size());
}

// Calls use with the unscrambled body of each record of kind in section, in
// order, until a body is empty or no further record is found.
template <class Use>
void walkRecords(const QString &section, const QString &kind, Use use)
{
    qsizetype searchFrom = 0;
    while (true) {
        qsizetype end = -1;
        const QString body =
            TextScrambler::stringWithDecryption(valueForTag(section, kind, searchFrom, &end));
        // The test of end also keeps -1 from becoming the next search index. Each further pass
        // starts behind a closing tag, so the walk must come to an end.
        if (body.isEmpty() || end < 0)
            return;
        use(body);
        searchFrom = end;
    }
}

qint64 integerField(const QString &body, const QString &tag)
{
    return ImportNumbers::leadingInteger(valueForTag(body, tag, 0));
}

} // namespace

PDFParsedScriptOperation::PDFParsedScriptOperation(QString pdfScriptFile,
                                                   qint64 startingPageNumber, QString password,
                                                   bool hasSceneNumbers, bool hasPageHeaders,
                                                   PDFScriptKeyWords keyWords)
    : m_pdfScriptFile(std::move(pdfScriptFile)), m_startingPageNumber(startingPageNumber),
      m_password(std::move(password)), m_hasSceneNumbers(hasSceneNumbers),
      m_hasPageHeaders(hasPageHeaders), m_keyWords(std::move(keyWords))
{
}

std::shared_ptr<PDFParsedScriptOperation>
PDFParsedScriptOperation::withScriptEEncryptedFile(QString contents)
{
    // The default constructor is private, which std::make_shared could not reach, so the object is
    // created with new inside this member.
    std::shared_ptr<PDFParsedScriptOperation> operation(new PDFParsedScriptOperation);
    operation->m_scriptEEncryptedFileContents = std::move(contents);
    operation->m_readsTaggedFile = true;
    return operation;
}

void PDFParsedScriptOperation::main()
{
    // The flag is read just here, which is why a later cancel() does not stop a running read.
    if (m_cancelled)
        return;
    if (m_readsTaggedFile) {
        parseScriptEEncryptedFileContents();
        return;
    }
    if (m_pdfScriptFile.isEmpty())
        return;
    readPDF(m_hasSceneNumbers, false);
}

void PDFParsedScriptOperation::finishPDF(qint64 code)
{
    if (m_delegate)
        m_delegate->pdfParsedScriptDidFinishWithResultCode(*this, code);
}

void PDFParsedScriptOperation::readPDF(bool hasSceneNumbers, bool earlierRules)
{
    PDFScriptDocument document;
    const qint64 opened = document.open(m_pdfScriptFile, m_password, &m_failureMessage);
    // A refused file is reported with the code from open(), before any page report and with
    // m_results untouched.
    if (opened != 0) {
        finishPDF(opened);
        return;
    }
    PDFScriptClassifier classifier(
        m_results, m_keyWords,
        {hasSceneNumbers, m_hasPageHeaders, m_startingPageNumber, earlierRules});
    const int pages = document.pageCount();
    // Pages are counted from 1 here but from 0 in the document. With 5 pages and a start at 3,
    // pages 1 to 5 are reported, and the first one read is index 2.
    for (int page = 1; page <= pages; ++page) {
        if (m_delegate)
            m_delegate->pdfParsedScriptWillParsePageOfPages(*this, page, pages);
        if (page < m_startingPageNumber)
            continue;
        m_paperSize = document.pageSize(page - 1);
        classifier.readPage(page, document.pageLines(page - 1));
    }
    // This replaces margins still at their starting values, such as an action indent of 288 by
    // 108, so it has to run before the delegate hears that the results are ready.
    classifier.finish();
    finishPDF(kFinished);
}

// The file is the scrambled form of a text of tagged sections, each record of
// which is scrambled once more. Missing sections and fields read as empty;
// text that does not unscramble into records yields nothing.
void PDFParsedScriptOperation::parseScriptEEncryptedFileContents()
{
    if (m_delegate)
        m_delegate->scriptEEncryptedWillReadFile(*this);
    const QString outer = TextScrambler::stringWithDecryption(m_scriptEEncryptedFileContents);
    m_results.waterMark = valueForTag(outer, u"WATERMARK"_s, 0);
    m_results.pageCount = ImportNumbers::leadingInteger(valueForTag(outer, u"PAGECOUNT"_s, 0));

    walkRecords(valueForTag(outer, u"ELEMENTS"_s, 0), u"PDFELEMENT"_s, [&](const QString &body) {
        const qint64 type = integerField(body, u"ELEMENTTYPE"_s);
        // Records change the elements already in m_results and add none; a type without a match is
        // ignored. Both bounds are overwritten outright, whereas the classifier only ever widens
        // them.
        for (PDFElement &element : m_results.elements) {
            if (element.elementType != type)
                continue;
            element.leftIndent =
                float(ImportNumbers::leadingDouble(valueForTag(body, u"LEFTINDENT"_s, 0)));
            element.maxRightPosition =
                float(ImportNumbers::leadingDouble(valueForTag(body, u"MAXRIGHTPOSITION"_s, 0)));
            break;
        }
    });

    walkRecords(valueForTag(outer, u"SCRIPTIMPORTSCENES"_s, 0), u"SCRIPTIMPORTSCENE"_s,
                [&](const QString &body) {
                    ScriptImportScene scene;
                    // The ID comes from the file instead of nextSceneID(), because the script
                    // parts below refer to their scene by the same SCENEID.
                    scene.sceneID = integerField(body, u"SCENEID"_s);
                    scene.sceneNumber = valueForTag(body, u"SCENENUMBER"_s, 0);
                    if (m_delegate)
                        m_delegate->scriptEEncryptedWillParseScene(*this, scene.sceneNumber);
                    scene.sortOrder = integerField(body, u"SORTORDER"_s);
                    scene.act = valueForTag(body, u"ACT"_s, 0);
                    scene.scriptPageNumber = valueForTag(body, u"SCRIPTPAGENUMBER"_s, 0);
                    scene.includedFlag = integerField(body, u"INCLUDEDFLAG"_s);
                    scene.slug = valueForTag(body, u"SLUG"_s, 0);
                    scene.hasHeading = integerField(body, u"HASHEADING"_s);
                    m_results.scenes.append(scene);
                });

    if (m_delegate)
        m_delegate->scriptEEncryptedWillParseScriptParagraphs(*this);
    walkRecords(valueForTag(outer, u"SCRIPTIMPORTSCRIPTPARTS"_s, 0), u"SCRIPTIMPORTSCRIPTPART"_s,
                [&](const QString &body) {
                    ScriptImportScriptPart part;
                    part.scriptPartID = integerField(body, u"SCRIPTPARTID"_s);
                    part.sceneID = integerField(body, u"SCENEID"_s);
                    part.pageNumber = valueForTag(body, u"PAGENUMBER"_s, 0);
                    part.pageOrder = integerField(body, u"PAGEORDER"_s);
                    part.partType = integerField(body, u"PARTTYPE"_s);
                    part.scriptText = valueForTag(body, u"SCRIPTTEXT"_s, 0);
                    part.character = valueForTag(body, u"CHARACTER"_s, 0);
                    part.lines = integerField(body, u"LINES"_s);
                    part.dialogueNumber = valueForTag(body, u"DIALOGUENUMBER"_s, 0);
                    m_results.scriptParts.append(part);
                });

    // These records have no inner fields: the whole unscrambled body is the page text, kept in
    // file order.
    walkRecords(valueForTag(outer, u"ENDOFACTPAGES"_s, 0), u"ENDOFACTPAGE"_s,
                [&](const QString &body) { m_results.endOfActPages.append(body); });

    // A tagged read has no result code; this call is its one closing report and comes even when no
    // record was found.
    if (m_delegate)
        m_delegate->scriptEEncryptedFinished(*this);
}
