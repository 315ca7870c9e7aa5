#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

class Board;
class QLabel;

// The beat strip on the board canvas: along the visible bottom edge, the
// beat labels of the act whose band holds that edge (single-story boards) or
// the story labels of the story group (story-group boards), while the
// canvas's own labels are out of view. Its labels are built again only when
// the act or group changes.
class BeatStrip final : public QWidget
{
    Q_OBJECT

public:
    // canvas: the canvas view the strip lies on.
    explicit BeatStrip(QWidget *canvas);

    // The board laid out on the canvas; its labels are cleared.
    void setBoard(const Board *board, bool storyGroupBoard, double storyZoom);
    // Places the strip for the visible rectangle of the canvas (canvas
    // coordinates): shown on top along the bottom edge, or hidden near a
    // band's lower boundary or without a band.
    void placeForVisibleRect(const QRectF &visible);

    // The act or story group whose labels are shown; empty for none.
    QString bandUUID() const { return m_bandUUID; }
    int labelCount() const;

private:
    void clearLabels();
    static void fitLabel(QLabel *label, QFont font);
    void layOutBand(const QString &uuid);

    const Board *m_board = nullptr;
    bool m_storyGroupBoard = false;
    double m_storyZoom = 1.0;
    QString m_bandUUID;
};
