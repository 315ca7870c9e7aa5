#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <QWidget>

// The line under the slider card of the object a full view shows, in the
// colour of the view's title.
namespace SelectionLine {

inline void setColour(QWidget *line, const QColor &colour)
{
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
}

// Hidden until the view places it under a card.
inline QWidget *make(QWidget *parent, const QColor &colour)
{
    auto *line = new QWidget(parent);
    line->setObjectName(QStringLiteral("selectedItemLine"));
    line->setAutoFillBackground(true);
    setColour(line, colour);
    line->hide();
    return line;
}

} // namespace SelectionLine
