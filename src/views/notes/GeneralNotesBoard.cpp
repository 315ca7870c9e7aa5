#include "views/notes/GeneralNotesBoard.h"

#include "controls/BaseView.h"
#include "controls/DropDecision.h"
#include "controls/QtColor.h"
#include "controls/ThemeAppliers.h"
#include "core/Story.h"
#include "platform/StringTable.h"
#include "platform/TextDrawing.h"
#include "records/annotations/Attachment.h"
#include "records/picklists/AttachmentType.h"
#include "records/picklists/NoteType.h"
#include "records/scenes/Note.h"
#include "session/ProjectSession.h"
#include "viewmodels/editors/AttachmentFiles.h"
#include "views/cards/AttachmentViewController.h"
#include "views/notes/EditPopovers.h"

#include <QBuffer>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <cmath>

using NotesBoardLayout::Column;
using NotesBoardLayout::Kind;

namespace {

constexpr qreal kHeadingPoints = 14;
const QPointF kDroppedAttachmentLocation(0.04, 0.04);

// A column's heading: its fill inside a rounded border of its text colour,
// both from its palette. Painted here rather than by a style sheet, which
// would make a style of its own for every heading of every rebuild.
class HeadingLabel : public QLabel
{
public:
    HeadingLabel(const QString &text, const QColor &textColour, const QColor &fill, QWidget *parent)
        : QLabel(text, parent)
    {
        QPalette colours = palette();
        colours.setColor(QPalette::WindowText, textColour);
        colours.setColor(QPalette::Window, fill);
        setPalette(colours);
        setContentsMargins(1, 1, 1, 1);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(palette().color(QPalette::WindowText));
            painter.setBrush(palette().color(QPalette::Window));
            painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        }
        QLabel::paintEvent(event);
    }
};

QColor colourOr(const QString &text, const QColor &fallback)
{
    const QColor colour = QtColor::fromColorString(text);
    return text.isEmpty() || !colour.isValid() ? fallback : colour;
}

} // namespace

template <class Type>
GeneralNotesBoard::TypeLook GeneralNotesBoard::lookOf(const std::shared_ptr<Type> &type)
{
    if (!type)
        return {};
    return {type->title(), colourOr(type->fillColor(), Qt::white),
            colourOr(type->textColor(), Qt::black)};
}

void NotesBoardView::setTexture(const QBrush &texture)
{
    m_texture = texture;
    update();
}

void NotesBoardView::setLayer(QWidget *layer)
{
    m_layer = layer;
    layer->setGeometry(rect());
}

void NotesBoardView::resizeEvent(QResizeEvent *event)
{
    CustomView::resizeEvent(event);
    if (m_layer)
        m_layer->setGeometry(rect());
}

void NotesBoardView::paintEvent(QPaintEvent *event)
{
    if (m_texture.style() == Qt::NoBrush) {
        CustomView::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), m_texture);
}

GeneralNotesBoard::GeneralNotesBoard(ProjectSession &session, Story &shown, QWidget *parent)
    : QObject(nullptr), m_session(session), m_shown(shown),
      m_follower(new NotesBoardFollower(session, shown, [this] { return cardsShowOrder(); }, this)),
      m_model(&m_follower->board())
{
    m_view = new NotesBoardView(parent);
    m_view->setObjectName(QStringLiteral("generalNotesBoard"));
    setParent(m_view);
    m_view->setFlipView(true);
    m_view->setDelegate(this);
    m_view->setUnderlineColor(Qt::transparent);
    if (ThemeAppliers::showToolTips())
        m_view->setToolTip(localizedString(QStringLiteral("TTNOTESATTACHMENTS")));
    // The records as they are after a change, whoever wrote it: the board is
    // built again (the free layout places its cards by the board's size then).
    connect(m_follower, &NotesBoardFollower::rowsChanged, this, &GeneralNotesBoard::showRows);
}

// The board is its view's child: it goes while the view is destroyed.
GeneralNotesBoard::~GeneralNotesBoard() = default;

void GeneralNotesBoard::requestRefresh()
{
    if (m_refreshQueued)
        return;
    m_refreshQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_refreshQueued = false;
        refreshView();
    });
}

