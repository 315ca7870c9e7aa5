/*
 * Makes the row widgets of the card lists and tells their heights. Rows of board objects are built
 * here, each hosting one card of the object's kind; requests for other row kinds go on to
 * m_objects. A row is reused: configure binds it to a record and keeps the card while the kind
 * stays the same, and clear empties the card without deleting it. What a card reports goes out
 * through the callbacks given to the row.
 */
#include "views/boards/BoardCardFactory.h"

#include "controls/BaseView.h"
#include "core/Story.h"
#include "controls/CustomView.h"
#include "records/board/Board.h"
#include "viewmodels/boards/BoardListRows.h"
#include "viewmodels/cards/CardGeometry.h"
#include "views/cards/BeatViewController.h"
#include "views/cards/CharacterViewController.h"
#include "views/cards/EntityNoteViewController.h"
#include "views/cards/SceneCardViewController.h"
#include "views/cards/SequenceCardViewController.h"
#include "views/cards/TrackingItems.h"

#include <QPointer>
#include <QResizeEvent>

namespace {

constexpr qreal kListCardHeight = 131.25;
constexpr qreal kLabelHeight = 60;

// One board object's row: the card of the object's kind, made anew when a
// reused row shows an object of another kind, spanning the row's width.
class BoardObjectRow final : public QWidget, public CardRowWidget
{
public:
    // The board and both callbacks are kept as references, not copies, so the row reads them as
    // they stand at the time of use, and what they refer to must outlive the row.
    BoardObjectRow(Board *const &board, const BoardCardFactory::MessageShown &messageShown,
                   const BoardCardFactory::EditWanted &editWanted, QWidget *parent)
        : QWidget(parent), m_board(board), m_messageShown(messageShown), m_editWanted(editWanted)
    {
    }

    QWidget *widget() override { return this; }

    void configure(const CardListRow &row, const CardRowContext &context) override
    {
        // The null test covers a new row as well as a card deleted elsewhere, which the QPointer
        // turns to null. Signals are connected only inside this block, so a reused card does not
        // report twice.
        if (!m_card || m_variant != row.heightVariant) {
            if (m_card)
                m_card->view()->deleteLater();
            m_card = make(row.heightVariant);
            m_variant = row.heightVariant;
            // A drop on the card (its picture) reports what it did.
            if (m_card)
                connect(m_card, &CardViewController::dropMessage, this,
                        [this](const QString &title, const QString &message) {
                            if (m_messageShown)
                                m_messageShown(title, message);
                        });
            if (m_card)
                connect(m_card, &CardViewController::editWanted, this,
                        [this](CardViewController::Target target, const QString &uuid) {
                            if (m_editWanted)
                                m_editWanted(target, uuid);
                        });
            // The cast gives null for a missing card as for one of another kind, so no separate
            // test is needed. A sequence's wish for its full view goes out through the edit
            // callback.
            if (auto *sequence = qobject_cast<SequenceCardViewController *>(m_card))
                connect(sequence, &SequenceCardViewController::fullViewWanted, this,
                        [this](const QString &uuid) {
                            if (m_editWanted)
                                m_editWanted(CardViewController::Target::BoardSequence, uuid);
                        });
        }
        if (!m_card)
            return;
        // Hidden before each binding, because bind shows the items again only for some records;
        // otherwise those of the row's last record could stay in view.
        if (m_tracking)
            m_tracking->hide();
        m_card->cleanHouse();
        // Must come before bind, which reads the context back from the card.
        m_card->setContext(context);
        // The card's ✎ shows as on the canvas: it opens what the canvas's opens.
        m_card->setBoard(m_board, true);
        BaseView::setFrame(m_card->view(), QRectF(0, 0, width(), height()));
        bind(row);
        m_card->view()->show();
    }

    void clear() override
    {
        if (m_tracking)
            m_tracking->hide();
        if (m_card)
            m_card->cleanHouse();
    }

    // The height after binding: the view's real height while tracking items show, else the card's
    // own figure, and 0 for a row without a card.
    qreal laidOutHeight() const override
    {
        if (m_card && m_tracking && m_tracking->isShown())
            return BaseView::frame(m_card->view()).height();     // grown by its items
        return m_card ? m_card->laidOutHeight() : 0;
    }

