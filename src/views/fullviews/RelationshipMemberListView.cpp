#include "views/fullviews/RelationshipMemberListView.h"

#include "core/EntityType.h"
#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "controls/DragPayload.h"
#include "platform/StringTable.h"
#include "records/world/RelationshipMember.h"
#include "records/world/RelationshipMemberConflict.h"
#include "session/ProjectSession.h"
#include "views/cards/RelationshipMemberConflictViewController.h"
#include "views/cards/RelationshipMemberViewController.h"
#include "views/editors/AddEntityNoteViewController.h"
#include "views/notes/EditPopovers.h"
#include "viewmodels/cardlists/DisplayTypes.h"
#include "viewmodels/cardlists/ListScrollSetting.h"
#include "core/Story.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <utility>

namespace {

constexpr int kRelationshipEntityType = int(entityCode(EntityType::Relationship));

// A conflict's card lies this far right of its member's.
constexpr int kConflictIndent = 84;

// The card list kind of the members and their conflicts.
constexpr int kMembersDisplayType = 11;

// One row: the card of a member or a conflict, opened by a double click and
// dragged as its record (onto the trash, which deletes it once confirmed, or
// within the list). The cards leave the clicks on them to the row.
class MemberRow final : public QWidget
{
public:
    using QWidget::QWidget;
    std::function<void()> doubleClicked;
    std::function<void()> dragged;
    // Lays the card out at a width; its height.
    std::function<int(int)> layOut;
    std::function<void()> heightChanged;

protected:
    // The card follows every width the list gives its row, the first one
    // the shown window gives it included.
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        if (!layOut || event->size().width() == event->oldSize().width())
            return;
        const int before = height();
        setFixedHeight(layOut(std::max(width(), 1)));
        if (height() != before && heightChanged)
            heightChanged();
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        QWidget::mousePressEvent(event);
        if (event->button() == Qt::LeftButton) {
            m_pressedAt = event->position().toPoint();
            event->accept();
        }
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        QWidget::mouseMoveEvent(event);
        if (!dragged || !(event->buttons() & Qt::LeftButton)
            || (event->position().toPoint() - m_pressedAt).manhattanLength()
                   < QApplication::startDragDistance())
            return;
        dragged();
    }

    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        QWidget::mouseDoubleClickEvent(event);
        if (doubleClicked && event->button() == Qt::LeftButton)
            doubleClicked();
    }

public:
    QPoint pressedAt() const { return m_pressedAt; }

private:
    QPoint m_pressedAt;
};

} // namespace

RelationshipMemberListView::RelationshipMemberListView(ProjectSession &session,
                                                       Story &shownStory, QWidget *parent)
    : QWidget(parent), m_session(session), m_shownStory(shownStory), m_list(session)
{
    setObjectName(QStringLiteral("vMembers"));
    m_handlers.addOfKind = [this](int entityType) { emit memberKindChosen(entityType); };
    m_chooser = new AddEntityNoteViewController(session, shownStory, this, &m_handlers);
    m_chooser->view()->setObjectName(QStringLiteral("addRelationshipMember"));
    connect(m_chooser, &AddEntityNoteViewController::infoRequested, this,
            &RelationshipMemberListView::adviceWanted);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("relationshipMembersList"));
    m_scroll->setWidgetResizable(true);
    m_content = new QWidget(m_scroll);
    m_content->setAcceptDrops(true);
    m_content->installEventFilter(this);
    m_layout = new QVBoxLayout(m_content);
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->addStretch();
    m_scroll->setWidget(m_content);
    // A place still to be shown shows again as the rows' heights settle; the
    // writer's own scrolling takes over from it.
    QScrollBar *bar = m_scroll->verticalScrollBar();
    connect(bar, &QAbstractSlider::rangeChanged, this, &RelationshipMemberListView::showScrollPlace);
    connect(bar, &QAbstractSlider::actionTriggered, this, [this] {
        m_restoreFraction.reset();
        m_keptInView.clear();
    });
    // The rows and the members' pictures as the list's follower reads them
    // again after a change in any window, an undo or redo or a partner's batch.
    connect(&m_list, &RelationshipMemberList::rowsChanged, this,
            &RelationshipMemberListView::rebuildRows);
    connect(&m_list, &RelationshipMemberList::picturesChanged, this, [this] {
        for (std::size_t i = 0; i < m_memberCards.size() && i < m_list.rows().size(); ++i) {
            if (m_memberCards[i])
                m_memberCards[i]->showPicture(m_list.rows()[i]);
        }
    });
}

RelationshipMemberListView::~RelationshipMemberListView() = default;

