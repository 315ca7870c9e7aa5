#include "interchange/PDFScriptClassifier.h"

#include "interchange/ImportNumbers.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr float kUnknown = 10000;   // a margin or left bound not yet seen
constexpr double kRightLimit = 540; // right ends are capped at 7.5 inches
constexpr float kLargestPage = 14400;   // points: a PDF page is at most 200 inches a side

long rounded(double value)
{
    return std::lround(value);
}

double hundredths(double value)
{
    return std::round(value * 100) / 100;
}

bool inRange(double value, double low, double high)
{
    return value >= low && value <= high;
}

// The one-line width of text set in a Courier face at size points: every
// character advances 0.6 of the size.
double courierWidth(const QString &text, double size)
{
    return double(text.size()) * 0.6 * size;
}

// Whether the first ")" of text is its last character.
bool endsParenthetical(const QString &text)
{
    return !text.isEmpty() && text.indexOf(u')') == text.size() - 1;
}

QString withoutLeadingSpace(const QString &text)
{
    return text.startsWith(u' ') ? text.mid(1) : text;
}

QString withoutTrailingSpace(const QString &text)
{
    return text.endsWith(u' ') ? text.chopped(1) : text;
}

QString withoutLineBreaksAtEnds(QString text)
{
    while (text.startsWith(u'\n'))
        text.remove(0, 1);
    while (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

// A star that is the first and last of a text marks a revised line: the text
// without its stars at both ends and one trailing space.
QString withoutRevisionMark(const QString &text)
{
    if (text.isEmpty() || text.indexOf(u'*') != text.size() - 1)
        return text;
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == u'*')
        ++start;
    while (end > start && text[end - 1] == u'*')
        --end;
    return withoutTrailingSpace(text.mid(start, end - start));
}

void addWatermark(QString &waterMark, const QString &text)
{
    if (waterMark.isEmpty())
        waterMark = text;
    else if (!waterMark.contains(text))
        waterMark += u' ' + text;
}

// Pages count from 1: a starting page below it reads from the first page,
// which is then the starting page whose first row and margins are learnt.
PDFScriptClassifier::Options fromPageOneAtLeast(PDFScriptClassifier::Options options)
{
    options.startingPageNumber = std::max<qint64>(options.startingPageNumber, 1);
    return options;
}

} // namespace

PDFScriptClassifier::PDFScriptClassifier(PDFParsedScript &results, PDFScriptKeyWords keyWords,
                                         Options options)
    : m_results(results), m_keyWords(std::move(keyWords)), m_options(fromPageOneAtLeast(options))
{
}

void PDFScriptClassifier::readPage(qint64 pageNumber, QList<PDFImportLine> lines)
{
    if (pageNumber < m_options.startingPageNumber)
        return;
    const bool earlier = m_options.earlierRules;
    const bool withNumbers = m_options.hasSceneNumbers;
    ++m_pagesRead;
    // The earlier rules know the first page read, the later ones the starting page.
    m_startingPage = earlier ? m_pagesRead == 1 : pageNumber == m_options.startingPageNumber;
    if (!withNumbers)
        m_pageText = QString::number(m_pagesRead);
    takeLines(lines);
    if (withNumbers && earlier) {
        learnEarlierMargin();
    } else if (withNumbers) {
        learnMargins(m_startingPage);
    } else {
        for (qsizetype i = 1; i < m_fragments.size(); ++i)
            m_leftMargin = std::min(m_leftMargin, float(rounded(m_fragments[i].x)));
    }
    m_partsOfPage.clear();
    // The header row: always with scene numbers, else with the earlier rules
    // when the pages carry headers.
    m_firstRow = withNumbers || (earlier && m_options.hasPageHeaders);
    m_pageHeaderMode = !earlier && m_options.hasPageHeaders;
    m_previousX = m_fragments.isEmpty() ? 0 : m_fragments.first().x;
    m_previousY = m_fragments.isEmpty() ? 0 : m_fragments.first().y;

    // One closing piece below the last finishes the page's last paragraph,
    // unless that lies so low that the piece falls off the page.
    for (qsizetype k = 0; k <= m_fragments.size(); ++k) {
        const Fragment closing{QString(), 0, m_previousY - 30, 1};
        const Fragment &f = k < m_fragments.size() ? m_fragments[k] : closing;
        if (earlier)
            visitEarlier(k, f);
        else
            visit(k, f);
    }
}

void PDFScriptClassifier::takeLines(QList<PDFImportLine> &lines)
{
    sortLines(lines);
    m_fragments.clear();
    for (const PDFImportLine &line : lines) {
        if (line.text.isEmpty())
            continue;
        if (line.skewed) {
            addWatermark(m_results.waterMark, line.text);
            continue;
        }
        const QString text = withoutRevisionMark(line.text);
        if (text.isEmpty())
            continue;
        // Text set off every page is never seen, and its position would not
        // round to a whole point.
        if (!(std::fabs(line.x) <= kLargestPage && std::fabs(line.y) <= kLargestPage))
            continue;
        const float scale = line.lastCMA > 0 ? line.lastCMA : 1;
        if (!m_drawingScaleFixed && scale != 1) {
            m_drawingScale = scale;
            m_drawingScaleFixed = true;
        }
        m_fragments.append({text, line.x, line.y, scale});
    }
}

