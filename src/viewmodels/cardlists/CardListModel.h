#pragma once

#include "session/ComparableFollower.h"
#include "viewmodels/cardlists/CardListActivation.h"
#include "viewmodels/cardlists/CardListDrag.h"
#include "viewmodels/cardlists/CardListRow.h"
#include "viewmodels/cardlists/CardListSelection.h"
#include "viewmodels/cardlists/DisplayTypes.h"
#include "viewmodels/cardlists/DividerForm.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QPointF>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct MatchedChanges;
class Attachment;
class Board;
struct ChangeContext;
class ProjectSession;
class Story;
class UndoableEdit;

// The rows of one card list, widget-free: which records a display type lists
// and in which order, the dividers between them, what the rows carry when
// dragged, which drops are taken and what a drop writes, what a double click
// opens, and the list's scroll setting.
//
// The model holds one retained count of every record it shows and gives all
// of them back when it is rebuilt, cleared or destroyed; a row removed
// because its object was deleted gives its record back as deleted. It
// follows the rows that every commit, undo, redo and partner's batch wrote,
// its own edits' too (with itself as context object): the list is read
// again, rows that went or came leave or arrive in place, the same rows in
// another order move as one layout change, and the rows whose records or
// texts changed get a data change. Every edit it makes is one UndoableEdit.
class CardListModel final : public QAbstractListModel, public ComparableFollower
{
    Q_OBJECT

public:
    CardListModel(ProjectSession &session, Story &shownStory, QObject *parent = nullptr);
    ~CardListModel() override;

    // The inputs of the display types; set before setDisplayType.
    void setEntity(int entityType, const QString &entityUUID);
    void setBeatSheetUUID(const QString &uuid) { m_beatSheetUUID = uuid; }
    void setStoryGroupUUID(const QString &uuid) { m_storyGroupUUID = uuid; }
    // The board whose rows the board lists (7 holding area, 26 and 37 the
    // board, 35 a scene's board) show; it must stay loaded while listed.
    void setBoard(Board *board, bool storyGroupBoard)
    {
        m_board = board;
        m_storyGroupBoard = storyGroupBoard;
    }
    QString entityUUID() const { return m_entityUUID; }
    int entityType() const { return m_entityType; }

    // Rebuilds the list as code shows it (-1 clears it). The rows go in one
    // model reset, before which a view stores its place in the old list's
    // setting: owners clear a list before it goes, so that its place is
    // kept. False, with an empty list, when the records could not be read
    // (logged by the records).
    bool setDisplayType(int code);
    int displayType() const { return m_displayType; }
    DisplayTypes::Variant variant() const { return DisplayTypes::variantFor(m_entityUUID); }
    // Reads the same display type again.
    bool reload() { return setDisplayType(m_displayType); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // DisplayRole: the row's title; CheckStateRole: its tick.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    const std::vector<CardListRow> &rows() const { return m_rows; }
    const CardListRow &row(int index) const { return m_rows[std::size_t(index)]; }
    // The title a row shows: the object's name or title, a heading's text.
    static QString titleOf(const CardListRow &row);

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
    // Performs a taken drop. This list's own rows move and their records
    // take their new sort orders (and types) in one undo step "Reorder";
    // board cards and sequences from another view move into the holding area
    // or onto the board list (BoardListDrops). Nothing is registered when
    // nothing changed. False when the drop is refused or a write failed
    // (then nothing is kept).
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
    // Adds a note (with noteText), fact or tracking entry of the request's
    // type to the list's object as one undo step ("ADDENTITYNOTE",
    // "ADDENTITYFACT", "ADDENTITYTRACKING"): it goes after the last of its
    // type (at the end when its type is not listed), every annotation of its
    // kind in the list is numbered 1 to n in list order, and a tracking entry
    // is mirrored on every card of the object (linked to it, of its sort
    // order). The list is read again. The new record's UUID; "" for another
    // request, an unbound list, or when the file took no write.
    QString addAnnotation(const DividerAddRequest &request, const QString &noteText = QString());
    // Stores the file in the project (its tile at location on the notes
    // board) and links it to the list's object under the attachment type,
    // after the object's other attachments (highest sort order + 1), as one
    // undo step "ADDATTACHMENT". The link's UUID; "" without a type, for an
    // unbound list, or when the file could not be stored.
    QString addAttachment(const QString &typeUUID, const QString &path, const QPointF &location,
                          bool makePrimaryImage);
    // The same for image data dropped on a view, kept as its file would be.
    // Made the primary image, the link takes the place of the object's old
    // primary image in the same step.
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
    struct Held;
    // How replaced rows are announced: inside a reset already open, as a
    // reset, or as a change of the data of the same rows.
    enum class Change { Silent, Reset, Data };

    bool build(Held &held, std::vector<CardListRow> &rows) const;
    // The lists bound to one object: its annotations, its set-ups and
    // pay-offs, the cards of a board that concern it.
    bool buildObjectList(Held &held, std::vector<CardListRow> &rows) const;
    // A scene card's set-ups and pay-offs, by the boards it lies on.
    bool buildSceneSetupsPayoffs(Held &held, std::vector<CardListRow> &rows) const;
    void replaceRows(std::unique_ptr<Held> held, std::vector<CardListRow> rows, Change change);
    // The rows read again hold the shown ones in another order.
    void reorderRows(std::unique_ptr<Held> held, std::vector<CardListRow> rows,
                     const QSet<QString> &updated, bool everyRow);
    // Whether a row read again shows other records or texts than the row shown.
    static bool rowChanged(const CardListRow &shown, const CardListRow &read,
                           const QSet<QString> &updated, bool everyRow);
    bool reorder(const CardListDrag::DropQuery &query);
    std::size_t insertionIndex(DividerKind divider, const QString &recordClass,
                               const QString &typeUUID) const;
    bool renumberStories(const std::vector<CardListRow> &inNewOrder);
    CardListDrag::ListInputs listInputs() const;
    CardListDrag::RowFacts rowFacts() const;
    void connectEvents();
    void follow(const MatchedChanges &changes);
    QString linkNewAttachment(
        const QString &typeUUID, bool makePrimaryImage,
        const std::function<std::shared_ptr<Attachment>(ChangeContext &)> &create);

    ProjectSession &m_session;
    Story &m_shown;
    int m_displayType = DisplayTypes::kCleared;
    int m_entityType = 0;
    QString m_entityUUID;
    QString m_beatSheetUUID;
    QString m_storyGroupUUID;
    std::unique_ptr<Held> m_held;
    std::vector<CardListRow> m_rows;
    QSet<QString> m_keys;       // the keys of every listed record and type
    Board *m_board = nullptr;
    bool m_storyGroupBoard = false;
    // The stored fraction of the last scroll key read.
    mutable std::optional<std::pair<QString, double>> m_storedFraction;
};