void RelationshipMemberListView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The chooser keeps its zoomed height and takes the pane's width.
    const qreal barHeight = BaseView::frame(m_chooser->view()).height();
    BaseView::setFrame(m_chooser->view(), QRectF(1, 1, std::max(0, width() - 2), barHeight));
    const int listTop = int(std::ceil(barHeight)) + 1;
    m_scroll->setGeometry(0, listTop, width(), std::max(0, height() - listTop));
}

void RelationshipMemberListView::showRelationship(const QString &relationshipUUID)
{
    // The place in the list shown so far is kept; the new list opens at the
    // place kept last.
    storeScrollPlace();
    m_list.load(relationshipUUID);
    m_chooser->setSelectingObjectType(AddEntityChooser::MemberKinds);
    m_chooser->setEntityUUID(relationshipUUID);
    m_chooser->setEntityType(kRelationshipEntityType);
    rebuildRows();
    m_keptInView.clear();
    m_restoreFraction = ListScrollSetting::storedForStory(m_session, m_shownStory.uuid(),
                                                          scrollKey());
    showScrollPlace();
}

QString RelationshipMemberListView::scrollKey()
{
    return DisplayTypes::scrollKey(kMembersDisplayType, DisplayTypes::Variant::EntityBound);
}

void RelationshipMemberListView::storeScrollPlace()
{
    // A place still to be shown is the one kept.
    const int height = m_content->height();
    if (m_rows.empty() || height <= 0 || m_restoreFraction)
        return;
    // The pixel row at the top of the view, as a fraction of the list's
    // height: rows of unequal heights reopen at the same place.
    const int top = m_scroll->verticalScrollBar()->value();
    // A view setting: a write the file refuses costs only the next opening's place.
    ListScrollSetting::storeForStory(m_session, m_shownStory.uuid(), scrollKey(),
                                     double(top) / height);
}

void RelationshipMemberListView::keepInView(const QString &uuid)
{
    m_restoreFraction.reset();
    m_keptInView = uuid;
    showScrollPlace();
}

void RelationshipMemberListView::showScrollPlace()
{
    if (!m_restoreFraction && m_keptInView.isEmpty())
        return;
    // The rows' places as the layout gives them now; a later width or height
    // shows the place again, until the writer scrolls.
    m_layout->activate();
    if (m_restoreFraction)
        m_scroll->verticalScrollBar()->setValue(
            int(std::lround(m_content->height() * *m_restoreFraction)));
    const int index = m_keptInView.isEmpty() ? -1 : m_list.indexOf(m_keptInView);
    if (index >= 0 && std::size_t(index) < m_rows.size() && m_rows[std::size_t(index)])
        m_scroll->ensureWidgetVisible(m_rows[std::size_t(index)], 0, 0);
}

void RelationshipMemberListView::rebuildRows()
{
    for (const QPointer<QWidget> &row : m_rows) {
        if (!row)
            continue;
        row->hide();
        // A row's own click may have led here; while a row's drag runs (its
        // drop here or on the trash), the rows go once the drag is over.
        if (m_dragRunning)
            m_retired.push_back(row);
        else
            row->deleteLater();
    }
    m_rows.clear();
    m_memberCards.clear();
    int place = 0;
    for (const RelationshipMemberList::Row &row : m_list.rows()) {
        auto *widget = new MemberRow(m_content);
        widget->setObjectName(row.isConflict ? QStringLiteral("relationshipMemberConflict")
                                             : QStringLiteral("relationshipMember"));
        // Each row holds the card of its member or conflict; a conflict's
        // card is set in under its member's.
        std::function<int(int)> layOut;
        if (row.isConflict) {
            m_memberCards.emplace_back();
            auto *card = new RelationshipMemberConflictViewController(widget);
            card->show(row);
            connect(card, &RelationshipMemberConflictViewController::editWanted, this,
                    [this, row] { openEditor(row, false); });
            layOut = [card](int width) {
                card->view()->move(kConflictIndent, 0);
                return card->configureForWidth(std::max(width - kConflictIndent, 1));
            };
        } else {
            auto *card = new RelationshipMemberViewController(widget);
            card->show(row);
            m_memberCards.emplace_back(card);
            const QString member = row.uuid;
            connect(card, &RelationshipMemberViewController::addConflictWanted, this,
                    [this, member] { addConflict(member); });
            connect(card, &RelationshipMemberViewController::editWanted, this,
                    [this, row] { openEditor(row, false); });
            layOut = [card](int width) { return card->configureForWidth(std::max(width, 1)); };
        }
        widget->layOut = layOut;
        widget->heightChanged = [this] { fitContent(); };
        widget->setFixedHeight(layOut(cardWidth()));
        widget->doubleClicked = [this, row] { openEditor(row, false); };
        widget->dragged = [this, place] { dragRow(place); };
        m_layout->insertWidget(place++, widget);
        widget->show();
        m_rows.emplace_back(widget);
    }
    fitContent();
}