// The scene numbers stand in both margins: on the starting page the first
// text that repeats at the end of its own row fixes the margin. Until one is
// found, the smallest x of any page (its first piece aside) stands in.
void PDFScriptClassifier::learnMargins(bool startingPage)
{
    const qsizetype count = m_fragments.size();
    if (startingPage && m_sceneNumberMargin == kUnknown) {
        for (qsizetype a = 0; a < count && m_sceneNumberMargin == kUnknown; ++a) {
            const Fragment &first = m_fragments[a];
            for (qsizetype b = a + 1; b < count; ++b) {
                const Fragment &second = m_fragments[b];
                const bool sameText = second.text == first.text
                                      || second.text.trimmed() == first.text.trimmed();
                const bool endsRow = b == count - 1
                                     || rounded(m_fragments[b + 1].y) < rounded(second.y);
                if (!sameText || rounded(first.y) != rounded(second.y) || !endsRow)
                    continue;
                m_sceneNumberMargin = first.x;
                if (m_actionMargin == kUnknown) {
                    for (qsizetype i = a + 1; i < b; ++i) {
                        const long v = rounded(m_fragments[i].x);
                        if (v > m_sceneNumberMargin && v < m_actionMargin)
                            m_actionMargin = float(v);
                    }
                }
                break;
            }
        }
    }
    if (m_sceneNumberMargin == kUnknown && count >= 2) {
        for (qsizetype i = 1; i < count; ++i) {
            const float v = float(rounded(m_fragments[i].x));
            m_sceneNumberMargin = std::min(m_sceneNumberMargin, v);
            if (v < m_actionMargin && v > m_sceneNumberMargin)
                m_actionMargin = v;
        }
    }
}

void PDFScriptClassifier::visit(qsizetype k, const Fragment &f)
{
    if (f.y < 0)
        return;  // off the page: nothing changes
    const bool withNumbers = m_options.hasSceneNumbers;
    auto gap = [&] { return m_previousY - f.y; };
    // The line under the page's first row starts a new paragraph.
    if ((withNumbers ? m_firstRow : m_pageHeaderMode) && inRange(gap(), 9, 13))
        m_previousY += 24;
    if (withNumbers && m_repeatedHeading && inRange(gap(), 9, 13)) {
        m_previousY += 24;
        m_paragraphText.clear();
        m_headingPending = false;
        m_repeatedHeading = false;
    }

    bool takenIn = true;
    const double d = gap();
    if (withNumbers) {
        if (d < 9)
            sameRow(k, f);
        else if (d <= 13)
            nextLine(f);
        else
            newParagraph(f);
    } else if (d == 0) {
        takenIn = sameRowWithoutSceneNumbers(k, f);
    } else if (inRange(d, 9, 13)) {
        takenIn = !f.text.trimmed().isEmpty();
        if (takenIn) {
            m_severalLines = true;
            nextLine(f);
        }
    } else if (d > 13) {
        takenIn = !f.text.trimmed().isEmpty() || f.x <= 0;
        if (takenIn)
            newParagraph(f);
    } else if (!(m_headingPending && f.text.isEmpty())) {
        m_paragraphText += f.text;
    }
    if (takenIn)
        becomePrevious(f);
}

// The piece taken in is the one the next piece is measured from.
void PDFScriptClassifier::becomePrevious(const Fragment &f)
{
    m_previousText = f.text;
    m_previousX = f.x;
    m_previousY = f.y;
}

// A piece on the row of the one before it, with scene numbers.
bool PDFScriptClassifier::sameRow(qsizetype k, const Fragment &f)
{
    if (m_firstRow) {
        const bool atMargin = rounded(f.x) == rounded(m_sceneNumberMargin);
        const bool openingOne = f.text == u"1"_s || f.text.trimmed() == u"1"_s;
        // A number in the margin starts a heading; the page's first piece is
        // header text, except a "1" opening the starting page.
        if (!atMargin || (k == 0 && (!m_startingPage || !openingOne))) {
            join(m_paragraphText, f);
        } else {
            m_paragraphText = f.text;
            m_headingPending = true;
            m_firstRow = false;
        }
        return true;
    }
    if (m_headingPending && f.text == m_sceneNumber)
        return true;  // the number in the right margin of a repeated heading
    if (m_dual) {
        if (m_cueOpen) {
            (f.x / 72 > 5 ? m_rightCueText : m_cueText) += f.text;
        } else if (f.x / 72 > 4) {
            join(m_rightColumnText, f);
            if (endsParenthetical(f.text)) {
                m_rightColumnText += u'\n';
                endMeasure();
            }
        } else {
            join(m_paragraphText, f);
        }
        return true;
    }
    if (m_cueOpen) {
        join(m_cueText, f);
        growRight(rightEnd(f));
        return true;
    }
    return joinOnRow(k, f);
}

