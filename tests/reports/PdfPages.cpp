#include "PdfPages.h"

#include <QStringList>

#include <poppler-qt6.h>

#include <memory>

const PdfWord *PdfContents::find(const QString &text, int page) const
{
    for (const PdfWord &word : words) {
        if (word.text == text && (page < 0 || word.page == page))
            return &word;
    }
    return nullptr;
}

QString PdfContents::pageText(int page) const
{
    QStringList texts;
    for (const PdfWord &word : words) {
        if (word.page == page)
            texts << word.text;
    }
    return texts.join(u' ');
}

PdfContents readPdf(const QString &path)
{
    PdfContents contents;
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    if (!document || document->isLocked())
        return contents;
    contents.pageCount = document->numPages();
    for (int i = 0; i < contents.pageCount; ++i) {
        std::unique_ptr<Poppler::Page> page = document->page(i);
        if (!page)
            continue;
        contents.pageSizes.push_back(page->pageSizeF());
        for (const std::unique_ptr<Poppler::TextBox> &box : page->textList())
            contents.words.push_back(PdfWord{i, box->text(), box->boundingBox()});
    }
    return contents;
}

QStringList overlappingWords(const PdfContents &contents)
{
    QStringList found;
    for (std::size_t i = 0; i < contents.words.size(); ++i) {
        const PdfWord &a = contents.words[i];
        for (std::size_t j = i + 1; j < contents.words.size(); ++j) {
            const PdfWord &b = contents.words[j];
            if (a.page != b.page)
                continue;
            const QRectF both = a.box.intersected(b.box);
            if (both.width() > 1.0 && both.height() > 1.0)
                found << QStringLiteral("%1: %2 / %3").arg(a.page + 1).arg(a.text, b.text);
        }
    }
    return found;
}

QStringList wrongPageNumbers(const PdfContents &contents)
{
    QStringList wrong;
    for (int page = 0; page < contents.pageCount; ++page) {
        const QString line = QStringLiteral("Page %1 of %2").arg(page + 1).arg(contents.pageCount);
        if (!contents.pageText(page).contains(line))
            wrong << line;
    }
    return wrong;
}
