#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Writes a screenplay PDF at the usual positions, in Liberation Mono 12 at
// 72 dpi on letter paper, 12 points a line: scene numbers at 0.75 and 7.4
// inches, action 1.5, dialogue 2.5, parentheticals 3.1, cues 3.7, transitions
// 6; dual cues at 2.5 and 5.5 with speech at 2 and 4.5. Every element but the
// first of a page has a blank line above it. Pages after the first carry the
// header "N." when headers are on.
class ScreenplayPdf
{
public:
    ScreenplayPdf(bool sceneNumbers, bool pageHeaders)
        : m_sceneNumbers(sceneNumbers), m_pageHeaders(pageHeaders)
    {
        m_pages.append(Page());
    }

    void heading(const QString &number, const QString &text);
    void action(const QStringList &lines);
    // Lines beginning with "(" are parentheticals.
    void dialogue(const QString &cue, const QStringList &lines);
    void dual(const QString &leftCue, const QStringList &left, const QString &rightCue,
              const QStringList &right);
    void transition(const QString &text);
    void centered(const QString &text);
    // "(CONTINUED)" at the foot of the page, then a new page that opens with
    // the continued heading "N CONTINUED: N" when a scene number is given.
    void continuedPage(const QString &sceneNumber);
    void newPage();
    void watermark(const QString &text);

    int pageCount() const { return int(m_pages.size()); }
    bool write(const QString &path) const;

private:
    struct Piece {
        double inches;
        QString text;
    };
    struct Page {
        QList<QList<Piece>> rows;  // an empty row is a blank line
        QString watermark;
        bool footer = false;
    };

    void startElement();
    void row(QList<Piece> pieces) { m_pages.last().rows.append(std::move(pieces)); }

    bool m_sceneNumbers;
    bool m_pageHeaders;
    QList<Page> m_pages;
};
