#include "views/boards/BoardViewController.h"

#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "core/Story.h"
#include "platform/FontFitting.h"
#include "platform/NotificationCenter.h"
#include "records/board/Board.h"
#include "session/ProjectSession.h"
#include "views/cards/BeatViewController.h"
#include "views/cards/CharacterViewController.h"
#include "views/cards/EntityNoteViewController.h"
#include "views/cards/SceneCardViewController.h"
#include "views/cards/SequenceCardViewController.h"
#include "views/cards/TrackingItems.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

QFont systemFont(qreal pointSize, bool bold)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(std::max<qreal>(pointSize, 1));
    font.setBold(bold);
    return font;
}

QFont bandFont(float zoom)
{
    return systemFont(BoardCanvasGeometry::kBandLabelFontSize * zoom, true);
}

// The theme's colours of a column label of kind 10 or 11.
struct LabelColours {
    QColor fill;
    QColor text;
};

LabelColours columnColours(const BoardTheme &theme, int kind)
{
    if (kind == 10)
        return {theme.colourOf(QStringLiteral("QMKBeatSinglePageFillColor")),
                theme.colourOf(QStringLiteral("QMKBeatSinglePageTextColor"))};
    return {theme.colourOf(QStringLiteral("QMKBeatMultiPageFillColor")),
            theme.colourOf(QStringLiteral("QMKBeatMultiPageTextColor"))};
}

} // namespace

// The canvas: paints the background, the border and the band labels of the
// frame; the cards are its children.
class BoardCanvasView final : public QWidget
{
public:
    BoardCanvasView(const BoardViewController &owner, const BoardTheme &theme, QWidget *parent)
        : QWidget(parent), m_owner(owner), m_theme(theme)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void recolour()
    {
        m_border = m_theme.colourOf(QStringLiteral("QMKBoardBorderColor"));
        m_actFill = m_theme.colourOf(QStringLiteral("QMKActFillColor"));
        m_actText = m_theme.colourOf(QStringLiteral("QMKActTextColor"));
        const QImage image = m_owner.backgroundImage();
        m_tile = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        const QRect dirty = event->rect();
        if (m_tile.isNull())
            painter.fillRect(dirty, m_owner.backgroundColour());
        else
            painter.drawTiledPixmap(dirty, m_tile, dirty.topLeft());
        const BoardCanvasLayout::Frame &frame = m_owner.frame();
        for (const QRectF &piece : frame.border) {
            if (piece.intersects(dirty))
                painter.fillRect(piece, m_border);
        }
        if (frame.bandLabels.empty())
            return;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(bandFont(frame.canvas.zoom));
        for (const BoardCanvasLayout::BandLabel &label : frame.bandLabels) {
            if (!label.frame.intersects(dirty))
                continue;
            QPainterPath path;
            path.addRoundedRect(label.frame.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
            painter.fillPath(path, m_actFill);
            painter.setPen(m_actText);
            painter.drawPath(path);
            painter.drawText(label.frame, Qt::AlignCenter | Qt::TextSingleLine, label.text);
        }
    }

private:
    const BoardViewController &m_owner;
    const BoardTheme &m_theme;
    QColor m_border;
    QColor m_actFill;
    QColor m_actText;
    QPixmap m_tile;
};

// The beat or story labels and their dividers, above the cards. It takes no
// mouse events, so the cards under it are used as if it were not there.
class BoardFrameOverlay final : public QWidget
{
public:
    BoardFrameOverlay(const BoardViewController &owner, const BoardTheme &theme, QWidget *parent)
        : QWidget(parent), m_owner(owner), m_theme(theme)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

