#pragma once

#include "viewmodels/fullviews/RelationshipPresenter.h"
#include "views/fullviews/FullViewFrame.h"

#include <memory>

class EditPopovers;
class QLabel;
class RelationshipMemberListView;
class RelationshipTypeComboBox;

// The full view of a relationship: the frame's picture, title and tabs (no
// relationships tab), the relationship's type and description, and below
// them the members pane, each member followed by its conflicts. Every ended
// edit is one undo step.
class RelationshipFullView final : public FullViewFrame
{
    Q_OBJECT

public:
    RelationshipFullView(SectionHost &host, ProjectSession &session, Story &shownStory,
                         FullViewRecords &records, QWidget *parent);
    ~RelationshipFullView() override;

    void bind(const QString &uuid) override;
    void endEditing() override;
    // The members list keeps its place, then the frame's clean-up.
    void cleanHouse() override;
    // The frame's checks, then a titled relationship needs a type.
    bool validate() override;

    RelationshipPresenter &relationship() { return m_relationship; }
    RelationshipTypeComboBox *typeBox() const { return m_type; }
    RelationshipMemberListView *members() const { return m_members; }
    // The popovers the member and conflict editors open in.
    EditPopovers &popovers() const { return *m_popovers; }

    // Adds a member of the kind the members chooser asks for.
    void addMember(int entityType);

protected:
    void layoutEditingArea(qreal listLeft, qreal listBottom) override;

private:
    void commitDescription();
    void makeMembers();

    SectionHost &m_host;
    ProjectSession &m_session;
    Story &m_shownStory;
    RelationshipPresenter m_relationship;
    std::unique_ptr<EditPopovers> m_popovers;
    QLabel *m_typeLabel = nullptr;
    RelationshipTypeComboBox *m_type = nullptr;
    QLabel *m_membersLabel = nullptr;
    RelationshipMemberListView *m_members = nullptr;
    bool m_typeRefused = false;
    qreal m_laidOutZoom = 0;        // the zoom of the last layout; 0 before the first
};
