#pragma once

#include "viewmodels/cardlists/RelationshipMemberList.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class EditPopovers;
class ProjectSession;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The members pane of the full relationship view: a bar that adds a member
// of a kind (character, location, thing) and the list of the members, each
// followed by its conflicts, one card each. A member's row adds a
// conflict to it; a new member or conflict opens its editor through the
// window's edit popovers, and a double click on a row opens the row's.
class RelationshipMemberListView final : public QWidget
{
    Q_OBJECT

public:
    RelationshipMemberListView(ProjectSession &session, QWidget *parent);
    ~RelationshipMemberListView() override;

    // The popovers the editors open in; none: no editor opens.
    void setPopovers(EditPopovers *popovers) { m_popovers = popovers; }
    RelationshipMemberList &list() { return m_list; }

    // Lists the relationship's members ("" none).
    void showRelationship(const QString &relationshipUUID);
    // Reads the same relationship again.
    void reload();
    // Adds a member of the entity type and opens its editor.
    void addMember(int entityType);
    void addConflict(const QString &memberUUID);

    // The rows on show, for the window's tests.
    const std::vector<QPointer<QWidget>> &rowWidgets() const { return m_rows; }
    QPushButton *addButton(int entityType) const;

    // The bar asks for a member of the kind; the view checks that one is left.
    Q_SIGNAL void memberKindChosen(int entityType);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuildRows();
    // The cards' width, and their layout at it (after a resize).
    int cardWidth() const;
    void layOutCards();
    void openEditor(const RelationshipMemberList::Row &row, bool isNew);

    ProjectSession &m_session;
    RelationshipMemberList m_list;
    QPointer<EditPopovers> m_popovers;
    QWidget *m_bar = nullptr;
    std::vector<QPushButton *> m_addButtons;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_layout = nullptr;
    std::vector<QPointer<QWidget>> m_rows;
    std::vector<std::function<int(int)>> m_layouts;     // per row: its card at a width
};