    // Fonts and colours of every label, computed once per frame and theme.
    void prepare()
    {
        m_labels.clear();
        const BoardCanvasLayout::Frame &frame = m_owner.frame();
        const float zoom = frame.canvas.zoom;
        const QFont plain = systemFont(BoardCanvasGeometry::kColumnLabelFontSize * zoom, false);
        const QColor background = m_owner.backgroundColour();
        for (const BoardCanvasGeometry::BandRow &row : frame.rows) {
            for (const BoardCanvasGeometry::ColumnLabel &label : row.labels) {
                Shown shown{label.frame, label.text, plain, columnColours(m_theme, label.themeKind)};
                if (label.fitWidth > 0) {
                    QFont start = plain;
                    start.setPointSizeF(std::max(2.0, std::trunc(
                        double(BoardCanvasGeometry::kColumnLabelFontSize * zoom))));
                    if (const auto fitted = FontFitting::fitFontSizeForTextFieldWithFontInWidthInHeight(
                            label.text.section(u'\n', 0, 0), start, int(label.fitWidth),
                            int(label.fitHeight)))
                        shown.font = *fitted;
                }
                m_labels.push_back(shown);
            }
        }
        // Beat dividers take the canvas's colour, story dividers the text
        // colour of the story labels.
        m_dividers.clear();
        const QColor colour = m_owner.isStoryGroupBoard() ? columnColours(m_theme, 11).text
                                                          : background;
        for (const BoardCanvasGeometry::BandRow &row : frame.rows) {
            for (const BoardCanvasGeometry::Divider &divider : row.dividers)
                m_dividers.push_back({divider.frame, colour});
        }
    }

    // The label of a member story, found by its place among the labels.
    void setLabelText(std::size_t index, const QString &text)
    {
        if (index >= m_labels.size())
            return;
        m_labels[index].text = text;
        update(m_labels[index].frame.toAlignedRect());
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        const QRect dirty = event->rect();
        for (const Shown &label : m_labels) {
            if (!label.frame.intersects(dirty))
                continue;
            painter.fillRect(label.frame, label.colours.fill);
            painter.setPen(label.colours.text);
            painter.setFont(label.font);
            painter.drawText(label.frame, Qt::AlignCenter, label.text);
        }
        for (const auto &[frame, colour] : m_dividers) {
            if (frame.intersects(dirty) && colour.isValid())
                painter.fillRect(frame, colour);
        }
    }

private:
    struct Shown {
        QRectF frame;
        QString text;
        QFont font;
        LabelColours colours;
    };

