/*
 * Reads a PDF through Poppler into plain words with page indexes and boxes, then runs layout
 * checks over that data. Reading comes first: the checks take the filled contents and never reopen
 * the file. Those that look at whole lines rebuild them from word positions, while the others use
 * the words in reading order. Page indexes count from 0, but the findings print them from 1, and
 * an empty list means nothing was found.
 */
#include "PdfPages.h"

#include <QStringList>

#include <poppler-qt6.h>

#include <algorithm>
#include <memory>

// A negative page searches the whole document. The pointer aims into the words vector, so it is
// valid only while the contents live and that vector is unchanged.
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
    // A file that fails to load or needs a password gives a page count of 0 and no words, so the
    // checks below return empty lists for it.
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

QStringList wordsOffThePaper(const PdfContents &contents)
{
    QStringList off;
    for (const PdfWord &word : contents.words) {
        const QSizeF paper = contents.pageSizes[std::size_t(word.page)];
        if (!QRectF(QPointF(), paper).adjusted(-0.5, -0.5, 0.5, 0.5).contains(word.box))
            off << QStringLiteral("%1: %2").arg(word.page + 1).arg(word.text);
    }
    return off;
}

QStringList overlappingWords(const PdfContents &contents)
{
    // Words come page by page: each is compared with the others of its page.
    QStringList found;
    const std::vector<PdfWord> &words = contents.words;
    // Relies on readPdf appending words page by page. With pages 0, 0, 0, 1, 1 the runs are 0 to 3
    // and 3 to 5; a run holds at least its first word, so the loop always advances.
    for (std::size_t first = 0; first < words.size();) {
        std::size_t end = first;
        while (end < words.size() && words[end].page == words[first].page)
            ++end;
        for (std::size_t i = first; i < end; ++i) {
            for (std::size_t j = i + 1; j < end; ++j) {
                const QRectF both = words[i].box.intersected(words[j].box);
                // Both extents must exceed a point, so boxes that merely touch or share a thin
                // edge pass.
                if (both.width() > 1.0 && both.height() > 1.0)
                    found << QStringLiteral("%1: %2 / %3")
                                 .arg(words[i].page + 1)
                                 .arg(words[i].text, words[j].text);
            }
        }
        first = end;
    }
    return found;
}

std::vector<PdfLine> pageLines(const PdfContents &contents, int page)
{
    std::vector<const PdfWord *> words;
    for (const PdfWord &word : contents.words) {
        if (word.page == page)
            words.push_back(&word);
    }
    std::stable_sort(words.begin(), words.end(), [](const PdfWord *a, const PdfWord *b) {
        return a->box.top() < b->box.top();
    });
    std::vector<std::vector<const PdfWord *>> grouped;
    for (const PdfWord *word : words) {
        // Measured from the line's first word, not the previous one, so a line cannot drift
        // downwards: tops 100, 101 and 102 give one line of two words and a second line.
        if (grouped.empty() || word->box.top() - grouped.back().front()->box.top() > 1.5)
            grouped.emplace_back();
        grouped.back().push_back(word);
    }
    std::vector<PdfLine> lines;
    for (auto &line : grouped) {
        std::stable_sort(line.begin(), line.end(), [](const PdfWord *a, const PdfWord *b) {
            return a->box.left() < b->box.left();
        });
        QStringList texts;
        for (const PdfWord *word : line)
            texts << word->text;
        // After the sort the front word is the leftmost, so its top stands for the line even if
        // another word sits slightly higher.
        lines.push_back({line.front()->box.top(), texts.join(u' ')});
    }
    return lines;
}

QStringList headingsEndingPages(const PdfContents &contents, const QStringList &headings)
{
    QStringList found;
    for (int page = 0; page < contents.pageCount; ++page) {
        std::vector<PdfLine> lines = pageLines(contents, page);
        // The page-number line is the page's last.
        if (!lines.empty() && lines.back().text.startsWith(QStringLiteral("Page ")))
            lines.pop_back();
        // The whole line must equal a heading, so one with further words beside it is not
        // reported.
        if (!lines.empty() && headings.contains(lines.back().text))
            found << QStringLiteral("%1: %2").arg(page + 1).arg(lines.back().text);
    }
    return found;
}

QStringList linesFilledAfter(const PdfContents &contents, const QString &label)
{
    QStringList found;
    for (int page = 0; page < contents.pageCount; ++page) {
        for (const PdfLine &line : pageLines(contents, page)) {
            if (line.text.startsWith(label) && line.text != label)
                found << QStringLiteral("%1: %2").arg(page + 1).arg(line.text);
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
