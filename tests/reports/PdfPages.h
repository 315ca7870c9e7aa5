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

// Words that reach past their page's paper by more than half a point, as
// "page: word".
QStringList wordsOffThePaper(const PdfContents &contents);
// Pairs of words of one page whose boxes overlap by more than a point each
// way, as "page: first / second".
QStringList overlappingWords(const PdfContents &contents);
// The lines of a page's text, top to bottom: words whose tops lie within a
// point and a half of each other, left to right, joined by spaces, with the
// top of the line.
struct PdfLine {
    qreal top = 0;
    QString text;
};
std::vector<PdfLine> pageLines(const PdfContents &contents, int page);
// Pages whose last line above the page-number line is one of the headings,
// as "page: heading": a heading left alone at the page's foot.
QStringList headingsEndingPages(const PdfContents &contents, const QStringList &headings);
// The lines that start with the label and hold more than it, as "page: line".
QStringList linesFilledAfter(const PdfContents &contents, const QString &label);
// Pages whose page-number line is missing or wrong: every page of a report
// with page headers carries "Page n of count".
QStringList wrongPageNumbers(const PdfContents &contents);