void GeneralNotesBoard::clearIndexes()
{
    m_columns.clear();
    m_cards.clear();
    m_cardRecords.clear();
    m_cardColumns.clear();
    m_labels.clear();
    m_addButtons.clear();
    m_noteLooks.clear();
    m_attachmentLooks.clear();
}

// The widgets of a rebuild go with the event loop, since a card may be
// handling the mouse when its board rebuilds. They all lie on one layer,
// let go at once: one deferred deletion instead of one per widget, each of
// which would search the event queue as it went. Until then the old layer is
// shrunk to nothing rather than hidden, so that it neither paints nor takes
// the mouse without a hide event to each of its widgets. The new layer is
// built hidden and shown by showLayer(): its cards are polished and laid out
// once, as it shows, rather than one event each while it is built.
void GeneralNotesBoard::removeControls()
{
    clearIndexes();
    m_keptNotes.clear();
    m_keptTiles.clear();
    if (m_layer) {
        m_layer->setGeometry(QRect());
        m_layer->deleteLater();
    }
    m_layer = new QWidget(m_view);
    m_layer->setObjectName(QStringLiteral("cardLayer"));
    m_layer->hide();
    m_view->setLayer(m_layer);
}

bool GeneralNotesBoard::canKeepCards() const
{
    if (!m_layer || m_layer->isHidden() || m_cards.empty())
        return false;
    // A card's fonts and resize corner follow from its layout and zoom.
    const int code = m_model->layoutCode();
    const float zoom = m_model->zoom();
    return std::all_of(m_cards.begin(), m_cards.end(), [&](const NoteViewController *card) {
        return card->layout() == code && card->zoom() == zoom && !card->inGesture();
    });
}

// A rebuild that keeps the layer hands each record the card it had, set
// again as a new card is set, and makes cards only for records new to the
// board: most rebuilds show the same records, and making, polishing and
// showing their widgets again was most of a rebuild. The headings are made
// again (a few widgets); the old ones and the cards no record takes again go
// with the event loop, hidden until then.
void GeneralNotesBoard::keepCards()
{
    for (NoteViewController *card : m_cards)
        (card->kind() == Kind::Note ? m_keptNotes : m_keptTiles).insert(card->uuid(), card);
    for (QLabel *label : m_labels) {
        label->hide();
        label->deleteLater();
    }
    for (QPushButton *add : m_addButtons) {
        add->hide();
        add->deleteLater();
    }
    clearIndexes();
}

NoteViewController *GeneralNotesBoard::keptCard(Kind kind, const QString &uuid)
{
    QHash<QString, NoteViewController *> &kept = kind == Kind::Note ? m_keptNotes : m_keptTiles;
    NoteViewController *card = kept.take(uuid);
    if (card)
        card->prepareForReuse();
    return card;
}

void GeneralNotesBoard::retireKeptCards()
{
    for (QHash<QString, NoteViewController *> *kept : {&m_keptNotes, &m_keptTiles}) {
        for (NoteViewController *card : std::as_const(*kept)) {
            card->view()->hide();
            card->view()->deleteLater();
        }
        kept->clear();
    }
}

// A new layer stacks its widgets as they were made: the cards in the order
// of m_cards, then each column's heading and "+" button. A kept layer is
// brought to the same order where a press raised a card or new records came
// between kept ones.
void GeneralNotesBoard::restack()
{
    std::vector<QWidget *> order;
    order.reserve(m_cards.size() + 2 * m_labels.size());
    for (NoteViewController *card : m_cards)
        order.push_back(card->view());
    for (size_t i = 0; i < m_labels.size(); ++i) {
        order.push_back(m_labels[i]);
        order.push_back(m_addButtons[i]);
    }
    QSet<const QObject *> live;
    live.reserve(qsizetype(order.size()));
    for (const QWidget *widget : order)
        live.insert(widget);
    size_t next = 0;
    bool inOrder = true;
    for (const QObject *child : m_layer->children()) {
        if (!live.contains(child))
            continue;
        if (next >= order.size() || order[next] != child) {
            inOrder = false;
            break;
        }
        ++next;
    }
    if (inOrder)
        return;
    for (QWidget *widget : order)
        widget->raise();
}

