#pragma once

#include "viewmodels/editors/EditorTypeList.h"
#include "viewmodels/editors/PopupEditing.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class ProjectSession;
class Story;

// A relationship member edited without widgets: the objects of its kind it
// may name (those of the relationship's other members left out, its own kept
// and selected), its member types with the add-new question, the close (one
// undo step "CHANGEDRELATIONSHIPMEMBER"; a new member's save is part of the
// step that added it) and the dismissal of a new member ("DELETERELATIONSHIPMEMBER").
class RelationshipMemberEditing final : public PopupEditing
{
public:
    struct Outcome {
        bool changed = false;
        bool memberChanged = false;      // the user chose an object
        bool memberTypeChanged = false;  // the user chose a member type
        QString deletedUUID;
    };
    enum class CloseAnswer { Closed, MustSelectMember, MustSelectType, Failed };

    RelationshipMemberEditing(ProjectSession &session, Story &shown, const QString &uuid,
                              bool isNew);
    ~RelationshipMemberEditing();

    // Reads the member, the relationship's members, the objects of its kind and
    // its member types; false when one of them cannot be read.
    bool load();

    qint64 entityType() const;
    QString headingKey() const;
    QString description() const;
    // The theme colour code of the member's kind (3 to 5; 6 for another).
    int themeCode() const;
    // The message of the must-select alerts.
    QString mustSelectMemberKey() const;

    QStringList memberTitles() const;
    int selectedMember() const { return m_selectedMember; }
    // A choice of the user (even of the entry selected): the close reports it.
    void chooseMember(int index);
    QStringList typeTitles() const;
    int selectedType() const { return m_selectedType; }
    void chooseType(int index);

    // The add-new member type question; nothing while no type list is read.
    std::optional<NewTypeQuestion> newTypeQuestion() const;
    bool typeExists(const QString &title) const;
    // Stores a new member type last (its own step) and selects it; the
    // selection is not a choice of the user.
    std::optional<int> addType(const QString &title);
    // No to the question: the first type is selected.
    void declineType();

    CloseAnswer close(const QString &description, Outcome &outcome);
    Outcome escape();

    class Lists;

private:
    std::unique_ptr<Lists> m_lists;
    std::unique_ptr<EditorTypeList> m_types;
    int m_selectedMember = -1;
    int m_selectedType = -1;
    bool m_memberChosen = false;
    bool m_typeChosen = false;
};
