#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

// A word of a PDF file as Poppler reads it back: its page and its box in
// points, from the page's top-left corner.
struct PdfWord {
    int page = 0;
    QString text;
    QRectF box;
};

struct PdfContents {
    int pageCount = 0;
    std::vector<QSizeF> pageSizes;
    std::vector<PdfWord> words;

    // The first word with that text on the page, or none.
    const PdfWord *find(const QString &text, int page = -1) const;
    // The words of a page joined by spaces, in the order Poppler reads them.
    QString pageText(int page) const;
};

PdfContents readPdf(const QString &path);

// Pairs of words of one page whose boxes overlap by more than a point each
// way, as "page: first / second".
QStringList overlappingWords(const PdfContents &contents);
// Pages whose page-number line is missing or wrong: every page of a report
// with page headers carries "Page n of count".
QStringList wrongPageNumbers(const PdfContents &contents);
