#pragma once

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <functional>

// What the board canvas shows while one of its cards is moved: a single
// opaque widget over the whole canvas, above every child, so that Qt paints
// it alone where the card was and where it goes, instead of every card and
// label under them. It paints the card from a picture made once (its page
// number drawn again when it changes) with the children above the card
// (the beat labels and dividers, the beat strip and the band titles it
// shows) over it, and where the card was, what the
// canvas showed there without the card: rendered for the card's place at
// the press, and taken from the window's own pixels for every other place
// before the card first covers it. Elsewhere it paints nothing, and the
// window keeps its pixels, which are the canvas's own.
//
// The card's widget itself moves as before, under the layer, so everything
// that reads its place reads the place shown. Assumes that nothing else on
// the canvas changes its looks while the layer is there: the layer shows
// the canvas as it was. Once the canvas scrolls (the window's pixels are not
// known then) the layer has left: the owner deletes it, and Qt paints the
// widgets themselves again.
class BoardDragLayer final : public QWidget
{
public:
    // The page number a card shows: where, in the card, and its text now.
    struct ShownPage {
        QRect rect;
        std::function<QString()> text;  // empty for a card without one
    };

    // Covers the canvas (the card's parent). pressed is the card's frame
    // the window last painted (canvas points); page is watched for its text.
    BoardDragLayer(QWidget &card, const QRect &pressed, ShownPage page);

    // Whether a layer can show the canvas: its window paints into an image
    // at a whole-number pixel ratio, whose pixels are read while it paints.
    static bool canCover(const QWidget &canvas);

    // After a move of the card: stays above every child of the canvas, keeps
    // what the card is about to cover, and draws the card's page number again
    // when its text changed. The layer has left when the canvas scrolled or
    // the window's pixels could not be read; it hides itself then.
    void follow();
    bool hasLeft() const { return m_left; }
    // Leaves without Qt painting again what the layer covered (it shows
    // what the canvas's widgets would) but for the card's place, which the
    // card paints again. The owner deletes the layer then.
    void finish();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Pictures of parts of the canvas in square tiles, made as they are
    // written to.
    class Tiles
    {
    public:
        Tiles(QImage::Format format, qreal ratio) : m_format(format), m_ratio(ratio) {}
        // Copies region (canvas points) from source, whose top left pixel is
        // the canvas point origin.
        void put(const QImage &source, const QPoint &origin, const QRegion &region);
        void draw(QPainter &painter, const QRegion &region) const;

    private:
        QImage::Format m_format;
        qreal m_ratio;
        QHash<QPoint, QImage> m_tiles;
    };

    // The part of the canvas its parent shows, in canvas points.
    QRect visibleArea() const;
    // Keeps the canvas without the card in region, rendered; only while the
    // layer is not shown.
    void keep(const QRegion &region);
    // Keeps the pending region from the window's pixels while it paints
    // (they are the last frame then).
    void keepPending();
    void leave();
    // The canvas with its children but the card, rendered in region (canvas
    // points) while the layer is not shown.
    QImage withoutCard(const QRegion &region);
    // The children of the canvas above the card, over nothing.
    QImage aboveCard(const QRegion &region) const;
    // The window's pixels while it paints, when it paints into an image at
    // the layer's pixel ratio.
    const QImage *windowImage() const;

    QPointer<QWidget> m_card;
    ShownPage m_page;
    QString m_pageText;
    qreal m_ratio = 1;
    QImage m_cardPicture;
    Tiles m_under;                      // the canvas without the card
    QRegion m_kept;
    QRegion m_pending;                  // to keep from the window's pixels
    Tiles m_above;                      // the children above the card, over nothing
    QRegion m_aboveKept;
    QRect m_visible;                    // when the layer came
    bool m_left = false;
};