// A piece of a page's header row without scene numbers: at the left margin it
// starts the heading (true), elsewhere it joins the header text.
bool PDFScriptClassifier::startsHeadingInHeaderRow(const Fragment &f)
{
    if (rounded(f.x) != long(m_leftMargin)) {
        m_paragraphText += f.text + u' ';
        return false;
    }
    m_paragraphText = f.text;
    m_headingPending = true;
    return true;
}

// A piece on the row of the one before it, without scene numbers.
bool PDFScriptClassifier::sameRowWithoutSceneNumbers(qsizetype k, const Fragment &f)
{
    if (m_pageHeaderMode) {
        if (startsHeadingInHeaderRow(f))
            m_pageHeaderMode = false;
        return true;
    }
    if (m_headingPending && f.text.isEmpty())
        return true;
    if (m_dual || m_cueOpen)
        return sameRow(k, f);
    if (k == 0) {
        startParagraph(f, true);
        return true;
    }
    return joinOnRow(k, f);
}

// Joins a piece to the paragraph text on its row: a space when the gap after
// the piece before it, measured in Courier, is 5 points or more.
bool PDFScriptClassifier::joinOnRow(qsizetype k, const Fragment &f)
{
    const bool withNumbers = m_options.hasSceneNumbers;
    if (!m_paragraphText.isEmpty() && k > 0) {
        const Fragment &before = m_fragments[k - 1];
        const double w = courierWidth(before.text, 12.0 / scaleOf(f));
        if (rounded(f.x) - (std::floor(w) + rounded(before.x)) >= 5) {
            m_paragraphText += u' ';
            growRight(before.x + w + characterWidth(f));
        }
    }
    if (!withNumbers && m_paragraphText.endsWith(u'\n')) {
        m_dual = false;
        m_cueOpen = false;
        return false;
    }
    if (m_headingPending && m_paragraphText.trimmed().isEmpty())
        m_paragraphText = f.text;
    else
        m_paragraphText += f.text;
    growRight(rightEnd(f));
    if (!withNumbers)
        m_paragraphLeftX = std::min(m_paragraphLeftX, f.x);
    if (m_dialogue && endsParenthetical(f.text)) {
        updateElement(ScriptElementKind::Default, m_elementLeftBound, m_rightBound);
        m_paragraphText += u'\n';
        endMeasure();
        if (!withNumbers)
            m_paragraphLeftX = kUnknown;
    }
    if (!withNumbers)
        m_dual = false;
    m_cueOpen = false;
    return true;
}

// The next line of the paragraph: the end of a cue line, a parenthetical, a
// line of either column of a dual dialogue, or a further line of text.
void PDFScriptClassifier::nextLine(const Fragment &f)
{
    namespace K = ScriptElementKind;
    endCueLine();
    if (m_dialogue && f.text.startsWith(u'(')) {
        startParenthetical(f, !m_dual);
        closeParenthetical(f);
    } else if (m_dual) {
        // A line that begins at 4 inches exactly belongs to the left column.
        (f.x / 72 <= 4 ? m_paragraphText : m_rightColumnText) += u'\n' + f.text;
        if (m_dialogue)
            closeParenthetical(f);
    } else {
        if (m_dialogue && m_paragraphText.startsWith(u'(')) {
            updateElement(K::Default, m_elementLeftBound, m_rightBound);
            endMeasure();
        }
        if (!m_paragraphText.isEmpty() && !m_paragraphText.endsWith(u' ')
            && !m_paragraphText.endsWith(u'\n') && !f.text.startsWith(u' '))
            m_paragraphText += u' ';
        m_paragraphText += f.text;
        if (f.x < m_elementLeftBound && !f.text.trimmed().isEmpty())
            m_elementLeftBound = f.x;
        growRight(rightEnd(f));
        if (m_dialogue)
            closeParenthetical(f);
    }
    m_cueOpen = false;
}

// The end of a cue line, but in a dual dialogue: the character element is
// measured.
void PDFScriptClassifier::endCueLine()
{
    if (!m_cueOpen || m_dual)
        return;
    updateElement(ScriptElementKind::Character, m_elementLeftBound, m_rightBound);
    endMeasure();
}

// A parenthetical starts on a line of its own, indented; the dialogue before
// it is measured when measureDialogue.
void PDFScriptClassifier::startParenthetical(const Fragment &f, bool measureDialogue)
{
    if (!m_paragraphText.isEmpty()) {
        if (measureDialogue)
            updateElement(ScriptElementKind::Dialogue, m_elementLeftBound, m_rightBound);
        m_paragraphText += u'\n';
        endMeasure();
    }
    m_paragraphText += u"    "_s + f.text;
    lowerLeft(f.x);
    growRight(rightEnd(f));
}