void RelationshipMemberListView::fitContent()
{
    // The list is as tall as its rows, so that its scroll range reaches the
    // last row at once.
    m_content->setFixedHeight(m_layout->totalMinimumSize().height());
}

int RelationshipMemberListView::cardWidth() const
{
    // The rows' width in the list as it stands; each row lays its card out
    // again at the width the list then gives it.
    return std::max(m_scroll->viewport()->width() - 4, 1);
}

void RelationshipMemberListView::addMember(int entityType)
{
    if (!EditPopovers::makeRoom(this))
        return;                             // an open editor waits for an answer
    const QString uuid = m_list.addMember(entityType);
    const int index = m_list.indexOf(uuid);
    if (index >= 0)
        openEditor(m_list.rows()[std::size_t(index)], true);
}

void RelationshipMemberListView::addConflict(const QString &memberUUID)
{
    if (!EditPopovers::makeRoom(this))
        return;
    const QString uuid = m_list.addConflict(memberUUID);
    const int index = m_list.indexOf(uuid);
    if (index >= 0)
        openEditor(m_list.rows()[std::size_t(index)], true);
}

void RelationshipMemberListView::openEditor(const RelationshipMemberList::Row &row, bool isNew)
{
    if (!m_popovers)
        return;
    storeScrollPlace();
    EditRequest request;
    request.kind = row.isConflict ? EditRequest::Kind::MemberConflict
                                  : EditRequest::Kind::RelationshipMember;
    request.uuid = row.uuid;
    request.isNew = isNew;
    m_popovers->open(request);
}

QString RelationshipMemberListView::dragText(int row) const
{
    const std::vector<RelationshipMemberList::Row> &rows = m_list.rows();
    if (row < 0 || std::size_t(row) >= rows.size())
        return QString();
    const RelationshipMemberList::Row &shown = rows[std::size_t(row)];
    return QStringLiteral("%1:%2:%3")
        .arg(shown.isConflict ? QStringLiteral("RelationshipMemberConflict")
                              : QStringLiteral("RelationshipMember"),
             shown.uuid)
        .arg(row);
}

QMimeData *RelationshipMemberListView::beginRowDrag(int row)
{
    const QString text = dragText(row);
    if (text.isEmpty() || std::size_t(row) >= m_rows.size() || !m_rows[std::size_t(row)])
        return nullptr;
    m_draggedRow = row;
    const auto *shown = static_cast<const MemberRow *>(m_rows[std::size_t(row)].data());
    return DragPayload::mimeDataForStrings({text}, shown->pressedAt());
}

void RelationshipMemberListView::dragRow(int row)
{
    QMimeData *data = beginRowDrag(row);
    if (!data)
        return;
    QWidget *shown = m_rows[std::size_t(row)];
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(shown->grab());
    drag->setHotSpot(static_cast<MemberRow *>(shown)->pressedAt());
    m_dragRunning = true;
    DragPayload::run(*drag, Qt::MoveAction);
    m_dragRunning = false;
    endRowDrag();
    for (const QPointer<QWidget> &retired : std::exchange(m_retired, {})) {
        if (retired)
            retired->deleteLater();
    }
}

int RelationshipMemberListView::dropRowAt(int y) const
{
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i] && y < m_rows[i]->geometry().center().y())
            return int(i);
    }
    return int(m_rows.size());
}

bool RelationshipMemberListView::answerDrag(QDropEvent *event, bool dropping)
{
    // One drag runs at a time: only this list's own row drag reorders it.
    if (m_draggedRow < 0 || !DragPayload::isOurs(event->mimeData()) || !isEnabled())
        return false;
    QStringList strings;
    for (const DragPayload::DraggedString &string : DragPayload::read(event->mimeData()).strings) {
        if (string.isObject)
            strings << string.text;
    }
    const int row = dropRowAt(event->position().toPoint().y());
    if (!m_list.canDrop(strings, m_draggedRow, row))
        return false;
    if (!dropping)
        return true;
    const int dragged = std::exchange(m_draggedRow, -1);
    return m_list.drop(strings, dragged, row);
}

bool RelationshipMemberListView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_content)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {

    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const bool taken = answerDrag(drop, event->type() == QEvent::Drop);
        if (taken)
            drop->setDropAction(Qt::MoveAction);
        // Entering is taken for a row drag that may land lower in the list.
        drop->setAccepted(taken
                          || (event->type() == QEvent::DragEnter && m_draggedRow >= 0
                              && DragPayload::isOurs(drop->mimeData())));
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}