    const BoardViewController &m_owner;
    const BoardTheme &m_theme;
    std::vector<Shown> m_labels;
    std::vector<std::pair<QRectF, QColor>> m_dividers;
};

BoardViewController::BoardViewController(const CardRowContext &context, BoardTheme theme,
                                         QWidget *parent)
    : m_context(context), m_theme(std::move(theme))
{
    m_view = new BoardCanvasView(*this, m_theme, parent);
    m_view->setObjectName(QStringLiteral("vBoardCanvas"));
    setParent(m_view);
    m_overlay = new BoardFrameOverlay(*this, m_theme, m_view);
    m_overlay->setObjectName(QStringLiteral("vBoardFrameOverlay"));
    m_themeToken = NotificationCenter::shared().addObserver(
        QStringLiteral("ThemeChangedNotification"), this,
        [this](const QString &, const QString &) { themeChanged(); });
    observe();
    themeChanged();
}

BoardViewController::~BoardViewController()
{
    NotificationCenter::shared().removeObserver(this);
}

QWidget *BoardViewController::view() const
{
    return m_view;
}

void BoardViewController::observe()
{
    ProjectSession *session = m_context.session;
    if (!session)
        return;
    m_connections.push_back(connect(session, &ProjectSession::boardEntityChanged, this,
                                    [this](const ObjectKey &key) { boardEntityChanged(key.uuid); }));
    m_connections.push_back(connect(session, &ProjectSession::boardSequenceChanged, this,
                                    [this](const ObjectKey &key) {
                                        boardSequenceChanged(key.uuid);
                                    }));
}

void BoardViewController::cleanHouse()
{
    NotificationCenter::shared().removeObserver(this);
    for (const QMetaObject::Connection &connection : m_connections)
        disconnect(connection);
    m_connections.clear();
    while (!m_controls.empty())
        removeCard(m_controls.size() - 1);
    m_frame = {};
    m_board = nullptr;
    m_overlay->prepare();
}

void BoardViewController::setCurrentBoard(Board *board, bool storyGroupBoard, bool withSequences)
{
    while (!m_controls.empty())
        removeCard(m_controls.size() - 1);
    m_board = board;
    m_storyGroupBoard = storyGroupBoard;
    m_frame = {};
    if (!m_board || !m_context.project) {
        m_overlay->prepare();
        m_view->update();
        return;
    }
    placeFrame();
    // The cards are painted once, when all are placed.
    m_view->setUpdatesEnabled(false);
    const bool sequences = !storyGroupBoard || withSequences;
    for (const BoardCanvasLayout::PlacedObject &placed :
         BoardCanvasLayout::placedObjects(*m_context.project, *m_board, storyGroupBoard, sequences)) {
        CardViewController *card = makeCard(placed.object);
        if (!card)
            continue;
        BaseView::setFrame(card->view(), placed.frame);
        if (auto *scene = qobject_cast<SceneCardViewController *>(card))
            scene->setBoardEntity(BoardObjects::entity(placed.object));
        else if (auto *image = qobject_cast<CharacterViewController *>(card))
            image->setBoardEntity(BoardObjects::entity(placed.object));
        else if (auto *beat = qobject_cast<BeatViewController *>(card))
            beat->setBoardEntity(BoardObjects::entity(placed.object));
        else if (auto *label = qobject_cast<EntityNoteViewController *>(card))
            label->setBoardLabel(BoardObjects::label(placed.object));
        else if (auto *sequence = qobject_cast<SequenceCardViewController *>(card))
            sequence->setBoardSequence(BoardObjects::sequence(placed.object));
        // Image and beat-style cards are laid out for their stored width.
        if (qobject_cast<CharacterViewController *>(card) || qobject_cast<BeatViewController *>(card))
            card->configureForWidth(int(placed.frame.width()));
        card->view()->show();
        if (const auto entity = BoardObjects::entity(placed.object);
            entity && entity->trackingVisibleFlag() == 1)
            setTrackingShown(card, true);
    }
    pushBeatsToTheFront();
    m_view->setUpdatesEnabled(true);
}

void BoardViewController::placeFrame()
{
    const QFont font = bandFont(m_board->layoutZoom());
    const QFontMetricsF metrics(font);
    m_frame = BoardCanvasLayout::frameFor(*m_board, m_storyGroupBoard, [&](const QString &title) {
        return float(metrics.horizontalAdvance(title));
    });
    const QSizeF size(m_frame.canvas.width, m_frame.canvas.height);
    BaseView::setFrame(m_view, QRectF(BaseView::frame(m_view).topLeft(), size));
    BaseView::setFrame(m_overlay, QRectF(QPointF(0, 0), size));
    m_overlay->prepare();
    m_view->update();
}

void BoardViewController::themeChanged()
{
    m_background = m_theme.colourOf(QStringLiteral("QMKBoardBackgroundFillColor"));
    m_backgroundImage = m_theme.background();
    m_view->recolour();
    m_overlay->prepare();
    m_overlay->update();
    m_view->update();
}

CardViewController *BoardViewController::makeCard(const BoardObject &object)
{
    CardViewController *card = nullptr;
    if (const auto entity = BoardObjects::entity(object)) {
        const qint64 type = entity->entityType();
        if (type == BoardEntity::kSceneCardType)
            card = new SceneCardViewController(m_view);
        else if (type >= 1 && type <= 4)
            card = new CharacterViewController(m_view);
        else if (type == 5 || type == 6)
            card = new BeatViewController(m_view);
    } else if (BoardObjects::label(object)) {
        card = new EntityNoteViewController(m_view);
    } else if (BoardObjects::sequence(object)) {
        card = new SequenceCardViewController(m_view);
    }
    if (!card)
        return nullptr;
    card->setContext(m_context);
    card->setBoard(m_board, true);
    connect(card, &CardViewController::editWanted, this, &BoardViewController::editWanted);
    if (auto *image = qobject_cast<CharacterViewController *>(card))
        connect(image->trackingButton(), &QAbstractButton::clicked, this,
                [this, card] { popToTheTop(card); emit trackingToggled(card); });
    if (auto *beat = qobject_cast<BeatViewController *>(card))
        connect(beat->trackingButton(), &QAbstractButton::clicked, this,
                [this, card] { popToTheTop(card); emit trackingToggled(card); });
    m_controls.push_back(card);
    return card;
}

CardViewController *BoardViewController::addBoardObject(const BoardObject &object,
                                                        const QPointF &point)
{
    if (!m_board)
        return nullptr;
    CardViewController *card = makeCard(object);
    if (!card)
        return nullptr;
    const QRectF frame = BoardCanvasLayout::addedFrame(*m_board, object, point);
    BaseView::setFrame(card->view(), frame);
    if (auto *scene = qobject_cast<SceneCardViewController *>(card)) {
        scene->setBoardEntity(BoardObjects::entity(object));
    } else if (auto *image = qobject_cast<CharacterViewController *>(card)) {
        image->setBoardEntity(BoardObjects::entity(object));
        card->configureForWidth(int(frame.width()));
    } else if (auto *beat = qobject_cast<BeatViewController *>(card)) {
        beat->setBoardEntity(BoardObjects::entity(object));
        card->configureForWidth(int(frame.width()));
    } else if (auto *label = qobject_cast<EntityNoteViewController *>(card)) {
        label->setBoardLabel(BoardObjects::label(object));
    } else if (auto *sequence = qobject_cast<SequenceCardViewController *>(card)) {
        sequence->setBoardSequence(BoardObjects::sequence(object));
    }
    card->view()->show();
    if (const auto entity = BoardObjects::entity(object); entity && entity->trackingVisibleFlag() == 1)
        setTrackingShown(card, true);
    popToTheTop(card);
    return card;
}

void BoardViewController::removeCard(std::size_t index)
{
    CardViewController *card = m_controls[index];
    m_controls.erase(m_controls.begin() + qsizetype(index));
    m_tracking.erase(std::remove_if(m_tracking.begin(), m_tracking.end(),
                                    [card](const auto &entry) { return entry.first == card; }),
                     m_tracking.end());
    card->cleanHouse();
    card->view()->hide();
    card->view()->deleteLater();        // the card goes with its view
}

namespace {

template <class Card, class Key>
std::optional<std::size_t> indexOfCard(const std::vector<CardViewController *> &controls, Key key,
                                       const QString &uuid)
{
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (auto *card = qobject_cast<Card *>(controls[i]); card && key(*card) == uuid)
            return i;
    }
    return std::nullopt;
}

QString boardEntityUUIDOf(const CardViewController &card)
{
    return card.boardEntity() ? card.boardEntity()->boardEntityUUID() : QString();
}

} // namespace