void GeneralNotesBoard::showLayer()
{
    m_layer->show();
}

void GeneralNotesBoard::cleanHouse()
{
    removeControls();
    showLayer();
    m_model->cleanHouse();
}

bool GeneralNotesBoard::cardsShowOrder() const
{
    if (!NotesBoardLayout::isColumnLayout(m_model->layoutCode())
        || m_cardColumns.size() != m_cards.size())
        return false;
    // Each column's cards by their tops, with their records' orders.
    QHash<int, std::vector<std::pair<int, qint64>>> columns;
    for (size_t i = 0; i < m_cards.size(); ++i) {
        const NoteViewController *card = m_cards[i];
        const NotesBoardLayout::Column &column = m_columns[size_t(m_cardColumns[i])];
        const NotesBoard::Placement placement = m_model->placementAt(card->kind(), m_cardRecords[i]);
        if (column.kind != card->kind() || column.typeUUID != placement.typeUUID)
            return false;
        columns[m_cardColumns[i]].emplace_back(card->view()->y(), placement.order);
    }
    for (std::vector<std::pair<int, qint64>> &cards : columns) {
        std::sort(cards.begin(), cards.end());
        for (size_t i = 1; i < cards.size(); ++i) {
            if (cards[i].second < cards[i - 1].second)
                return false;
        }
    }
    return true;
}

void GeneralNotesBoard::refreshView()
{
    m_model->reload();
    showRows();
}

void GeneralNotesBoard::showRows()
{
    const bool keep = canKeepCards();
    if (keep)
        keepCards();
    else
        removeControls();
    if (NotesBoardLayout::isColumnLayout(m_model->layoutCode()))
        layOutColumns();
    else if (m_model->layoutCode() == NotesBoardLayout::Free)
        layOutFree();
    if (keep) {
        retireKeptCards();
        for (NoteViewController *card : m_cards) {
            if (card->view()->isHidden())
                card->view()->show();       // made in this rebuild, on a layer on show
        }
        restack();
    }
    showLayer();
    if (rebuilt)
        rebuilt(m_model->layoutCode());
}

const GeneralNotesBoard::TypeLook &GeneralNotesBoard::noteLook(const QString &typeUUID)
{
    auto found = m_noteLooks.constFind(typeUUID);
    if (found == m_noteLooks.constEnd())
        found = m_noteLooks.insert(typeUUID, lookOf(m_model->noteType(typeUUID)));
    return *found;
}

const GeneralNotesBoard::TypeLook &GeneralNotesBoard::attachmentLook(const QString &typeUUID)
{
    auto found = m_attachmentLooks.constFind(typeUUID);
    if (found == m_attachmentLooks.constEnd())
        found = m_attachmentLooks.insert(typeUUID, lookOf(m_model->attachmentType(typeUUID)));
    return *found;
}

NoteViewController *GeneralNotesBoard::makeCard(Kind kind, int index, const QRectF *frame)
{
    const QString uuid = kind == Kind::Note ? m_model->notes()[index]->noteUUID()
                                            : m_model->attachments()[index]->attachmentUUID();
    NoteViewController *card = keptCard(kind, uuid);
    if (kind == Kind::Attachment)
        card = makeTile(*m_model->attachments()[index], card);
    else if (!card)
        card = new NoteViewController(m_layer, m_model->layoutCode(), m_model->zoom(), this);
    if (frame)
        BaseView::setFrame(card->view(), *frame);
    NoteViewController::Content content;
    content.kind = kind;
    const TypeLook *look = nullptr;
    if (kind == Kind::Note) {
        const std::shared_ptr<Note> &note = m_model->notes()[index];
        content.uuid = uuid;
        content.title = note->title();
        content.text = note->note();
        look = &noteLook(note->noteTypeUUID());
    } else {
        const std::shared_ptr<Attachment> &attachment = m_model->attachments()[index];
        content.uuid = uuid;
        content.title = attachment->title();
        content.text = attachment->description();
        look = &attachmentLook(attachment->attachmentTypeUUID());
    }
    content.fillColor = look->fill;
    content.textColor = look->text;
    card->setContent(content);
    m_cards.push_back(card);
    m_cardRecords.push_back(index);
    return card;
}

