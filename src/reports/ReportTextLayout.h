#pragma once

#include <QFont>
#include <QString>
#include <QTextLayout>

class QPainter;
class QPaintDevice;

// One text laid out for a report in points: wrapped at word boundaries in a
// width (with optional extra line spacing and first-line indent), or with
// truncateTail kept on one line cut with an ellipsis at the tail; aligned by
// its alignment code. The
// measurer and the renderer both use it, so what is drawn is what was measured.
class ReportTextLayout
{
public:
    ReportTextLayout(const QString &text, float width, const QFont &font, quint64 alignment,
                     float lineSpacing = 0.0f, float firstLineIndent = 0.0f,
                     bool truncateTail = false);

    // Height of the laid-out lines as they come; 0 for an empty text.
    float height() const { return m_height; }

    // Draws the lines whose bottom lies within height below topLeft.
    void draw(QPainter &painter, const QPointF &topLeft, float height) const;

    // The device whose resolution (72 dots per inch) every report layout is made
    // for, so that one unit of a layout is one point.
    static QPaintDevice *pointDevice();

private:
    QTextLayout m_layout;
    float m_height = 0.0f;
};
