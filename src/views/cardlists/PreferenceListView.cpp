/*
 * Keeps one row widget for each model row, in the same order, and passes the user's edits to the
 * model. Changes come back through the model's signals: a move shifts a single widget, and the
 * other connected signals refill the rows through rebuildRows. Adding and renaming go through one
 * title sheet at a time, deleting through an alert, and reordering through a drag that starts and
 * ends in this view. The scroll place is restored at the first show and stored on hiding or
 * destruction.
 */
#include "PreferenceListView.h"

#include "views/cardlists/PreferenceItemRow.h"
#include "views/cardlists/PreferenceTitleSheet.h"

#include "controls/DragPayload.h"
#include "controls/ThemeAppliers.h"
#include "viewmodels/cardlists/DisplayTypes.h"
#include "viewmodels/cardlists/ListScrollSetting.h"
#include "viewmodels/cardlists/ScrollFraction.h"
#include "platform/StringTable.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

const QString kDeleteQuestion = QStringLiteral("deletePreferenceItem");
const QString kMessageOnly = QStringLiteral("messageOnly");

} // namespace

PreferenceListView::PreferenceListView(PreferenceListModel *model, QWidget *parent)
    : QScrollArea(parent), m_model(model)
{
    // The view owns the model from here on. Children are deleted after the destructor's body has
    // run, so storePlace can still use the model there.
    m_model->setParent(this);
    setObjectName(QStringLiteral("PreferenceListView"));
    setWidgetResizable(true);
    auto *rows = new QWidget(this);
    rows->setObjectName(QStringLiteral("PreferenceRows"));
    // Drops land on this inner widget rather than on the scroll area, so the view handles them in
    // eventFilter.
    rows->setAcceptDrops(true);
    rows->installEventFilter(this);
    auto *layout = new QVBoxLayout(rows);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // The stretch stays last and keeps a short list at the top; rows are inserted before it.
    layout->addStretch();
    setWidget(rows);

    connect(m_model, &QAbstractItemModel::modelReset, this, &PreferenceListView::rebuildRows);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &PreferenceListView::rebuildRows);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &PreferenceListView::rebuildRows);
    connect(m_model, &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex &, int from, int, const QModelIndex &, int to) {
                moveRowWidget(from, to);
            });
    connect(m_model, &QAbstractItemModel::dataChanged, this, &PreferenceListView::rebuildRows);
    // The model may already hold items, for which no signal will come.
    rebuildRows();
}

PreferenceListView::~PreferenceListView()
{
    // An alert's answer may refer to this view, so the alert is let go first.
    m_alert.dismiss();
    // A list let go while shown (its window replaced it) keeps its place too.
    if (isVisible())
        storePlace();
}

void PreferenceListView::hideEvent(QHideEvent *event)
{
    storePlace();
    QScrollArea::hideEvent(event);
}

void PreferenceListView::storePlace()
{
    // A list that was never shown still stands at its top; storing that would overwrite the place
    // kept from an earlier time.
    if (m_placeRestored && m_model->listType())
        ListScrollSetting::store(m_model->scope(), scrollKey(), visibleFraction());
}

QString PreferenceListView::scrollKey() const
{
    // The colour codes to drag from keep their own place.
    return DisplayTypes::scrollKey(m_readOnly ? 17 : 39, DisplayTypes::Variant::Plain);
}

double PreferenceListView::visibleFraction() const
{
    // The topmost row counts as passed once the view's upper edge reaches its middle.
    return ScrollFraction::ofRows(dropRowAt(verticalScrollBar()->value()), rowCount());
}