// A picture attachment shows its stored picture, a file its icon; a kept
// tile (kept: of this kind) shows it again.
AttachmentViewController *GeneralNotesBoard::makeTile(const Attachment &attachment,
                                                      NoteViewController *kept)
{
    auto *tile = kept ? static_cast<AttachmentViewController *>(kept)
                      : new AttachmentViewController(m_layer, m_model->layoutCode(),
                                                     m_model->zoom(), this);
    const bool isFile = attachment.objectType() != Attachment::ImageObject;
    const std::optional<QByteArray> bytes =
        isFile ? attachment.getThumbnail() : attachment.getFullImage();
    tile->setPicture(AttachmentFiles::decodedPicture(bytes.value_or(QByteArray())), isFile);
    tile->wantsToOpen = [this](AttachmentViewController &shown) {
        if (wantsToOpenAttachment)
            wantsToOpenAttachment(shown.uuid());
    };
    return tile;
}

void GeneralNotesBoard::addHeading(const Column &column)
{
    const bool note = column.kind == Kind::Note;
    const TypeLook look = note ? noteLook(column.typeUUID) : attachmentLook(column.typeUUID);
    const QString &title = look.title;
    const QColor &fillColour = look.fill;
    const QColor background = column.emphasized ? fillColour.darker(110) : fillColour;
    // The type's text colour, darkened where it would look pale on the heading's fill.
    constexpr double kHeadingContrast = 4.5;
    const QColor textColour = TextDrawing::legibleOn(look.text, background, kHeadingContrast);
    QFont font;
    font.setBold(true);
    font.setPointSizeF(kHeadingPoints * m_model->zoom());

    auto *label = new HeadingLabel(title, textColour, background, m_layer);
    label->setObjectName(note ? QStringLiteral("noteColumnLabel")
                              : QStringLiteral("attachmentColumnLabel"));
    label->setProperty("tag", column.tag);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);
    BaseView::setFrame(label, column.label);
    // A type's name longer than its column ends in an ellipsis; the whole name
    // shows as the heading's tool tip. The name is centred and the "+" stands
    // over the heading's right end: the name keeps clear of it on both sides.
    const int buttonSide = int(std::ceil(column.addButton.width()));
    const QString fitted = QFontMetrics(font).elidedText(
        title, Qt::ElideRight, std::max(0, label->contentsRect().width() - 2 - 2 * buttonSide));
    if (fitted != title) {
        label->setText(fitted);
        label->setToolTip(title);
    }
    const bool shown = m_layer->isVisible();   // else they show with the board
    if (shown)
        label->show();
    m_labels.push_back(label);

    auto *add = new QPushButton(QStringLiteral("+"), m_layer);
    add->setObjectName(QStringLiteral("layoutAddButton"));
    add->setProperty("tag", column.typeIndex + 1);
    add->setFlat(true);
    add->setFont(font);
    add->setFocusPolicy(Qt::NoFocus);
    QPalette addColours = add->palette();
    addColours.setColor(QPalette::ButtonText, textColour);
    // A disabled add button (a read-only project) shows dimmed.
    QColor dimmed = textColour;
    dimmed.setAlphaF(0.35f);
    addColours.setColor(QPalette::Disabled, QPalette::ButtonText, dimmed);
    add->setPalette(addColours);
    BaseView::setFrame(add, column.addButton);
    add->setEnabled(!readOnly());
    const QString typeUUID = column.typeUUID;
    connect(add, &QPushButton::clicked, this, [this, note, typeUUID] {
        if (note) {
            addNoteOfTypeAtLocation(typeUUID, QPointF());
            return;
        }
        if (chooseFile)
            chooseFile([this, typeUUID](const QString &path) {
                if (!path.isEmpty())
                    addAttachmentOfTypeWithFileAtLocation(typeUUID, path, QPointF());
            });
    });
    if (shown)
        add->show();
    m_addButtons.push_back(add);
}