    CardViewController *card() const { return m_card; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // Only the width follows the row. The card keeps its height, which tracking items may have
        // made larger than the card's own layout.
        if (m_card && m_card->view()->width() != width())
            BaseView::setFrame(m_card->view(), QRectF(0, 0, width(), m_card->view()->height()));
    }

private:
    // The row is the parent of each card made. An unknown variant gives null, which leaves the row
    // empty, so the other methods test m_card before using it.
    CardViewController *make(int variant)
    {
        switch (variant) {
        case BoardListRows::SceneCard: {
            auto *card = new SceneCardViewController(this);
            card->setShowingInListView(true);
            return card;
        }
        case BoardListRows::SequenceCard: {
            auto *card = new SequenceCardViewController(this);
            card->setShowingInListView(true);
            return card;
        }
        case BoardListRows::LabelCard: {
            auto *card = new EntityNoteViewController(this);
            card->setShowingInListView(true);
            return card;
        }
        case BoardListRows::BeatStyleCard:
            return new BeatViewController(this);
        case BoardListRows::ImageCard:
            return new CharacterViewController(this);
        default:
            return nullptr;
        }
    }

    void bind(const CardListRow &row)
    {
        // The list rows of a scene, sequence or label bind through their row.
        if (m_variant == BoardListRows::SceneCard || m_variant == BoardListRows::SequenceCard
            || m_variant == BoardListRows::LabelCard) {
            m_card->configure(row, m_card->context());
            return;
        }
        // Null when the record is no BoardEntity; the card is still given that null, and the
        // tracking items are then left out.
        auto entity = std::dynamic_pointer_cast<BoardEntity>(row.record);
        if (auto *image = qobject_cast<CharacterViewController *>(m_card))
            image->setBoardEntity(entity);
        else if (auto *beat = qobject_cast<BeatViewController *>(m_card))
            beat->setBoardEntity(entity);
        // A row with no width yet passes 1, so the card is not laid out for a width of 0.
        m_card->configureForWidth(std::max(1, width()));
        // The lists of a story-group board show each card's tracking entries
        // under it; a card without entries shows none and asks nothing.
        const Story *shown = m_card->context().shownStory;
        if (entity && shown && shown->storyFileType() != 1) {
            if (!m_tracking)
                m_tracking = new TrackingItems(*m_card);
            m_tracking->show();
        }
    }

    Board *const &m_board;
    const BoardCardFactory::MessageShown &m_messageShown;
    const BoardCardFactory::EditWanted &m_editWanted;
    QPointer<CardViewController> m_card;
    QPointer<TrackingItems> m_tracking;     // a child of the card's view
    int m_variant = 0;
};

} // namespace

// A board object's row belongs to the parent widget, as Qt children do.
CardRowWidget *BoardCardFactory::createRow(CardRowKind kind, QWidget *parent)
{
    if (kind == CardRowKind::BoardObject)
        return new BoardObjectRow(m_board, m_messageShown, m_editWanted, parent);
    return m_objects.createRow(kind, parent);
}

qreal BoardCardFactory::rowHeight(CardRowKind kind, int variant, qreal width, qreal zoom) const
{
    if (kind != CardRowKind::BoardObject)
        return m_objects.rowHeight(kind, variant, width, zoom);
    const qreal z = CardGeometry::effectiveZoom(zoom);
    switch (variant) {
    case BoardListRows::ImageCard:
        // Image and beat-style cards take the heights of the matching plain rows. The zoom is
        // handed on as it came, not as z.
        return m_objects.rowHeight(CardRowKind::Image, 0, width, zoom);
    case BoardListRows::BeatStyleCard:
        return m_objects.rowHeight(CardRowKind::BeatStyle, 0, width, zoom);
    case BoardListRows::LabelCard:
        return kLabelHeight * z;
    // Scene and sequence cards land here, and so does a variant for which make gives no card.
    default:
        return kListCardHeight * z;
    }
}