void PDFScriptClassifier::closeParenthetical(const Fragment &f)
{
    if (!endsParenthetical(f.text))
        return;
    growRight(rightEnd(f));
    if (!m_dual)
        updateElement(ScriptElementKind::Default, m_elementLeftBound, m_rightBound);
    m_paragraphText += u'\n';
    endMeasure();
}

void PDFScriptClassifier::newParagraph(const Fragment &f)
{
    if (m_options.hasSceneNumbers && m_firstRow) {
        if (m_startingPage) {
            // The starting page's first row is dropped.
            m_paragraphText.clear();
            m_cueText.clear();
            endMeasure();
            m_transition = false;
            m_dialogue = false;
        } else {
            takePageHeader();
        }
        m_firstRow = false;
    } else {
        finishParagraph();
    }
    startParagraph(f, false);
}

// The page number is the header's last word (‘12.’, ‘Page 12’ and
// ‘Rev. 5/2 12.’ give ‘12’); a page counts when it is a plain number.
void PDFScriptClassifier::takePageHeader()
{
    QString header = m_paragraphText.trimmed();
    while (header.startsWith(u'.'))
        header.remove(0, 1);
    while (header.endsWith(u'.'))
        header.chop(1);
    header = header.trimmed();
    m_paragraphText = header;
    m_pageText.clear();
    const qsizetype cut = std::max(header.lastIndexOf(u' '), header.lastIndexOf(u'.'));
    if (cut >= 0) {
        m_pageText = header.mid(cut + 1).trimmed();
        m_paragraphText.clear();
        if (m_pageText == QString::number(ImportNumbers::leadingInteger(m_pageText)))
            ++m_results.pageCount;
    }
    if (m_pageText.isEmpty()) {
        m_pageText = m_paragraphText;
        ++m_results.pageCount;
        m_paragraphText.clear();
    }
}

void PDFScriptClassifier::startParagraph(const Fragment &f, bool firstFragment)
{
    const bool closing = f.text.isEmpty() && f.x == 0;
    if (!closing)
        classifyStart(f, firstFragment);
    if (!m_options.hasSceneNumbers) {
        m_pageHeaderMode = false;
        m_severalLines = false;
    }
}

// The first piece of a paragraph: a scene number in the margin, a cue, one
// side of a dual cue, a transition or the start of any other text. The first
// piece of a page without a header is taken as it stands.
void PDFScriptClassifier::classifyStart(const Fragment &f, bool firstFragment)
{
    const bool withNumbers = m_options.hasSceneNumbers;
    if (withNumbers && !f.text.isEmpty() && inSceneNumberMargin(f.x)) {
        const QString text = withoutLeadingSpace(f.text);
        const QString number = text.section(u' ', 0, 0).trimmed();
        m_headingPending = true;
        if (number == m_sceneNumber)
            m_repeatedHeading = true;  // a continued heading at the top of a page
        else
            m_paragraphText = text;
        return;
    }
    const QString trimmed = firstFragment ? f.text : f.text.trimmed();
    const double x = firstFragment
                         ? f.x
                         : f.x + double(f.text.size() - trimmed.size()) * characterWidth(f);
    const double inches = x / 72;
    const bool capitals = f.text == f.text.toUpper();
    const bool free = !m_dialogue && m_cueText.isEmpty() && m_paragraphText.isEmpty();
    if (capitals && free && inRange(inches, 3, 4.5)) {
        m_cueText = trimmed;
        m_dialogue = true;
        m_cueOpen = true;
        lowerLeft(float(x));
        growRight(x + double(trimmed.size()) * characterWidth(f));
    } else if (capitals && free && inches >= 2 && (withNumbers ? inches < 2.75 : inches <= 2.75)) {
        m_cueText = withNumbers ? f.text : trimmed;
        m_dual = true;
        m_dialogue = true;
        m_cueOpen = true;
    } else if (free && inRange((withNumbers ? f.x : x) / 72, 5, 7)) {
        m_paragraphText += f.text;
        m_transition = true;
    } else if (m_cueOpen && !firstFragment) {
        m_cueText += f.text;
        growRight(rightEnd(f));
    } else {
        m_paragraphText += f.text;
        lowerLeft(f.x);
        if (withNumbers && rounded(f.x) == rounded(m_sceneNumberMargin))
            m_headingPending = true;
        if (!withNumbers)
            m_paragraphLeftX = std::min(m_paragraphLeftX, f.x);
        growRight(rightEnd(f));
        m_cueOpen = false;
    }
}