void GeneralNotesBoard::layOutColumns()
{
    NotesBoardLayout::ColumnInput input = m_model->columnInput();
    input.cardHeight = [this](Kind kind, int index, qreal width) {
        return makeCard(kind, index)->layoutForWidth(width);
    };
    const std::optional<NotesBoardLayout::ColumnResult> result =
        NotesBoardLayout::columnLayout(input);
    if (!result)
        return;
    m_columns = result->columns;
    for (const Column &column : m_columns)
        addHeading(column);
    // The cards were made in placing order, one per placed frame.
    for (size_t i = 0; i < result->cards.size() && i < m_cards.size(); ++i)
        BaseView::setFrame(m_cards[i]->view(), result->cards[i].frame);
    QHash<QString, int> noteColumns;
    QHash<QString, int> attachmentColumns;
    for (int c = 0; c < int(m_columns.size()); ++c)
        (m_columns[size_t(c)].kind == Kind::Note ? noteColumns : attachmentColumns)
            .insert(m_columns[size_t(c)].typeUUID, c);
    m_cardColumns.reserve(m_cards.size());
    for (size_t i = 0; i < m_cards.size(); ++i) {
        const Kind kind = m_cards[i]->kind();
        const QString type = m_model->placementAt(kind, m_cardRecords[i]).typeUUID;
        m_cardColumns.push_back(
            (kind == Kind::Note ? noteColumns : attachmentColumns).value(type, -1));
    }
    if (wantsToConfigureSize) {
        // The board holds its headings too, with no card under them yet.
        QSizeF size(result->size());
        for (const Column &column : m_columns) {
            const QRectF heading = column.label.united(column.addButton);
            size = size.expandedTo(QSizeF(std::ceil(heading.right()), std::ceil(heading.bottom()) + 4));
        }
        wantsToConfigureSize(size, false);
    }
}

void GeneralNotesBoard::layOutFree()
{
    if (wantsToConfigureSize)
        wantsToConfigureSize(QSizeF(), true);
    const QSizeF board = m_view->size();
    const float zoom = m_model->zoom();
    // Attachments lie under the notes, each card above those made before it.
    for (int i = 0; i < int(m_model->attachments().size()); ++i) {
        const std::shared_ptr<Attachment> &attachment = m_model->attachments()[i];
        const QRectF frame = NotesBoardLayout::freeCardFrame(
            board, float(attachment->percentageLeft()), float(attachment->percentageTop()),
            attachment->width(), attachment->height(), zoom);
        makeCard(Kind::Attachment, i, &frame);
    }
    for (int i = 0; i < int(m_model->notes().size()); ++i) {
        const std::shared_ptr<Note> &note = m_model->notes()[i];
        const QRectF frame = NotesBoardLayout::freeCardFrame(
            board, float(note->percentageLeft()), float(note->percentageTop()), note->width(),
            note->height(), zoom);
        makeCard(Kind::Note, i, &frame);
    }
}

NoteViewController *GeneralNotesBoard::cardFor(const QString &uuid) const
{
    for (NoteViewController *card : m_cards) {
        if (card->uuid() == uuid)
            return card;
    }
    return nullptr;
}

bool GeneralNotesBoard::addNoteOfTypeAtLocation(const QString &typeUUID, const QPointF &point)
{
    const std::optional<NotePlacement::NewNote> placement = NotePlacement::newNote(
        m_model->layoutCode(), typeUUID, point, m_model->zoom(), m_model->noteColumnWidth(),
        m_view->size(), m_columns, m_model->lastNoteType());
    // An open editor that stays (it asks something first) keeps the window:
    // no note is stored that no editor would show.
    if (!placement || !EditPopovers::makeRoom(m_view))
        return false;
    const QString uuid =
        m_model->addNote(*placement, m_view->size(), QStringLiteral("NEWNOTE"), QString());
    if (uuid.isEmpty())
        return false;
    if (wantsToEdit)
        wantsToEdit(Kind::Note, uuid, true);
    return true;
}

bool GeneralNotesBoard::addAttachmentOfTypeWithFileAtLocation(const QString &typeUUID,
                                                              const QString &path,
                                                              const QPointF &point)
{
    const QSizeF board = m_view->size();
    if (board.isEmpty() || !EditPopovers::makeRoom(m_view))
        return false;
    const QPointF location(point.x() / board.width(), point.y() / board.height());
    const QString uuid = m_model->addAttachmentFromFile(path, location, typeUUID, true);
    if (uuid.isEmpty())
        return false;
    if (wantsToEdit)
        wantsToEdit(Kind::Attachment, uuid, true);
    return true;
}