bool BoardViewController::removeBoardEntity(const QString &boardEntityUUID)
{
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const bool entityCard = qobject_cast<SceneCardViewController *>(m_controls[i])
                                || qobject_cast<CharacterViewController *>(m_controls[i])
                                || qobject_cast<BeatViewController *>(m_controls[i]);
        if (entityCard && boardEntityUUIDOf(*m_controls[i]) == boardEntityUUID) {
            removeCard(i);
            return true;
        }
    }
    return false;
}

bool BoardViewController::removeBoardLabel(const QString &boardLabelUUID)
{
    const auto index = indexOfCard<EntityNoteViewController>(
        m_controls, [](const EntityNoteViewController &card) {
            return card.boardLabel() ? card.boardLabel()->boardLabelUUID() : QString();
        }, boardLabelUUID);
    if (index)
        removeCard(*index);
    return bool(index);
}

bool BoardViewController::removeBoardSequence(const QString &boardSequenceUUID)
{
    const auto index = indexOfCard<SequenceCardViewController>(
        m_controls, [](const SequenceCardViewController &card) {
            return card.boardSequence() ? card.boardSequence()->boardSequenceUUID() : QString();
        }, boardSequenceUUID);
    if (index)
        removeCard(*index);
    return bool(index);
}

void BoardViewController::boardEntityChanged(const QString &boardEntityUUID)
{
    if (!m_board)
        return;
    std::vector<std::shared_ptr<BoardEntity>> changed;
    for (std::size_t i = 0; i < m_controls.size();) {
        if (boardEntityUUIDOf(*m_controls[i]) == boardEntityUUID) {
            changed.push_back(m_controls[i]->boardEntity());
            removeCard(i);
            continue;
        }
        ++i;
    }
    for (const std::shared_ptr<BoardEntity> &entity : changed)
        addBoardObject(entity, BoardCanvasLayout::storedPoint(*m_board, entity, m_storyGroupBoard));
    pushBeatsToTheFront();
}