void PreferenceListView::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    if (m_placeRestored || !m_model->listType())
        return;
    // Set at the first show only, so a list hidden and shown again keeps the scroll position it
    // has.
    m_placeRestored = true;
    // The rows have no valid positions until the layout has run, and their tops are read just
    // below.
    widget()->layout()->activate();
    // The fraction is cut down to a whole row: 0.25 of 10 rows gives 2.5, so row 2, whose top is
    // at 72 with rows 34 high and 2 apart. Row 0 needs no scrolling.
    const int row = int(ListScrollSetting::stored(m_model->scope(), scrollKey()) * rowCount());
    if (row > 0 && row < rowCount())
        verticalScrollBar()->setValue(m_rows[std::size_t(row)]->geometry().top());
}

PreferenceItemRow *PreferenceListView::rowWidget(int row) const
{
    return row >= 0 && row < rowCount() ? m_rows[std::size_t(row)] : nullptr;
}

// Reuses the widgets it has: surplus ones are dropped from the end, lacking ones are added, and
// then every row is filled again. A reused row keeps the wells it was built with.
void PreferenceListView::rebuildRows()
{
    auto *layout = static_cast<QVBoxLayout *>(widget()->layout());
    const PreferenceListTypes::ListType *type = m_model->listType();
    const auto wells = type ? type->wells : PreferenceListTypes::Wells::None;
    while (int(m_rows.size()) > m_model->rowCount()) {
        // Deletion is deferred because this can run inside a signal of the row itself, as when a
        // picked colour changes the model. Hiding it makes it vanish at once.
        m_rows.back()->deleteLater();
        m_rows.back()->hide();
        m_rows.pop_back();
    }
    while (int(m_rows.size()) < m_model->rowCount()) {
        auto *row = new PreferenceItemRow(wells, widget());
        // The handlers find the item by the uuid the row shows at that moment, not by a captured
        // index, because a row widget may later show another item.
        connect(row, &PreferenceItemRow::colorPicked, this,
                [this](const QString &uuid, PreferenceListModel::Well well, const QString &color) {
                    if (!m_readOnly)
                        m_model->setColor(uuid, well, color);
                });
        connect(row, &PreferenceItemRow::dragStarted, this, &PreferenceListView::startDrag);
        connect(row, &PreferenceItemRow::doubleClicked, this, [this](PreferenceItemRow *shown) {
            editItemAtRow(m_model->rowOf(shown->uuid()));
        });
        layout->insertWidget(int(m_rows.size()), row);
        row->show();                        // a layout shows a new child only later
        m_rows.push_back(row);
    }
    // A project's colour codes tell what their rows are for, while tool tips are on.
    const bool colourCodeTips = type && type->family == PreferenceListTypes::Family::ColorCode
                                && !m_model->isMasterList() && ThemeAppliers::showToolTips();
    const QString tip = colourCodeTips ? localizedString(QStringLiteral("TTCOLORCODE")) : QString();
    for (int i = 0; i < rowCount(); ++i) {
        PreferenceItemRow *row = m_rows[std::size_t(i)];
        row->display(m_model->uuidAt(i), m_model->titleAt(i),
                     m_model->colorAt(i, PreferenceListModel::Well::Main),
                     m_model->colorAt(i, PreferenceListModel::Well::Text));
        row->setToolTip(tip);
        if (QWidget *title = row->findChild<QWidget *>(QStringLiteral("txtTitle")))
            title->setToolTip(tip);
    }
}

// The model gives the target as counted before the move. Moving row 1 to 4 takes it out first, so
// it goes back in at 3; moving row 4 to 1 needs no correction. The list and the layout must change
// alike, since the index of one is used for the other.
void PreferenceListView::moveRowWidget(int from, int to)
{
    // The row's widget moves with its item; the others keep what they show.
    const int destination = to > from ? to - 1 : to;
    PreferenceItemRow *row = m_rows[std::size_t(from)];
    m_rows.erase(m_rows.begin() + from);
    m_rows.insert(m_rows.begin() + destination, row);
    auto *layout = static_cast<QVBoxLayout *>(widget()->layout());
    layout->removeWidget(row);
    layout->insertWidget(destination, row);
}