// ---- The board view: double click and drops

void GeneralNotesBoard::mouseDownFrom(QMouseEvent *event, CustomView *view)
{
    if (view != m_view || event->type() != QEvent::MouseButtonDblClick || readOnly())
        return;
    addNoteOfTypeAtLocation(QString(), event->position());
}

// The board's own cards (three parts) are refused; other objects of ours
// are taken as text.
std::optional<int> GeneralNotesBoard::customViewRequestsIfDroppedStringIsValid(CustomView *,
                                                                               const QString &text,
                                                                               bool)
{
    return readOnly() || text.split(u':').size() == 3 ? DropDecision::None : DropDecision::Copy;
}

void GeneralNotesBoard::customViewReceivedDroppedString(CustomView *view, const QString &text,
                                                        QPointF point)
{
    customViewReceivedDroppedTextString(view, text, point);
}

void GeneralNotesBoard::customViewReceivedDroppedTextString(CustomView *, const QString &text,
                                                            QPointF point)
{
    const int code = m_model->layoutCode();
    if (code != NotesBoardLayout::Free && !NotesBoardLayout::isColumnLayout(code))
        return;
    NotePlacement::NewNote note;
    note.typeUUID =
        NotePlacement::droppedNoteType(code, point.x(), m_columns, m_model->lastNoteType());
    note.topLeft = point;
    note.width = m_model->noteColumnWidth();
    note.height = note.width / 2;
    note.fixedLayoutSortOrder = 0;              // ahead of the column's notes
    m_model->addNote(note, m_view->size(), QStringLiteral("DROPPEDNOTE"), text);
}

void GeneralNotesBoard::addDroppedAttachment(const std::function<QString(const QString &)> &add,
                                             qreal x)
{
    QString type;
    if (NotesBoardLayout::isColumnLayout(m_model->layoutCode())) {
        if (const Column *column = NotesBoardLayout::columnAt(m_columns, x, Kind::Attachment))
            type = column->typeUUID;
    }
    add(type);
}

void GeneralNotesBoard::customViewReceivedDroppedFile(CustomView *, const QString &path,
                                                      QPointF point)
{
    addDroppedAttachment(
        [&](const QString &type) {
            return m_model->addAttachmentFromFile(path, kDroppedAttachmentLocation, type, false);
        },
        point.x());
}

void GeneralNotesBoard::customViewReceivedDroppedTIFF(CustomView *, const QImage &image,
                                                      QPointF point)
{
    QByteArray data;
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return;
    addDroppedAttachment(
        [&](const QString &type) {
            return m_model->addAttachmentFromImage(data, kDroppedAttachmentLocation, type, false);
        },
        point.x());
}

// ---- The cards

bool GeneralNotesBoard::readOnly() const
{
    return m_session.project().fileIsReadOnly();
}

void GeneralNotesBoard::popToTheTop(NoteViewController &card)
{
    card.view()->raise();
}

void GeneralNotesBoard::noteViewWantsToEdit(NoteViewController &card, bool isNew)
{
    if (wantsToEdit)
        wantsToEdit(card.kind(), card.uuid(), isNew);
}

