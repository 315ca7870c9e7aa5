#pragma once

#include "session/ComparableFollower.h"
#include "session/RecordChanges.h"
#include "viewmodels/cardlists/CardListActivation.h"
#include "viewmodels/cardlists/CardListDrag.h"
#include "viewmodels/cardlists/CardListRow.h"
#include "viewmodels/cardlists/CardListSelection.h"
#include "viewmodels/cardlists/CardListSource.h"
#include "viewmodels/cardlists/DisplayTypes.h"
#include "viewmodels/cardlists/DividerForm.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QPointF>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct MatchedChanges;
class Board;
class CardListAdds;
class CardListDrops;
struct CardListHeld;
struct CardListRowChanges;
class ProjectSession;
class Story;
class UndoableEdit;

// The rows of one card list, widget-free: the Qt model over the rows that
// CardListBuild reads for the list's source, with what the rows carry when
// dragged and what a drop writes (CardListDrops), what a double click opens
// (CardListActivation), what its dividers add (CardListAdds) and the list's
// scroll setting.
//
// The model holds one retained count of every record it shows and gives all
// of them back when it is rebuilt, cleared or destroyed; a row removed
// because its object was deleted gives its record back as deleted. It
// follows the rows that every commit, undo, redo and partner's batch wrote,
// its own edits' too (with itself as context object): the list is read
// again and shown as CardListRowChanges plans it: rows that went or came
// leave or arrive in place, the same rows in another order move as one
// layout change, and the rows whose records or texts changed get a data
// change. A list of a board's rows reads them from the board once every
// subscriber has followed the change (on ProjectSession::recordsChanged),
// the board's own follower among them. Every edit it makes is one
// UndoableEdit.
class CardListModel final : public QAbstractListModel, public ComparableFollower
{
    Q_OBJECT

public:
    CardListModel(ProjectSession &session, Story &shownStory, QObject *parent = nullptr);
    ~CardListModel() override;

    // The inputs of the display types; set before setDisplayType.
    void setEntity(int entityType, const QString &entityUUID);
    void setBeatSheetUUID(const QString &uuid) { m_source.beatSheetUUID = uuid; }
    void setStoryGroupUUID(const QString &uuid) { m_source.storyGroupUUID = uuid; }
    // The board whose rows the board lists (7 holding area, 26 and 37 the
    // board, 35 a scene's board) show; it must stay loaded while listed.
    void setBoard(Board *board, bool storyGroupBoard)
    {
        m_source.board = board;
        m_source.storyGroupBoard = storyGroupBoard;
    }
    QString entityUUID() const { return m_source.entityUUID; }
    int entityType() const { return m_source.entityType; }

    // Rebuilds the list as code shows it (-1 clears it). The rows go in one
    // model reset, before which a view stores its place in the old list's
    // setting: owners clear a list before it goes, so that its place is
    // kept. False, with an empty list, when the records could not be read
    // (logged by the records).
    bool setDisplayType(int code);
    int displayType() const { return m_source.displayType; }
    DisplayTypes::Variant variant() const { return m_source.variant(); }
    // Reads the same display type again.
    bool reload() { return setDisplayType(m_source.displayType); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // DisplayRole: the row's title; CheckStateRole: its tick.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    const std::vector<CardListRow> &rows() const { return m_rows; }
    const CardListRow &row(int index) const { return m_rows[std::size_t(index)]; }
    // The title a row shows: the object's name or title, a heading's text.
    static QString titleOf(const CardListRow &row) { return row.title(); }

    ProjectSession &session() const { return m_session; }
    Story &project() const;
    Story &shownStory() const { return m_shown; }
    double zoom() const;

    // The scroll setting of the shown list ("" none) and its stored fraction
    // (0 when there is none). Storing writes no undo and no change-log row;
    // false when the list keeps no setting or the write failed.
    QString scrollKey() const;
    double storedScrollFraction() const;
    bool storeScrollFraction(double fraction);

    // Drag and drop.
    QString dragString(int row) const;
    bool canDrop(const CardListDrag::DropQuery &query) const;
    // Performs a taken drop (CardListDrops). False when the drop is refused
    // or a write failed (then nothing is kept).
    bool drop(const CardListDrag::DropQuery &query);

    // An object deleted elsewhere leaves its row (the first row of that
    // record class and key); the other rows stay as they are. False when
    // no such row is listed.
    bool removeObject(const QString &recordClass, const QString &uuid);
    // A member story was retitled: its row shows it again. Deleted: the
    // list is read again without it.
    void storyRetitled(const QString &storyUUID);
    void storyDeleted(const QString &storyUUID);

    // Rows are selectable only in the lists that choose a set-up or pay-off
    // and in the filter check boxes.
    bool isSelectable(int row) const;
    // Selects the row as a click does (CardListSelection): the set-up or
    // pay-off it chooses, or the ticks it changed, which the changed rows
    // show (one data change over them). Nothing stays selected.
    CardListSelection::Outcome select(int row);
    CardListActivation activation(int row) const;
    DividerAddRequest addRequest(int row) const;
    // The adds of the list's dividers (CardListAdds). The list is read again
    // as it follows the rows the step wrote.
    QString addAnnotation(const DividerAddRequest &request, const QString &noteText = QString());
    QString addAttachment(const QString &typeUUID, const QString &path, const QPointF &location,
                          bool makePrimaryImage);
    QString addAttachmentFromImageData(const QString &typeUUID, const QByteArray &data,
                                       const QPointF &location, bool makePrimaryImage);

    // The records a row shows, for the drop and test code: the row index of
    // record class and key, -1 none.
    int indexOf(const QString &recordClass, const QString &uuid) const;

    // A reorder of the characters ... pay-offs lists: the full-view type of
    // the kind, for the open detail windows.
    Q_SIGNAL void orderChanged(int fullViewType);

    // What the list is of, and each row in order: its kind, record, title and tick.
    QStringList snapshot() const override;
    // The same list; a board's list on that board loaded anew.
    std::unique_ptr<QObject> buildOn(ProjectSession &session) const override;

private:
    // How replaced rows are announced: inside a reset already open, as a
    // reset, or as a change of the data of the same rows.
    enum class Change { Silent, Reset, Data };

    bool build(CardListHeld &held, std::vector<CardListRow> &rows) const;
    void replaceRows(std::unique_ptr<CardListHeld> held, std::vector<CardListRow> rows,
                     Change change);
    // The rows read again, shown as the plan says.
    void moveRows(std::unique_ptr<CardListHeld> held, std::vector<CardListRow> rows,
                  const CardListRowChanges &plan);
    void changeRowsInPlace(std::unique_ptr<CardListHeld> held, std::vector<CardListRow> rows,
                           const CardListRowChanges &plan, const MatchedChanges &changes);
    void rowsChanged(const std::vector<int> &rows);
    CardListDrops drops() const;
    CardListAdds adds() const;
    void connectEvents();
    void follow(const MatchedChanges &changes);

    ProjectSession &m_session;
    Story &m_shown;
    CardListSource m_source;
    std::unique_ptr<CardListHeld> m_held;
    std::vector<CardListRow> m_rows;
    // The stored fraction of the last scroll key read.
    mutable std::optional<std::pair<QString, double>> m_storedFraction;
    // A board's list: the rows of the change told, until every subscriber
    // has been told.
    std::optional<std::vector<RecordChangeRow>> m_boardChanges;
};