void PDFScriptClassifier::finishParagraph()
{
    if (!m_options.hasSceneNumbers) {
        // A heading is one line in capitals at the left margin. A cue without
        // speech is no heading: it becomes an action part with its text.
        const bool atMargin = m_paragraphLeftX == kUnknown
                              || rounded(m_paragraphLeftX) == long(m_leftMargin);
        if (!m_severalLines && atMargin && !m_paragraphText.trimmed().isEmpty()
            && m_paragraphText == m_paragraphText.toUpper() && !m_pageHeaderMode
            && !m_transition)
            m_headingPending = true;
        if (m_pageHeaderMode) {
            m_paragraphText.clear();
            return;
        }
    }
    if (m_headingPending) {
        if (m_repeatedHeading) {
            m_paragraphText.clear();
            m_headingPending = false;
            m_repeatedHeading = false;
            return;
        }
        makeScene();
        return;
    }
    classifyParagraph();
}

void PDFScriptClassifier::classifyParagraph()
{
    const bool withNumbers = m_options.hasSceneNumbers;
    if (!m_cueText.isEmpty() && m_paragraphText.isEmpty()) {
        m_paragraphText = m_cueText;  // a cue without speech
        m_cueText.clear();
        m_dialogue = false;
        m_cueOpen = false;
    }
    if (m_paragraphText == m_paragraphText.toUpper()
        && beginsWithKey(m_paragraphText, m_keyWords.actHeadings)) {
        m_actText = m_paragraphText;
        m_paragraphText.clear();
        endMeasure();
        m_paragraphLeftX = kUnknown;
        return;
    }
    if (beginsWithKey(m_paragraphText, endLineKeys())) {
        // An act ends here; without scene numbers the later rules only drop the line.
        if (withNumbers || m_options.earlierRules) {
            if (withNumbers && !m_results.endOfActPages.contains(m_pageText))
                m_results.endOfActPages.append(m_pageText);
            m_currentSceneID = 0;
        }
        fullReset();
        return;
    }
    if (m_paragraphText == u'(' + m_keyWords.continued.toUpper() + u')') {
        fullReset();
        return;
    }
    const bool earlierPlain = m_options.earlierRules && !withNumbers;
    if (m_dual)
        makeDualParts();
    else if (earlierPlain ? !m_paragraphText.isEmpty() : !m_paragraphText.trimmed().isEmpty())
        makePart();
    fullReset();
    m_dual = false;
}

void PDFScriptClassifier::makeScene()
{
    const bool withNumbers = m_options.hasSceneNumbers;
    ++m_sceneCounter;
    ScriptImportScene scene;
    if (withNumbers && m_options.earlierRules) {
        scene.sceneNumber = m_sceneNumber;  // the number read at the margin
    } else if (withNumbers) {
        // The number is the text up to its first space (all of it when it has
        // none); the heading loses the number's characters at both ends.
        m_sceneNumber = m_paragraphText.section(u' ', 0, 0);
        qsizetype start = 0;
        qsizetype end = m_paragraphText.size();
        while (start < end && m_sceneNumber.contains(m_paragraphText[start]))
            ++start;
        while (end > start && m_sceneNumber.contains(m_paragraphText[end - 1]))
            --end;
        m_paragraphText = m_paragraphText.mid(start, end - start).trimmed();
        scene.sceneNumber = m_sceneNumber;
    }
    scene.sceneID = m_results.nextSceneID();
    scene.sortOrder = m_sceneCounter;
    scene.act = m_actText;
    scene.scriptPageNumber = m_pageText;
    scene.hasHeading = 1;
    scene.includedFlag = 1;
    for (const QString &omit : m_keyWords.omits) {
        if (omit.isEmpty() || omit.size() > m_paragraphText.size()
            || !m_paragraphText.startsWith(omit.toUpper()))
            continue;
        scene.includedFlag = 0;
        m_paragraphText = m_keyWords.omitted.toUpper();
        scene.slug = m_paragraphText;
        m_partsOfPage.clear();
        break;
    }
    m_results.scenes.append(scene);
    m_currentSceneID = scene.sceneID;

    // Parts made on this page before the first scene (or after an end line)
    // belong to it.
    qint64 lastOrder = 0;
    for (qsizetype index : std::as_const(m_partsOfPage)) {
        ScriptImportScriptPart &part = m_results.scriptParts[index];
        if (part.sceneID != 0)
            continue;
        part.sceneID = m_currentSceneID;
        lastOrder = part.pageOrder;
    }
    m_lastPartOrder = lastOrder + 1;
    addPart(ScriptPartType::Heading, m_lastPartOrder).scriptText = m_paragraphText;

    m_paragraphText.clear();
    m_cueText.clear();
    endMeasure();
    m_paragraphLeftX = kUnknown;
    m_headingPending = false;
    m_repeatedHeading = false;
    m_dialogue = false;
    m_firstRow = false;
}

ScriptImportScriptPart &PDFScriptClassifier::addPart(qint64 partType, qint64 pageOrder)
{
    m_partsOfPage.append(m_results.scriptParts.size());
    return appendScriptPart(m_results.scriptParts, partType, m_currentSceneID, m_pageText,
                            pageOrder);
}

