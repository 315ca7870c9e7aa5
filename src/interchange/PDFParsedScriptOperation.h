#pragma once

#include "interchange/ImportRecords.h"
#include "interchange/PDFScriptKeyWords.h"

#include <QSizeF>
#include <QString>

#include <atomic>
#include <memory>

class PDFParsedScriptOperation;

// Receives the reports of a PDF or tagged script-text read, on the import
// worker's thread.
class PDFParsedScriptDelegate
{
public:
    virtual ~PDFParsedScriptDelegate() = default;
    // Once for every page of the document, before it is read or skipped.
    virtual void pdfParsedScriptWillParsePageOfPages(PDFParsedScriptOperation &script,
                                                     qint64 page, qint64 pages) = 0;
    // Exactly once at the end of a PDF read.
    virtual void pdfParsedScriptDidFinishWithResultCode(PDFParsedScriptOperation &script,
                                                        qint64 code) = 0;
    virtual void scriptEEncryptedWillReadFile(PDFParsedScriptOperation &script) = 0;
    virtual void scriptEEncryptedWillParseScene(PDFParsedScriptOperation &script,
                                                const QString &sceneNumber) = 0;
    virtual void scriptEEncryptedWillParseScriptParagraphs(PDFParsedScriptOperation &script) = 0;
    virtual void scriptEEncryptedFinished(PDFParsedScriptOperation &script) = 0;
};

// The import of a screenplay PDF, or of a tagged script-text file, into the
// result holder of a script import. An owner makes one, sets its delegate and
// queues it on the import worker, which runs main() once; the owner reads
// results() after the final report. No command starts it yet.
class PDFParsedScriptOperation
{
public:
    static constexpr qint64 kFinished = 101;
    static constexpr qint64 kNotAPDF = -10001;
    static constexpr qint64 kNoPages = -10003;
    static constexpr qint64 kWrongPassword = -10005;

    // A PDF read from page startingPageNumber (counted from 1; earlier pages
    // are reported, not read). The password is kept in memory only.
    PDFParsedScriptOperation(QString pdfScriptFile, qint64 startingPageNumber, QString password,
                             bool hasSceneNumbers = true, bool hasPageHeaders = false,
                             PDFScriptKeyWords keyWords = PDFScriptKeyWords::fromStringTable());
    // A read of the whole text of a tagged script-text file.
    static std::shared_ptr<PDFParsedScriptOperation> withScriptEEncryptedFile(QString contents);

    void setDelegate(PDFParsedScriptDelegate *delegate) { m_delegate = delegate; }
    // A cancelled operation's main() does nothing; a read that has begun runs
    // to its end.
    void cancel() { m_cancelled = true; }

    void main();
    // The earlier pair of classifications in place of the later one that
    // main() uses: a read of the PDF with or without scene numbers. Run on
    // the worker like main(); nothing calls them.
    void parsePDFFile() { readPDF(true, true); }
    void parsePDFFileWithoutSceneNumbers() { readPDF(false, true); }

    const PDFParsedScript &results() const { return m_results; }
    // The crop box of the last page read.
    QSizeF paperSize() const { return m_paperSize; }
    // Why a file was refused (-10001), for the log and the user.
    const QString &failureMessage() const { return m_failureMessage; }

private:
    PDFParsedScriptOperation() = default;

    void readPDF(bool hasSceneNumbers, bool earlierRules);
    void parseScriptEEncryptedFileContents();
    void finishPDF(qint64 code);

    QString m_pdfScriptFile;
    qint64 m_startingPageNumber = 1;
    QString m_password;
    bool m_hasSceneNumbers = true;
    bool m_hasPageHeaders = false;
    QString m_scriptEEncryptedFileContents;
    bool m_readsTaggedFile = false;
    PDFScriptKeyWords m_keyWords;
    PDFParsedScriptDelegate *m_delegate = nullptr;
    std::atomic_bool m_cancelled = false;

    PDFParsedScript m_results;
    QSizeF m_paperSize;
    QString m_failureMessage;
};
