#pragma once

#include "views/fullviews/FullViewSliderLook.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

class QDropEvent;
class QMimeData;
class QPainter;

// One card of the full object view's slider: the picture of one sibling
// (its title is the tool tip), with edge lines at its left and (on the last
// card only) its right, and while the mouse is over it the hover card of its
// object above it. A press asks the owner to show the card's object. In a
// sequence's slider the card of the scene shown can be dragged (its drag text set) onto another card that takes
// drops, which tells its owner what was dropped on it.
class FullViewSliderItem final : public QWidget
{
    Q_OBJECT

public:
    FullViewSliderItem(const QString &uuid, const QString &title, QWidget *parent);

    QString uuid() const { return m_uuid; }
    QString title() const { return m_title; }
    void setIsLastControl(bool last);
    bool isLastControl() const { return m_last; }

    // The text a drag of this card carries; "" (the default): the card is not
    // dragged, and a press asks for its object.
    void setDragText(const QString &text) { m_dragText = text; }
    QString dragText() const { return m_dragText; }
    // Takes drags of our object strings that begin with prefix; "" none.
    void setDropPrefix(const QString &prefix);

    // The picture over the title (null: the title alone), and the card's
    // colours (invalid: the palette's base and text).
    void setPicture(const QImage &picture);
    void setColours(const FullViewSliderLook::Colours &colours);
    QImage picture() const { return m_picture; }
    // The hover card: its owner sets what makes it. It goes with a press on
    // the card that arms a drag.
    FullViewSliderLook::Hover &hover() { return m_hover; }

    Q_SIGNAL void pressed(const QString &uuid);
    // One of our strings of the drop prefix was dropped on the card.
    Q_SIGNAL void dropped(const QString &uuid, const QString &dragText);

    // The left or right edge line of a card, 2 wide.
    static QRect edgeLine(const QRect &card, bool right);
    // The room a card gives its picture, inside its edge lines; empty on a
    // card too narrow for one.
    static QRect pictureRoom(const QRect &card);
    // The picture centred in its room, scaled down to fit, never up.
    static void paintPicture(QPainter &painter, const QRect &room, const QImage &picture);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // The dropped string of the prefix, or "" when the drag carries none.
    QString droppedText(const QMimeData *data) const;
    // Accepts a drag or drop of such a string from another card; false (ignored) otherwise.
    bool takes(QDropEvent *event) const;

    QString m_uuid;
    QString m_title;
    bool m_last = false;
    QString m_dragText;
    QString m_dropPrefix;
    QPoint m_pressedAt;
    bool m_armed = false;                   // pressed where a drag may start
    QImage m_picture;
    FullViewSliderLook::Colours m_colours;
    FullViewSliderLook::Hover m_hover;
};
