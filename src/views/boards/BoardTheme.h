#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <functional>

// The colours and the background picture of the current theme that the board
// views draw with. The window fills it from the master data; a view holds
// the functions and reads them at every theme change, so it always draws the
// theme that is current.
struct BoardTheme {
    // The colour of a theme setting ("QMKBoardBorderColor"); white when the
    // theme has none.
    std::function<QColor(const QString &key)> colour;
    // The board's tiled background picture when the theme's background style
    // is above 0; a null image for the plain fill colour.
    std::function<QImage()> backgroundImage;

    QColor colourOf(const QString &key) const { return colour ? colour(key) : QColor(Qt::white); }
    QImage background() const { return backgroundImage ? backgroundImage() : QImage(); }
};
