#pragma once

#include "viewmodels/cardlists/RelationshipMemberList.h"
#include "views/fullviews/ChooserHandlers.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class AddEntityNoteViewController;
class EditPopovers;
class ProjectSession;
class Story;
class QDropEvent;
class QMimeData;
class QScrollArea;
class QVBoxLayout;
class RelationshipMemberViewController;

// The members pane of the full relationship view: the chooser that adds a
// member of a kind (character, location, thing; it says so when none of the
// kind is left to add) and the list of the members, each
// followed by its conflicts, one card each. A member's row adds a
// conflict to it; a new member or conflict opens its editor through the
// window's edit popovers, and a double click on a row opens the row's. A row
// is dragged as its record onto the trash or within the list, which reorders
// it (a conflict among its own member's rows). It draws the rows its
// follower (RelationshipMemberList) holds.
class RelationshipMemberListView final : public QWidget
{
    Q_OBJECT

public:
    RelationshipMemberListView(ProjectSession &session, Story &shownStory, QWidget *parent);
    ~RelationshipMemberListView() override;

    // The popovers the editors open in; none: no editor opens.
    void setPopovers(EditPopovers *popovers) { m_popovers = popovers; }
    RelationshipMemberList &list() { return m_list; }

    // Lists the relationship's members ("" none).
    void showRelationship(const QString &relationshipUUID);
    // Adds a member of the entity type and opens its editor.
    void addMember(int entityType);
    void addConflict(const QString &memberUUID);
    // Keeps the row of the member or conflict in view (after its editor is
    // done), until the writer scrolls.
    void keepInView(const QString &uuid);
    // Keeps the first row shown as the story's place in the members list
    // (nothing while the list is empty); the list opens at it.
    void storeScrollPlace();

    // The rows on show, for the window's tests.
    const std::vector<QPointer<QWidget>> &rowWidgets() const { return m_rows; }
    AddEntityNoteViewController *memberChooser() const { return m_chooser; }
    // What the row carries when dragged: "RelationshipMember" or
    // "RelationshipMemberConflict", its UUID and its row; "" for no row.
    QString dragText(int row) const;
    // The drag a row's press and move start (nullptr: the row does not
    // drag), and its end; while it runs, drops on the list reorder that row.
    QMimeData *beginRowDrag(int row);
    void endRowDrag() { m_draggedRow = -1; }
    // The row a drop at y (in the rows' own coordinates) lands above.
    int dropRowAt(int y) const;
    // The widget the rows lie on, which takes the drops.
    QWidget *rowsWidget() const { return m_content; }

    // The chooser asks for a member of the kind, of which one is left.
    Q_SIGNAL void memberKindChosen(int entityType);
    // The member chooser's advice button.
    Q_SIGNAL void adviceWanted(const QString &identifier);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildRows();
    // The width a new row's card is first laid out at.
    int cardWidth() const;
    static QString scrollKey();
    // Gives the rows' widget the height of its rows.
    void fitContent();
    // Shows the place still to be shown: the kept fraction of the list's
    // height, then the row kept in view.
    void showScrollPlace();
    void openEditor(const RelationshipMemberList::Row &row, bool isNew);
    void dragRow(int row);
    // Whether a drag over the rows is taken (dropping: and carried out).
    bool answerDrag(QDropEvent *event, bool dropping);

    ProjectSession &m_session;
    Story &m_shownStory;
    RelationshipMemberList m_list;
    QPointer<EditPopovers> m_popovers;
    ChooserHandlers m_handlers;
    AddEntityNoteViewController *m_chooser = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_layout = nullptr;
    std::vector<QPointer<QWidget>> m_rows;
    // The member cards by row of the list; none for a conflict's row.
    std::vector<QPointer<RelationshipMemberViewController>> m_memberCards;
    std::optional<double> m_restoreFraction;            // the place to open at
    QString m_keptInView;                               // the row to keep in view
    int m_draggedRow = -1;
    bool m_dragRunning = false;
    std::vector<QPointer<QWidget>> m_retired;           // rows replaced during a drag
};
