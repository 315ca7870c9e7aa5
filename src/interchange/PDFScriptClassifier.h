#pragma once

#include "interchange/ImportRecords.h"
#include "interchange/PDFImportLine.h"
#include "interchange/PDFScriptKeyWords.h"

#include <QList>
#include <QString>

// Finds a screenplay's scenes and script parts in the text of its PDF pages,
// from the layout alone: where each piece of text stands, the vertical gaps
// between pieces, capitals and the key words. Pages are given one at a time, in
// order; the state of the walk (margins, counters, the current scene, an open
// paragraph) carries from page to page. Results go into the holder given, which
// it only adds to.
//
// With scene numbers, headings carry their number in the margins, the margin
// is learnt on the starting page and every later page's first row is its page
// header. Without, a heading is a one-line paragraph in capitals at the left
// margin, scenes have no number and the page text counts the pages read.
class PDFScriptClassifier
{
public:
    struct Options {
        bool hasSceneNumbers = true;
        bool hasPageHeaders = false;  // read without scene numbers only
        qint64 startingPageNumber = 1;
        bool earlierRules = false;
    };

    PDFScriptClassifier(PDFParsedScript &results, PDFScriptKeyWords keyWords, Options options);

    // Classifies the lines of document page pageNumber (counted from 1). Lines
    // set at an angle go to the watermark text and are otherwise dropped.
    void readPage(qint64 pageNumber, QList<PDFImportLine> lines);
    // Settles the element settings that no line changed: call once after the
    // last page.
    void finish();

private:
    struct Fragment {
        QString text;
        float x = 0;
        float y = 0;
        float scale = 1;
    };

    void takeLines(QList<PDFImportLine> &lines);
    void learnMargins(bool startingPage);
    void visit(qsizetype k, const Fragment &f);
    void becomePrevious(const Fragment &f);
    bool sameRow(qsizetype k, const Fragment &f);
    bool sameRowWithoutSceneNumbers(qsizetype k, const Fragment &f);
    bool startsHeadingInHeaderRow(const Fragment &f);
    bool joinOnRow(qsizetype k, const Fragment &f);
    void nextLine(const Fragment &f);
    void endCueLine();
    void startParenthetical(const Fragment &f, bool measureDialogue);
    void closeParenthetical(const Fragment &f);
    void newParagraph(const Fragment &f);
    void startParagraph(const Fragment &f, bool firstFragment);
    void classifyStart(const Fragment &f, bool firstFragment);
    void takePageHeader();
    void finishParagraph();
    void classifyParagraph();
    void makeScene();
    void makePart();
    void makeDualParts();
    ScriptImportScriptPart &addPart(qint64 partType, qint64 pageOrder);

    void learnEarlierMargin();
    void visitEarlier(qsizetype k, const Fragment &f);
    bool sameRowEarlier(qsizetype k, const Fragment &f);
    void nextLineEarlier(const Fragment &f);
    void breakEarlier();
    void startEarlier(const Fragment &f);
    QStringList endLineKeys() const;

    bool inSceneNumberMargin(float x) const;
    float scaleOf(const Fragment &f) const;
    float characterWidth(const Fragment &f) const { return 7 * scaleOf(f); }
    float rightEnd(const Fragment &f) const;
    void join(QString &target, const Fragment &f) const;
    void growRight(double value);
    void lowerLeft(float value);
    void endMeasure();
    void fullReset();
    void updateElement(qint64 elementType, double leftX, double maxX);
    bool beginsWithKey(const QString &text, const QStringList &keys) const;

    PDFParsedScript &m_results;
    const PDFScriptKeyWords m_keyWords;
    const Options m_options;

    // State of the whole parse.
    float m_sceneNumberMargin = 10000;
    float m_actionMargin = 10000;
    float m_leftMargin = 10000;
    float m_drawingScale = 1;       // without scene numbers: fixed by the first text not at 1
    bool m_drawingScaleFixed = false;
    qint64 m_pagesRead = 0;
    QString m_pageText = QStringLiteral("1");
    QString m_actText;
    QString m_sceneNumber;
    qint64 m_sceneCounter = 0;
    qint64 m_currentSceneID = 0;
    qint64 m_lastPartOrder = 0;
    QString m_previousText;
    float m_previousX = 0;
    float m_previousY = 0;

    // State of the page being read.
    QList<Fragment> m_fragments;
    QList<qsizetype> m_partsOfPage;  // indexes into the results' script parts
    bool m_startingPage = false;
    bool m_firstRow = false;
    bool m_pageHeaderMode = false;

    // State of the paragraph being read.
    QString m_paragraphText;
    QString m_cueText;
    QString m_rightCueText;
    QString m_rightColumnText;
    double m_rightBound = 0;
    float m_elementLeftBound = 100000;
    float m_paragraphLeftX = 10000;
    bool m_headingPending = false;
    bool m_repeatedHeading = false;
    bool m_severalLines = false;
    bool m_transition = false;
    bool m_dialogue = false;
    bool m_dual = false;
    bool m_cueOpen = false;
};