void PreferenceListView::addItem(bool copyToMaster)
{
    if (!m_model->listType() || m_readOnly)
        return;                             // a list type without a list adds nothing
    // Kept until the sheet is saved, when sheetSaved reads it. It is false in the master list,
    // where the item is added to the master anyway.
    m_addToMaster = copyToMaster && !m_model->isMasterList();
    closeSheet();
    m_sheet = new PreferenceTitleSheet(QString(), QString(), this);
    connect(m_sheet, &PreferenceTitleSheet::saveRequested, this, &PreferenceListView::sheetSaved);
    connect(m_sheet, &PreferenceTitleSheet::cancelRequested, this,
            &PreferenceListView::closeSheet);
    m_sheet->open();
}

void PreferenceListView::editItemAtRow(int row)
{
    const QString uuid = m_model->uuidAt(row);
    if (uuid.isEmpty() || m_readOnly)
        return;
    closeSheet();
    m_sheet = new PreferenceTitleSheet(uuid, m_model->titleAt(row), this);
    connect(m_sheet, &PreferenceTitleSheet::saveRequested, this, &PreferenceListView::sheetSaved);
    connect(m_sheet, &PreferenceTitleSheet::cancelRequested, this,
            &PreferenceListView::closeSheet);
    m_sheet->open();
}

// An empty uuid marks a sheet opened by addItem; any other is renamed.
void PreferenceListView::sheetSaved(PreferenceTitleSheet *sheet)
{
    const QString uuid = sheet->editingUUID();
    const QString oldTitle = uuid.isEmpty() ? QString() : m_model->titleAt(m_model->rowOf(uuid));
    const PreferenceListModel::EditResult result =
        uuid.isEmpty() ? m_model->addItem(sheet->text(), m_addToMaster)
                       : m_model->renameItem(uuid, sheet->text());
    if (result == PreferenceListModel::EditResult::TitleTaken) {
        showAlert(kMessageOnly, localizedString(QStringLiteral("ITEMEXISTS")),
                  localizedString(QStringLiteral("ALREADYINLIST")),
                  localizedString(QStringLiteral("OK")), QString());
        // The sheet stays open for another try, with the former title, or an empty one for a new
        // item. Every other result closes it.
        sheet->restoreTitle(oldTitle);
        return;
    }
    closeSheet();
}

void PreferenceListView::closeSheet()
{
    if (!m_sheet)
        return;
    m_sheet->hide();
    // Deferred, because the sheet's own signals lead here and it must outlive their handlers.
    // Clearing the pointer makes a second call do nothing.
    m_sheet->deleteLater();
    m_sheet = nullptr;
}

void PreferenceListView::requestDeleteAtRow(int row, bool deleteFromMaster)
{
    const QString uuid = m_model->uuidAt(row);
    if (uuid.isEmpty() || m_readOnly)
        return;
    m_deleteFromMaster = deleteFromMaster && !m_model->isMasterList();
    const QString title = m_model->titleAt(row);
    // Checked before asking, so that nobody confirms a deletion that is bound to be refused.
    if (m_model->deleteCheck(uuid) == PreferenceListModel::EditResult::InUse) {
        showInUse(title);
        return;
    }
    // Both parts go in with one arg call, so a title that itself contains %1 is shown as it is.
    // The answer holds the uuid and not the row, which may have changed by then.
    showAlert(kDeleteQuestion, localizedString(QStringLiteral("DELETEITEM")),
              QStringLiteral("%1 %2?").arg(
                  localizedString(QStringLiteral("AREYOUSUREYOUWANTTODELETE")), title),
              localizedString(QStringLiteral("YES")), localizedString(QStringLiteral("NO")),
              [this, uuid](int button) {
                  if (button != 1)
                      return;
                  // Read before deleting, while the item can still be found, for the message that
                  // may follow.
                  const QString title = m_model->titleAt(m_model->rowOf(uuid));
                  if (m_model->deleteItem(uuid, m_deleteFromMaster)
                      == PreferenceListModel::EditResult::InUse)
                      showInUse(title);     // taken into use since the question
              });
}