void PDFScriptClassifier::makePart()
{
    namespace K = ScriptElementKind;
    const qint64 type = m_dialogue     ? ScriptPartType::Dialogue
                        : m_transition ? ScriptPartType::Transition
                                       : ScriptPartType::Action;
    ScriptImportScriptPart &part = addPart(type, ++m_lastPartOrder);
    const bool earlier = m_options.earlierRules;
    part.scriptText = earlier ? withoutLineBreaksAtEnds(m_paragraphText) : m_paragraphText.trimmed();
    if (m_dialogue) {
        part.character = m_cueText;
        if (m_elementLeftBound != kUnknown && m_elementLeftBound > 72)
            updateElement(K::Dialogue, m_elementLeftBound, m_rightBound);
    } else if (m_transition) {
        updateElement(K::Transition, m_elementLeftBound, m_rightBound);
    } else {
        updateElement(K::Action,
                      m_options.hasSceneNumbers && !earlier ? m_actionMargin
                                                            : m_elementLeftBound,
                      m_rightBound);
    }
}

void PDFScriptClassifier::makeDualParts()
{
    auto text = [this](const QString &column) {
        if (m_options.earlierRules)
            return column;
        return m_options.hasSceneNumbers ? column.trimmed() : withoutLineBreaksAtEnds(column);
    };
    ScriptImportScriptPart &left = addPart(ScriptPartType::DualDialogue, ++m_lastPartOrder);
    left.character = m_cueText;
    left.scriptText = text(m_paragraphText);
    ScriptImportScriptPart &right = addPart(ScriptPartType::DualDialogue, ++m_lastPartOrder);
    right.character = m_rightCueText;
    right.scriptText = text(m_rightColumnText);
    m_rightCueText.clear();
    m_rightColumnText.clear();
}

void PDFScriptClassifier::finish()
{
    namespace K = ScriptElementKind;
    const bool withNumbers = m_options.hasSceneNumbers;
    struct Settling {
        qint64 type;
        qint64 spaceWith, spaceWithout;  // -1: unchanged
        float leftSeed, leftFinal, rightSeed, rightFinal;  // seed 0: unchanged
    };
    static constexpr Settling kSettling[] = {
        {K::SceneHeading, 24, 2, 0, 0, 0, 0},
        {K::Action, 12, 1, 288, 108, 288, 540},
        {K::Dialogue, -1, -1, 288, 180, 288, 432},
        {K::Transition, 12, 1, 0, 0, 0, 0},
        {K::Character, 12, 1, 324, 252, 324, 522},
        {K::Default, -1, -1, 324, 216, 324, 396},
    };
    for (PDFElement &element : m_results.elements) {
        for (const Settling &s : kSettling) {
            if (s.type != element.elementType)
                continue;
            const qint64 space = withNumbers ? s.spaceWith : s.spaceWithout;
            if (space >= 0)
                element.spaceBefore = space;
            if (s.leftSeed != 0 && element.leftIndent == s.leftSeed)
                element.leftIndent = s.leftFinal;
            if (s.rightSeed != 0 && element.maxRightPosition == s.rightSeed)
                element.maxRightPosition = s.rightFinal;
        }
    }
}

// The earlier rules' scene-number margin: on the first page read, the x of a
// "1" whose row ends in another "1"; and on every page the smallest x (of
// each page's pieces but its first).
void PDFScriptClassifier::learnEarlierMargin()
{
    if (m_startingPage && m_sceneNumberMargin == kUnknown) {
        qsizetype remembered = -1;
        for (qsizetype i = 0; i < m_fragments.size(); ++i) {
            if (m_fragments[i].text != u"1"_s)
                continue;
            if (remembered >= 0 && rounded(m_fragments[i].y) == rounded(m_fragments[remembered].y)) {
                m_sceneNumberMargin = float(rounded(m_fragments[remembered].x));
                break;
            }
            remembered = i;
        }
    }
    if (m_fragments.size() < 2)
        return;
    for (qsizetype i = 1; i < m_fragments.size(); ++i)
        m_sceneNumberMargin = std::min(m_sceneNumberMargin, float(rounded(m_fragments[i].x)));
}

// The earlier rules read the same pieces of text. Their own operator records
// placed the second string of a text array at the array offset divided by 100
// (by the raw offset without scene numbers), took a pending text-matrix
// position for the next string only, and lost the text of the ' and "
// operators; here every piece stands where the page reader found it.
void PDFScriptClassifier::visitEarlier(qsizetype k, const Fragment &f)
{
    if (f.y < 0)
        return;
    const bool withNumbers = m_options.hasSceneNumbers;
    auto gap = [&] { return m_previousY - f.y; };
    if (m_firstRow && inRange(gap(), 9, 13))
        m_previousY += 24;
    if (m_repeatedHeading && inRange(gap(), 9, 13)) {
        m_previousY += 24;
        m_paragraphText.clear();
        m_headingPending = false;
        m_repeatedHeading = false;
    }
    const double d = gap();
    // Without scene numbers white space well below the last piece is skipped,
    // save the closing piece.
    if (!withNumbers && f.text.trimmed().isEmpty() && d >= 9 && !(d > 13 && f.x <= 0))
        return;
    const bool closing = k == m_fragments.size();
    bool takenIn = true;
    if (d == 0) {
        takenIn = sameRowEarlier(k, f);
    } else if (inRange(d, 9, 13)) {
        nextLineEarlier(f);
    } else if (d > 13) {
        breakEarlier();
        if (!closing)
            startEarlier(f);
    } else if (!(m_headingPending && f.text == m_sceneNumber)) {
        m_paragraphText += f.text;
    }
    if (takenIn)
        becomePrevious(f);
}

