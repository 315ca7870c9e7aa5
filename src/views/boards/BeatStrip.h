#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class Board;
class QLabel;

// The beat strip on the board canvas: along the visible bottom edge, the
// beat labels of the act whose band holds that edge (single-story boards) or
// the story labels of the story group (story-group boards), while the
// canvas's own labels are out of view. Its labels are built again only when
// the act or group changes. A label wider than the view shows its text in
// the part of it in view. While the title of a band in view (an act, a
// season or a book) lies out of view, the strip shows it too, in the act
// labels' look, in the middle of the view across and inside the band: a band
// as wide as a whole series keeps its title where the writer looks. Where
// cards stand there, the title moves aside within the view and its band to a
// place that covers none, so that the writer reads both. The strip and those titles lie above the
// cards (BoardViewController::kAboveCards), but for the card last used
// (clicked or made), which lies above a title it meets.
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

    // The band titles of the canvas, one per band in band order (the
    // canvas's frames), drawn in font with the act labels' colours.
    struct BandTitle {
        QRectF frame;
        QString text;
    };
    void setBandTitles(std::vector<BandTitle> titles, const QFont &font, const QColor &fill,
                       const QColor &text);
    // The frames (canvas coordinates) of the cards that meet an area, which
    // the titles shown in view keep clear of.
    void setCardFrames(std::function<std::vector<QRectF>(const QRectF &)> frames)
    {
        m_cardFrames = std::move(frames);
    }
    // The title of the band of that index shown in view while the canvas's
    // own is out of it; nullptr or hidden while none is.
    QWidget *bandTitle(std::size_t band) const
    {
        return band < m_titleViews.size() ? m_titleViews[band].data() : nullptr;
    }
    // The frames (canvas coordinates) of what the strip shows now: itself
    // while it lies along the view's foot, and each band title in view.
    std::vector<QRectF> shownFrames() const;

private:
    void clearLabels();
    static void fitLabel(QLabel *label, QFont font);
    void layOutBand(const QString &uuid);

    // Each label at the part of its frame in view when it is wider than the view.
    void fitLabelsToView(const QRectF &visible);
    void placeBandTitles(const QRectF &visible);

    const Board *m_board = nullptr;
    bool m_storyGroupBoard = false;
    double m_storyZoom = 1.0;
    QString m_bandUUID;
    std::vector<BandTitle> m_bandTitles;
    std::vector<QPointer<QWidget>> m_titleViews;
    std::function<std::vector<QRectF>(const QRectF &)> m_cardFrames;
};