// A move changes only the cards of the moved card's kind in its own column and
// in the column under it: those are handed to the move, with the types and
// orders of their records; the others count only toward the board's height.
bool GeneralNotesBoard::noteViewWasMoved(NoteViewController &card)
{
    if (readOnly())
        return false;                   // the card goes back where it was
    const Kind kind = card.kind();
    const Column *over = NotesColumnMove::columnUnder(card.view()->geometry(), m_columns);
    const auto held = std::find(m_cards.begin(), m_cards.end(), &card);
    if (!over || over->kind != kind || held == m_cards.end()
        || m_cardColumns.size() != m_cards.size())
        return false;
    const int from = m_cardColumns[size_t(held - m_cards.begin())];
    const int to = int(over - m_columns.data());
    std::vector<NotesColumnMove::Card> cards;
    std::vector<size_t> shown;              // each card's index in m_cards
    cards.reserve(m_cards.size());
    shown.reserve(m_cards.size());
    qreal restHeight = 0;
    int moved = -1;
    for (size_t i = 0; i < m_cards.size(); ++i) {
        const QRectF frame(m_cards[i]->view()->geometry());
        if (m_cardColumns[i] != from && m_cardColumns[i] != to) {
            restHeight = std::max(restHeight, NotesColumnMove::heightBelow(frame));
            continue;
        }
        if (m_cards[i] == &card)
            moved = int(cards.size());
        NotesBoard::Placement placement = m_model->placementAt(kind, m_cardRecords[i]);
        cards.push_back({kind, std::move(placement.typeUUID), frame, placement.order});
        shown.push_back(i);
    }
    const NotesColumnMove::Result result = NotesColumnMove::move(
        cards, moved, card.originalLocation(), m_columns, m_view->height(), restHeight);
    if (!result.accepted)
        return false;
    // Only the cards whose order or type the move changed are stored.
    NotesColumnMove::Result changed;
    changed.accepted = true;
    std::vector<qsizetype> records;
    changed.cards.reserve(cards.size());
    records.reserve(cards.size());
    for (size_t k = 0; k < cards.size(); ++k) {
        const NotesColumnMove::Card &after = result.cards[k];
        if (after.order != cards[k].order || after.typeUUID != cards[k].typeUUID) {
            changed.cards.push_back(after);
            records.push_back(m_cardRecords[shown[k]]);
        }
    }
    if (!m_model->storeColumnMove(kind, records, changed))
        return false;
    // Until the board is built again from the rows, the cards the move placed
    // anew stand where it put them, and the moved card takes the colours of
    // its new type.
    for (size_t k = 0; k < cards.size(); ++k) {
        if (result.cards[k].frame != cards[k].frame)
            BaseView::setFrame(m_cards[shown[k]]->view(), result.cards[k].frame);
    }
    if (result.newType) {
        m_cardColumns[shown[size_t(moved)]] = to;
        const TypeLook &look =
            kind == Kind::Note ? noteLook(*result.newType) : attachmentLook(*result.newType);
        NoteViewController::Content content = card.content();
        content.fillColor = look.fill;
        content.textColor = look.text;
        card.setContent(content);
    }
    if (result.boardHeight && wantsToConfigureSize)
        wantsToConfigureSize(QSizeF(m_view->width(), *result.boardHeight), false);
    return true;
}

void GeneralNotesBoard::noteViewWasPlaced(NoteViewController &card)
{
    // A click without a move stores nothing: the card's whole-point place
    // would not give back the stored fractions exactly.
    if (card.view()->geometry() == card.originalLocation())
        return;
    if (readOnly()) {
        BaseView::setFrame(card.view(), card.originalLocation());
        return;
    }
    m_model->storeFractions(card.kind(), card.uuid(),
                            NotePlacement::storedFractions(card.view()->pos(), m_view->size()));
}

void GeneralNotesBoard::noteViewWasResized(NoteViewController &card)
{
    if (readOnly()) {
        BaseView::setFrame(card.view(), card.originalLocation());
        return;
    }
    m_model->storeSize(card.kind(), card.uuid(),
                       NotePlacement::storedSize(card.view()->size(), m_model->zoom()));
}

void GeneralNotesBoard::noteViewLiftedOff(NoteViewController &card, QMimeData *payload)
{
    if (readOnly()) {
        payload->deleteLater();         // a read-only board's cards go nowhere
        return;
    }
    if (startDrag) {
        startDrag(card, payload);
        return;
    }
    // The drag runs once the card's mouse handling has returned.
    const QPixmap image = card.view()->grab();
    QPointer<NotesBoardView> view = m_view;
    QTimer::singleShot(0, this, [view, payload, image] {
        if (!view) {
            payload->deleteLater();
            return;
        }
        auto *drag = new QDrag(view);
        drag->setMimeData(payload);
        drag->setPixmap(image);
        drag->exec(Qt::MoveAction);
    });
}