bool PDFScriptClassifier::sameRowEarlier(qsizetype k, const Fragment &f)
{
    const bool withNumbers = m_options.hasSceneNumbers;
    const double end = m_previousX + 7.0 * double(m_previousText.size());
    if (m_firstRow) {
        if (!withNumbers) {
            if (startsHeadingInHeaderRow(f))
                m_firstRow = false;
            return true;
        }
        const bool atMargin = rounded(f.x) == rounded(m_sceneNumberMargin);
        if (atMargin && !(k == 0 && (!m_startingPage || f.text != u"1"_s))) {
            m_sceneNumber = f.text;
            m_headingPending = true;
            m_firstRow = false;
        } else {
            if (f.x > end)
                m_paragraphText += u' ';
            m_paragraphText += f.text;
        }
        return true;
    }
    if (m_headingPending && f.text == m_sceneNumber) {
        m_firstRow = false;
        return true;
    }
    if (k == 0) {
        startEarlier(f);  // a page without a header row
        return true;
    }
    if (m_dual) {
        if (m_cueOpen) {
            (f.x / 72 > 5 ? m_rightCueText : m_cueText) += f.text;
        } else if (f.x / 72 > 4) {
            m_rightColumnText += f.text;
            if (endsParenthetical(f.text)) {
                m_rightColumnText += u'\n';
                endMeasure();
            }
        } else {
            m_paragraphText += f.text;
        }
        return true;
    }
    if (m_cueOpen) {
        if (f.x > end)
            m_cueText += u' ';
        m_cueText += f.text;
        growRight(rightEnd(f));
        return true;
    }
    if (!withNumbers && m_paragraphText.endsWith(u'\n')) {
        m_dual = false;
        m_cueOpen = false;
        m_firstRow = false;
        return false;
    }
    const Fragment &before = m_fragments[k - 1];
    if (!m_paragraphText.isEmpty()) {
        if (withNumbers) {
            const double w = courierWidth(before.text, 12);
            if (rounded(f.x) - (rounded(before.x) + w) >= 6) {
                m_paragraphText += u' ';
                growRight(f.x + w + 7);
            }
        } else if (rounded(before.x) + 7 * before.text.size() < rounded(f.x)) {
            m_paragraphText += u' ';
        }
    }
    if (withNumbers && m_headingPending && m_paragraphText.trimmed().isEmpty())
        m_paragraphText = f.text;
    else
        m_paragraphText += f.text;
    m_paragraphLeftX = std::min(m_paragraphLeftX, f.x);
    growRight(rightEnd(f));
    if (m_dialogue && endsParenthetical(f.text)) {
        updateElement(ScriptElementKind::Default, m_elementLeftBound, m_rightBound);
        m_paragraphText += u'\n';
        endMeasure();
    }
    return true;
}

void PDFScriptClassifier::nextLineEarlier(const Fragment &f)
{
    namespace K = ScriptElementKind;
    m_severalLines = true;
    endCueLine();
    if (m_dialogue && f.text.startsWith(u'(')) {
        startParenthetical(f, true);
    } else if (!m_dual) {
        if (m_dialogue && m_paragraphText.startsWith(u'(')) {
            updateElement(K::Default, m_elementLeftBound, m_rightBound);
            endMeasure();
        }
        if (!m_paragraphText.isEmpty() && !m_paragraphText.endsWith(u' ')
            && !f.text.startsWith(u' '))
            m_paragraphText += u' ';
        m_paragraphText += f.text;
        if (!f.text.trimmed().isEmpty())
            lowerLeft(f.x);
        growRight(rightEnd(f));
    } else {
        // A line that begins at 4 inches exactly belongs to the left column.
        (f.x / 72 <= 4 ? m_paragraphText : m_rightColumnText) += f.text;
    }
    if (m_dialogue)
        closeParenthetical(f);
    m_cueOpen = false;
}

