#pragma once

#include "controls/CustomViewDelegate.h"
#include "viewmodels/notes/NotesBoardLayout.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QObject>
#include <QPair>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class CustomView;
class QLabel;
class QMimeData;
class QPushButton;
class NoteViewController;

// The wrapped heights of the texts of a board's cards, kept per (text, width,
// font) across the board's rebuilds, which mostly show the same texts again;
// the metrics are made once per font.
class TextHeights
{
public:
    // The height of text wrapped in width, truncated to whole points.
    qreal of(const QString &text, const QFont &font, qreal width);
    static qreal measured(const QFontMetricsF &metrics, const QString &text, qreal width);
    // The height of text that plainly fits on one line of width, without
    // laying it out: printable Latin-1 whose advances, each a little wider,
    // leave room to spare, in a font whose every such line is measured at one
    // height. None when the text must be measured.
    std::optional<qreal> oneLineHeight(const QString &text, const QFont &font, qreal width);

private:
    static constexpr size_t kMaxFonts = 16;
    static constexpr qsizetype kMaxTexts = 20000;
    struct Font {
        QFont font;
        QFontMetricsF metrics;
        QHash<QPair<QString, qreal>, qreal> heights;
        std::optional<qreal> lineHeight;        // of every printable Latin-1 line
        std::array<qreal, 256> advances{};      // of each Latin-1 letter, once asked
    };
    Font &fontFor(const QFont &font);
    static std::optional<qreal> oneLineHeight(Font &font, const QString &text, qreal width);
    std::vector<Font> m_fonts;
};

// What a card of the general notes board asks its board. The board answers
// whether it took a column move; the other calls are told.
class NoteViewDelegate
{
public:
    virtual ~NoteViewDelegate() = default;
    // The card was pressed: it goes on top of the board.
    virtual void popToTheTop(NoteViewController &card) = 0;
    // A double click or the edit button.
    virtual void noteViewWantsToEdit(NoteViewController &card, bool isNew) = 0;
    // A column-layout card let go at its new frame: true keeps it there,
    // false puts it back where the move began.
    virtual bool noteViewWasMoved(NoteViewController &card) = 0;
    // A free-layout card let go after a move or a resize.
    virtual void noteViewWasPlaced(NoteViewController &card) = 0;
    virtual void noteViewWasResized(NoteViewController &card) = 0;
    // The card was dragged off the board: the drag of its payload begins.
    virtual void noteViewLiftedOff(NoteViewController &card, QMimeData *payload) = 0;
    // The heights the board's cards share; none: each card measures its own.
    virtual TextHeights *noteViewTextHeights() { return nullptr; }
};

// One card of the general notes board: a note (the attachment tile derives
// from it and shows its picture besides). It shows the title and text in its type's
// colours; in the free layout the user moves and resizes it (the corner of 18
// points at its bottom right), in the column layouts moves it to another
// place or column, which its board decides. The card owns its root view,
// whose child it is, and lives as long as that view.
class NoteViewController : public QObject, private CustomViewDelegate
{
    Q_OBJECT

public:
    struct Content {
        NotesBoardLayout::Kind kind = NotesBoardLayout::Kind::Note;
        QString uuid;
        QString title;
        QString text;
        QColor fillColor;
        QColor textColor;
    };

    // A card on board for layout (a NotesBoardLayout code) at zoom. It shows
    // with its board, or when shown on a board on show: shown only once its
    // content and frame are set, its controls keep the sizes given them, as
    // on a board built hidden.
    NoteViewController(QWidget *board, int layout, float zoom, NoteViewDelegate *delegate);
    ~NoteViewController() override;

    CustomView *view() const { return m_view; }
    const Content &content() const { return m_content; }
    NotesBoardLayout::Kind kind() const { return m_content.kind; }
    QString uuid() const { return m_content.uuid; }
    int layout() const { return m_layout; }
    float zoom() const { return m_zoom; }
    // A press is being followed: a move or a resize has begun and not ended.
    bool inGesture() const { return m_moving || m_resizing; }
    // Readies a card its board keeps for the next rebuild: the state a new
    // card starts with (no press, the present tooltip); its content, frame
    // and picture are set again as for a new card.
    virtual void prepareForReuse();

    // Binds what the card shows and recolours it.
    void setContent(const Content &content);
    // Column layouts: the card at width (zoomed points) takes the height of
    // its texts, 6 points from its edges and between them; answers the height.
    virtual qreal layoutForWidth(qreal width);
    // Free layout: the card's frame.
    void setFrame(const QRectF &frame);

    // The frame at the press that began the last move.
    QRectF originalLocation() const { return m_originalLocation; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *textLabel() const { return m_text; }
    QPushButton *editButton() const { return m_edit; }

    // The drag payload of the card: "Note:<key>:filler" (attachments
    // "Attachment:<key>:filler").
    QString dragString() const;

protected:
    // Free layout: places the texts in the card's present frame.
    virtual void placeControls();
    // A double click at point (the card's points): the editor.
    virtual void doubleClicked(const QPointF &point);
    // One step of a resize drag to pointer, from the size at the press.
    virtual QSizeF resizedSize(const QSizeF &atPress, const QPointF &pointer,
                               const QPointF &press) const;
    NoteViewDelegate *delegate() const { return m_delegate; }
    // Sets the view's tooltip, unless it is the one shown already.
    void showToolTip(const QString &text);
    // The height of a label's text wrapped in width, truncated to whole points
    // (0 for an empty text).
    qreal textHeight(const QLabel *label, qreal width) const;

private:
    std::optional<bool> acceptsMouseMoveEventsFromCustomView(CustomView *) override { return true; }
    void mouseDownFrom(QMouseEvent *event, CustomView *view) override;
    void mouseDraggedFrom(QMouseEvent *event, CustomView *view) override;
    void mouseUpFrom(QMouseEvent *event, CustomView *view) override;
    QFont scaledFont(qreal pointSize, bool bold) const;

    CustomView *m_view = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_text = nullptr;
    QPushButton *m_edit = nullptr;
    NoteViewDelegate *m_delegate = nullptr;
    Content m_content;
    QColor m_labelColour;                   // the labels' text colour, once set
    int m_layout = 0;
    float m_zoom = 1;
    QPointF m_pressPoint;
    QSizeF m_sizeAtPress;
    QRectF m_originalLocation;
    bool m_moving = false;
    bool m_resizing = false;
};