void PreferenceListView::showInUse(const QString &title)
{
    showAlert(kMessageOnly, localizedString(QStringLiteral("DELETEITEM")),
              QStringLiteral("%1 %2?").arg(localizedString(QStringLiteral("INUSECANTDELETE")),
                                           title),
              localizedString(QStringLiteral("OK")), QString());
}

void PreferenceListView::showAlert(const QString &name, const QString &title,
                                   const QString &message, const QString &button1,
                                   const QString &button2, std::function<void(int)> answered)
{
    auto *alert = m_alert.hold(
        new AlertViewController(name, title, message, button1, button2, QString(), 1, 0), this,
        std::move(answered));
    // Anchored to the list's right-hand edge.
    const QRect frame(mapToGlobal(QPoint(width() - 1, 0)), QSize(1, height()));
    alert->presentAsPopover(this, frame);
}

// Returns null, and leaves no drag marked as running, when the row has no text to drag. Otherwise
// the row is remembered for acceptsDrag, and endRowDrag must follow.
QMimeData *PreferenceListView::beginRowDrag(int row)
{
    const QString text = m_model->dragString(row);
    if (text.isEmpty())
        return nullptr;
    m_dragRow = row;
    return DragPayload::mimeDataForStrings({text});
}

void PreferenceListView::endRowDrag()
{
    m_dragRow = -1;
}

void PreferenceListView::startDrag(PreferenceItemRow *row)
{
    QMimeData *data = beginRowDrag(m_model->rowOf(row->uuid()));
    if (!data)
        return;
    auto *drag = new QDrag(row);
    drag->setMimeData(data);
    drag->setPixmap(row->grab());
    const Qt::DropActions actions = m_model->dragsLeaveApplication()
                                        ? Qt::CopyAction | Qt::MoveAction | Qt::LinkAction
                                        : Qt::MoveAction;
    // Blocks until the drag is over. A drop on this list is handled during the call, while the
    // dragged row is still known; only then is it forgotten.
    drag->exec(actions, Qt::MoveAction);
    endRowDrag();
}

// Gives the gap nearest to y as the index of the row below it, or the row count past the last
// middle. With three rows 34 high and 2 apart, y 20 gives 1 and y 95 gives 3.
int PreferenceListView::dropRowAt(int y) const
{
    for (int i = 0; i < rowCount(); ++i) {
        const QRect frame = m_rows[std::size_t(i)]->geometry();
        if (y < frame.center().y())
            return i;
    }
    return rowCount();
}

bool PreferenceListView::acceptsDrag(const QMimeData *data) const
{
    // Without a dragged row of its own the list refuses, so rows of another list cannot be dropped
    // here.
    if (m_readOnly || m_dragRow < 0 || !DragPayload::isOurs(data))
        return false;
    const DragPayload::Contents contents = DragPayload::read(data);
    // Comparing the text with the dragged row's present one also refuses the drop if the model
    // changed underneath and that index now gives another text.
    return contents.strings.size() == 1 &&
           contents.strings.front().text == m_model->dragString(m_dragRow);
}

bool PreferenceListView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != widget())
        return QScrollArea::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // An enter event is also a move event in Qt, so one cast serves both.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (acceptsDrag(drag->mimeData()))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (!acceptsDrag(drop->mimeData())) {
            drop->ignore();
            return true;
        }
        const int from = m_dragRow;
        // The target is counted with the dragged row still in its place, as moveRowWidget expects
        // of the move the model reports.
        m_model->moveRow(from, dropRowAt(drop->position().toPoint().y()));
        drop->acceptProposedAction();
        return true;
    }
    default:
        return QScrollArea::eventFilter(watched, event);
    }
}
