#pragma once

#include "interchange/PDFImportLine.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

namespace Poppler {
class Document;
}

// One word of a PDF page as the text layout gives it: its text, its box and
// the box of each character, in points from the page's top left corner.
struct PDFWord {
    QString text;
    QRectF box;
    QList<QRectF> characterBoxes;
};

// A screenplay PDF opened for reading: the file's checks, its unlocking, and
// the text of each page as the lines the script classifiers read. A PDF is
// untrusted input: files above kMaximumFileSize or with more than
// kMaximumPageCount pages are refused before any page is read.
class PDFScriptDocument
{
public:
    static constexpr qint64 kMaximumFileSize = 64 * 1024 * 1024;
    static constexpr int kMaximumPageCount = 2000;

    PDFScriptDocument();
    ~PDFScriptDocument();
    PDFScriptDocument(const PDFScriptDocument &) = delete;
    PDFScriptDocument &operator=(const PDFScriptDocument &) = delete;

    // Opens path and unlocks it, with the empty password and then, when it is
    // still locked, with password. Returns 0 on success, otherwise the import
    // code: -10001 (no PDF, or refused: message says why), -10005 (the
    // document stays locked with the password), -10003 (no pages). A document
    // of more than maximumPageCount pages is refused (-10001).
    qint64 open(const QString &path, const QString &password, QString *message,
                int maximumPageCount = kMaximumPageCount);

    int pageCount() const;
    // The page's crop box size, in points.
    QSizeF pageSize(int index) const;
    // The text of page index (counted from 0) as lines.
    QList<PDFImportLine> pageLines(int index) const;

    // The lines of a page's words: each run of words on one baseline with no
    // more than one character's gap between them is one line, its words
    // joined by single spaces; y is measured upward from the page's bottom.
    static QList<PDFImportLine> linesFromWords(QList<PDFWord> words, double pageHeight);

private:
    std::unique_ptr<Poppler::Document> m_document;
};