void PDFScriptClassifier::breakEarlier()
{
    const bool withNumbers = m_options.hasSceneNumbers;
    if (m_firstRow) {
        // The header row: dropped on the first page read, a page header after.
        if (withNumbers && !m_startingPage)
            takePageHeader();
        else
            m_paragraphText.clear();
        m_firstRow = false;
        return;
    }
    if (!withNumbers) {
        // A heading is one line in capitals at the left margin (a cue
        // without speech is none).
        const bool atMargin = m_paragraphLeftX == kUnknown
                              || rounded(m_paragraphLeftX) == long(m_leftMargin);
        if (!m_severalLines && atMargin && !m_paragraphText.trimmed().isEmpty()
            && m_paragraphText == m_paragraphText.toUpper() && !m_transition)
            m_headingPending = true;
    }
    if (m_headingPending && m_repeatedHeading) {
        m_paragraphText.clear();
        m_headingPending = false;
        m_repeatedHeading = false;
    } else if (m_headingPending) {
        makeScene();
    } else {
        classifyParagraph();
    }
    m_severalLines = false;
    m_paragraphLeftX = kUnknown;
}

void PDFScriptClassifier::startEarlier(const Fragment &f)
{
    const bool withNumbers = m_options.hasSceneNumbers;
    if (withNumbers && rounded(f.x) == rounded(m_sceneNumberMargin)) {
        const QString number = f.text.section(u' ', 0, 0);
        m_headingPending = true;
        if (number.trimmed() == m_sceneNumber)
            m_repeatedHeading = true;
        else
            m_sceneNumber = number;
        return;
    }
    const double inches = f.x / 72;
    const bool capitals = f.text == f.text.toUpper();
    const bool free = !m_dialogue && m_cueText.isEmpty() && m_paragraphText.isEmpty();
    if (capitals && free && inRange(inches, 3, 4.5)) {
        m_cueText = f.text;
        lowerLeft(f.x);
        growRight(rightEnd(f));
        m_dialogue = true;
        m_cueOpen = true;
    } else if (capitals && free && inches >= 2 && (withNumbers ? inches < 2.75 : inches <= 2.75)) {
        m_cueText = f.text;
        m_dual = true;
        m_dialogue = true;
        m_cueOpen = true;
    } else if (free && inRange(inches, 5, 7)) {
        m_paragraphText += f.text;
        m_transition = true;
        m_dialogue = false;
    } else if (m_cueOpen) {
        m_cueText += f.text;
        growRight(rightEnd(f));
    } else {
        m_paragraphText += f.text;
        lowerLeft(f.x);
        m_paragraphLeftX = std::min(m_paragraphLeftX, f.x);
        growRight(rightEnd(f));
    }
}

// The end-line keys: the earlier rules without scene numbers know only the
// first three and "ENDOFTEASER".
QStringList PDFScriptClassifier::endLineKeys() const
{
    if (!m_options.earlierRules || m_options.hasSceneNumbers)
        return m_keyWords.endLines;
    QStringList keys;
    for (qsizetype index : {0, 1, 2, 4}) {
        if (index < m_keyWords.endLines.size())
            keys.append(m_keyWords.endLines[index]);
    }
    return keys;
}

bool PDFScriptClassifier::inSceneNumberMargin(float x) const
{
    // At the margin, or a whole number of characters to the left of it, as
    // the first digit of a longer number stands.
    const long margin = rounded(m_sceneNumberMargin);
    const long v = rounded(x);
    return v <= margin && (margin - v) % 7 == 0;
}

float PDFScriptClassifier::scaleOf(const Fragment &f) const
{
    if (m_options.earlierRules)
        return 1;
    return m_options.hasSceneNumbers ? f.scale : m_drawingScale;
}

float PDFScriptClassifier::rightEnd(const Fragment &f) const
{
    return f.x + float(f.text.size()) * characterWidth(f);
}

// The estimated rule: a space first when the piece starts beyond where the
// piece before it ended at 7 points a character.
void PDFScriptClassifier::join(QString &target, const Fragment &f) const
{
    const double end = m_previousX + double(m_previousText.size()) * characterWidth(f);
    if (hundredths(f.x) > hundredths(end))
        target += u' ';
    target += f.text;
}

void PDFScriptClassifier::growRight(double value)
{
    if (value > m_rightBound)
        m_rightBound = std::min(value, kRightLimit);
}

void PDFScriptClassifier::lowerLeft(float value)
{
    m_elementLeftBound = std::min(m_elementLeftBound, value);
}

void PDFScriptClassifier::endMeasure()
{
    m_rightBound = 0;
    m_elementLeftBound = kUnknown;
}

void PDFScriptClassifier::fullReset()
{
    m_paragraphText.clear();
    m_cueText.clear();
    endMeasure();
    m_paragraphLeftX = kUnknown;
    m_transition = false;
    m_headingPending = false;
    m_dialogue = false;
}

void PDFScriptClassifier::updateElement(qint64 elementType, double leftX, double maxX)
{
    for (PDFElement &element : m_results.elements) {
        if (element.elementType != elementType)
            continue;
        if (element.leftIndent > leftX)
            element.leftIndent = float(leftX);
        if (element.maxRightPosition < maxX)
            element.maxRightPosition = float(maxX);
        return;
    }
}

bool PDFScriptClassifier::beginsWithKey(const QString &text, const QStringList &keys) const
{
    for (const QString &key : keys) {
        if (!key.isEmpty() && text.startsWith(key))
            return true;
    }
    return false;
}