void BoardViewController::boardSequenceChanged(const QString &boardSequenceUUID)
{
    const auto index = indexOfCard<SequenceCardViewController>(
        m_controls, [](const SequenceCardViewController &card) {
            return card.boardSequence() ? card.boardSequence()->boardSequenceUUID() : QString();
        }, boardSequenceUUID);
    if (!index)
        return;
    auto *card = qobject_cast<SequenceCardViewController *>(m_controls[*index]);
    const std::shared_ptr<BoardSequence> sequence = card->boardSequence();
    const QPointF origin = BaseView::frame(card->view()).topLeft();
    removeCard(*index);
    addBoardObject(sequence, origin);
    pushBeatsToTheFront();
}

void BoardViewController::storyRetitled(const QString &storyUUID, qint64 storyNumber,
                                        const QString &title)
{
    for (std::size_t i = 0; i < m_frame.labelStoryUUIDs.size(); ++i) {
        if (m_frame.labelStoryUUIDs[i] == storyUUID)
            m_overlay->setLabelText(i, BoardCanvasGeometry::storyLabelText(storyNumber, title));
    }
}

void BoardViewController::popToTheTop(CardViewController *card)
{
    if (!card)
        return;
    card->view()->raise();
    m_overlay->raise();
}

void BoardViewController::pushBeatsToTheFront()
{
    m_overlay->raise();
}

SceneCardViewController *BoardViewController::firstSceneCard() const
{
    for (CardViewController *card : m_controls) {
        if (auto *scene = qobject_cast<SceneCardViewController *>(card))
            return scene;
    }
    return nullptr;
}

TrackingItems *BoardViewController::trackingItemsOf(const CardViewController *card) const
{
    for (const auto &[owner, items] : m_tracking) {
        if (owner == card && items->isShown())
            return items;
    }
    return nullptr;
}

bool BoardViewController::setTrackingShown(CardViewController *card, bool show)
{
    auto found = std::find_if(m_tracking.begin(), m_tracking.end(),
                              [card](const auto &entry) { return entry.first == card; });
    if (!show) {
        if (found != m_tracking.end())
            found->second->hide();
        return false;
    }
    if (found == m_tracking.end()) {
        m_tracking.emplace_back(card, new TrackingItems(*card));
        found = m_tracking.end() - 1;
    }
    return found->second->show();
}

void BoardViewController::showTrackingOfAllCards(bool show)
{
    for (CardViewController *card : m_controls) {
        if (qobject_cast<CharacterViewController *>(card) || qobject_cast<BeatViewController *>(card))
            setTrackingShown(card, show);
    }
}
