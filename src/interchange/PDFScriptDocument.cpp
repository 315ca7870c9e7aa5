#include "interchange/PDFScriptDocument.h"

#include <QFile>

#include <poppler-qt6.h>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The character pitch of a word: the advance from its first character to its
// last, or the width of a single character.
double pitchOf(const PDFWord &word)
{
    const QList<QRectF> &boxes = word.characterBoxes;
    if (boxes.size() >= 2)
        return (boxes.last().left() - boxes.first().left()) / double(boxes.size() - 1);
    if (boxes.size() == 1)
        return boxes.first().width();
    return word.text.isEmpty() ? 0 : word.box.width() / double(word.text.size());
}

bool isSkewed(const PDFWord &word)
{
    for (const QRectF &box : word.characterBoxes) {
        if (std::fabs(box.bottom() - word.characterBoxes.first().bottom()) > 1.0)
            return true;
    }
    return false;
}

int sign(double value)
{
    return value > 0 ? 1 : value < 0 ? -1 : 0;
}

// Whether b, a single character like a, stands one character's step up or
// down and aside from a, as the characters of text set at an angle do.
bool isDiagonalStep(const PDFWord &a, const PDFWord &b)
{
    if (a.text.size() != 1 || b.text.size() != 1)
        return false;
    const double dx = b.box.left() - a.box.left();
    const double dy = b.box.bottom() - a.box.bottom();
    return std::fabs(dx) > 1 && std::fabs(dy) > 1
           && std::fabs(dx) <= 1.5 * std::max(a.box.width(), b.box.width())
           && std::fabs(dy) <= 1.5 * std::max(a.box.height(), b.box.height());
}

bool sameDirection(const PDFWord &a, const PDFWord &b, const PDFWord &c)
{
    return sign(b.box.left() - a.box.left()) == sign(c.box.left() - b.box.left())
           && sign(b.box.bottom() - a.box.bottom()) == sign(c.box.bottom() - b.box.bottom());
}

// The text layout gives text set at an angle one character a word, in a run
// of steps in one direction: each run of three or more becomes one skewed
// line, its characters read left to right, and leaves the word list.
QList<PDFImportLine> takeAngledRuns(QList<PDFWord> &words, double pageHeight)
{
    QList<PDFImportLine> runs;
    QList<PDFWord> rest;
    qsizetype i = 0;
    while (i < words.size()) {
        qsizetype j = i;
        while (j + 1 < words.size() && isDiagonalStep(words[j], words[j + 1])
               && (j == i || sameDirection(words[j - 1], words[j], words[j + 1])))
            ++j;
        if (j - i + 1 < 3) {
            rest.append(words[i++]);
            continue;
        }
        QList<PDFWord> run(words.begin() + i, words.begin() + j + 1);
        std::sort(run.begin(), run.end(), [](const PDFWord &a, const PDFWord &b) {
            return a.box.left() < b.box.left();
        });
        PDFImportLine line{QString(), float(run.first().box.left()),
                           float(pageHeight - run.first().box.bottom()), 1, true};
        for (const PDFWord &word : run)
            line.text += word.text;
        runs.append(line);
        i = j + 1;
    }
    words = std::move(rest);
    return runs;
}

// 7.2 points a character is scale 1, to hundredths; 0 counts as 1.
float drawingScale(double pitch)
{
    const float scale = float(std::round(pitch / 7.2 * 100) / 100);
    return scale > 0 ? scale : 1;
}

} // namespace

PDFScriptDocument::PDFScriptDocument() = default;
PDFScriptDocument::~PDFScriptDocument() = default;

qint64 PDFScriptDocument::open(const QString &path, const QString &password, QString *message,
                               int maximumPageCount)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *message = u"The file could not be opened: %1"_s.arg(file.errorString());
        return -10001;
    }
    if (file.size() > kMaximumFileSize) {
        *message = u"The file has %1 bytes, more than the %2 a script may have"_s
                       .arg(file.size())
                       .arg(kMaximumFileSize);
        return -10001;
    }
    const QByteArray bytes = file.readAll();
    m_document = Poppler::Document::loadFromData(bytes);
    if (!m_document) {
        *message = u"The file is not a PDF document"_s;
        return -10001;
    }
    // Poppler has tried the empty password; only a locked (and so encrypted)
    // document is tried with the one given.
    if (m_document->isLocked()) {
        const QByteArray secret = password.toUtf8();
        m_document->unlock(secret, secret);
        if (m_document->isLocked())
            return -10005;
    }
    const int pages = m_document->numPages();
    if (pages <= 0)
        return -10003;
    if (pages > maximumPageCount) {
        *message = u"The document has %1 pages, more than the %2 a script may have"_s
                       .arg(pages)
                       .arg(maximumPageCount);
        m_document.reset();
        return -10001;
    }
    return 0;
}

int PDFScriptDocument::pageCount() const
{
    return m_document ? m_document->numPages() : 0;
}

QSizeF PDFScriptDocument::pageSize(int index) const
{
    const std::unique_ptr<Poppler::Page> page = m_document->page(index);
    return page ? page->pageSizeF() : QSizeF();
}

QList<PDFImportLine> PDFScriptDocument::pageLines(int index) const
{
    const std::unique_ptr<Poppler::Page> page = m_document->page(index);
    if (!page)
        return {};
    QList<PDFWord> words;
    for (const std::unique_ptr<Poppler::TextBox> &box : page->textList()) {
        PDFWord word{box->text(), box->boundingBox(), {}};
        for (qsizetype i = 0; i < word.text.size(); ++i)
            word.characterBoxes.append(box->charBoundingBox(int(i)));
        words.append(std::move(word));
    }
    return linesFromWords(std::move(words), page->pageSizeF().height());
}

QList<PDFImportLine> PDFScriptDocument::linesFromWords(QList<PDFWord> words, double pageHeight)
{
    QList<PDFImportLine> lines = takeAngledRuns(words, pageHeight);
    // Words on one baseline, left to right; a word set at an angle stays alone.
    std::stable_sort(words.begin(), words.end(), [](const PDFWord &a, const PDFWord &b) {
        if (std::fabs(a.box.bottom() - b.box.bottom()) > 0.5)
            return a.box.bottom() < b.box.bottom();
        return a.box.left() < b.box.left();
    });
    double lineRight = 0;
    double lineBottom = 0;
    double linePitch = 0;
    bool open = false;
    for (const PDFWord &word : std::as_const(words)) {
        if (word.text.isEmpty())
            continue;
        const double pitch = pitchOf(word);
        const bool skewed = isSkewed(word);
        const bool continues = open && !skewed && std::fabs(word.box.bottom() - lineBottom) <= 0.5
                               && word.box.left() - lineRight <= 1.5 * linePitch;
        if (continues) {
            lines.last().text += u' ' + word.text;
        } else {
            lines.append({word.text, float(word.box.left()),
                          float(pageHeight - word.box.bottom()), drawingScale(pitch), skewed});
            linePitch = pitch;
        }
        open = !skewed;
        lineRight = word.box.right();
        lineBottom = word.box.bottom();
    }
    return lines;
}
