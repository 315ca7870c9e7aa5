#pragma once

#include "core/RecordAccessor.h"
#include "records/world/RelationshipMember.h"
#include "records/world/RelationshipMemberConflict.h"
#include "session/ComparableFollower.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class PictureFollower;
class ProjectSession;

// The members of one relationship, each followed directly by its conflicts,
// as the relationship's full view lists them: members in member sort order,
// a member's conflicts in conflict sort order. A member and a conflict are
// added each as one undo step, after the last member (below its conflicts)
// or right below the member's last conflict. Widget-free; the rows hold the
// records for the list's lifetime.
//
// It is the members pane's follower: the rows hold what each card shows (a
// member's name, type, description and picture, a conflict's texts), and it
// follows the members, their conflicts and types, the objects they name and
// those objects' pictures the same way for every change (an edit in any
// window, an undo or redo, a partner's batch): it reads them again and tells
// the pane.
class RelationshipMemberList final : public QObject, public ComparableFollower
{
    Q_OBJECT

public:
    struct Row {
        bool isConflict = false;
        QString uuid;               // the member's or the conflict's
        QString memberUUID;         // the member's (a conflict's own member)
        qint64 sortOrder = 0;
        int entityType = 0;         // a member's: 1 character, 2 location, 3 thing
        QString title;              // the member's object's name, a conflict's text
        QString typeTitle;          // a member's type; "" for none or a deleted one
        QString description;        // a member's description, a conflict's resolution
        // A member's object with a name, whose picture the card shows; "" for
        // none (nor a picture).
        QString entityUUID;
        // The bytes of that object's primary picture; none: its kind's stock picture.
        std::optional<QByteArray> picture;
    };

    explicit RelationshipMemberList(ProjectSession &session, QObject *parent = nullptr);
    ~RelationshipMemberList() override;

    // The tables whose rows a member's or a conflict's card shows: the
    // members, their conflicts and types, and the characters, locations and
    // things they name.
    static const std::vector<int> &shownTables();

    // Reads the relationship's live members and their live conflicts; ""
    // lists nothing. False when a read failed (the list is then empty).
    bool load(const QString &relationshipUUID);
    // Reads the same relationship again.
    bool reload() { return load(m_relationshipUUID); }
    QString relationshipUUID() const { return m_relationshipUUID; }
    const std::vector<Row> &rows() const { return m_rows; }
    int indexOf(const QString &uuid) const;

    // Where a new member goes: one above the last member's sort order in list
    // order, 1 without members; it is listed last.
    static qint64 newMemberSortOrder(const std::vector<Row> &rows);
    // Where a new conflict of a member goes: the row it is listed at (below
    // the member's last conflict, or below the member) and its sort order
    // (one above the last conflict's, 1 for the first). Row -1 for a member
    // not listed.
    struct Place {
        int row = -1;
        qint64 sortOrder = 1;
        bool operator==(const Place &) const = default;
    };
    static Place newConflictPlace(const std::vector<Row> &rows, const QString &memberUUID);

    // Adds a member of the entity type without an object yet, as one step
    // ("ADDRELATIONSHIPMEMBER"); its UUID, "" when nothing is listed or the
    // write failed.
    QString addMember(int entityType);
    // Adds an empty conflict to a listed member as one step ("ADDEDCONFLICT");
    // its UUID, "" for a member not listed or when the write failed.
    QString addConflict(const QString &memberUUID);

    // Whether a drag of the list's own row (its drag strings) may drop above
    // dropRow (the row count: at the end): a member anywhere but on or right
    // below itself, a conflict only among its own member's rows.
    bool canDrop(const QStringList &strings, int draggedRow, int dropRow) const;
    // Moves the dragged row above dropRow and numbers every row, members and
    // conflicts alike, 1, 2, 3 ... in the new order, as one step ("Reorder";
    // none when nothing changed). False when the drop is refused or a write
    // failed (nothing is then kept).
    bool drop(const QStringList &strings, int draggedRow, int dropRow);

    // The rows were read again (a member or conflict came, went, moved or
    // shows otherwise).
    Q_SIGNAL void rowsChanged();
    // Only the pictures of members' objects show otherwise.
    Q_SIGNAL void picturesChanged();

    // Each row in list order: its key and what its card shows, a picture by
    // its size and a hash of its bytes.
    QStringList snapshot() const override;
    std::unique_ptr<QObject> buildOn(ProjectSession &session) const override;

private:
    // Reads the primary pictures of the members' objects again; true when
    // one of them is another.
    bool readPictures();

    ProjectSession &m_session;
    // The pictures of the members' objects.
    PictureFollower *m_pictures;
    QString m_relationshipUUID;
    RecordList<RelationshipMember> m_members;
    std::vector<RecordList<RelationshipMemberConflict>> m_conflicts;   // per member
    std::vector<Row> m_rows;
};
