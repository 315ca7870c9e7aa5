#pragma once

#include "viewmodels/editors/EditorTypeList.h"
#include "viewmodels/editors/PopupEditing.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class Attachment;
class EntityAttachment;
class ProjectSession;
class Story;

// An attachment edited without widgets: in project mode the attachment of the
// general notes board (title, description, attachment type); in entity mode
// the link of an attachment to one object (its type and description) with
// the linked attachment's fields in the same popup. Closing saves both as one
// undo step "CHANGEDATTACHMENT" (none when nothing changed); dismissing a new
// attachment, or a new link with the attachment it brought in, deletes them
// as one step.
class AttachmentEditing final : public PopupEditing
{
public:
    struct Outcome {
        bool changed = false;
        bool typeChanged = false;   // project: the attachment's type; entity: the link's
        QString deletedUUID;        // the attachment or link that dismissing deleted
    };
    enum class CloseAnswer {
        Closed,
        BlankAttachmentType,        // nothing saved, the editor stays open
        BlankLinkType,
        Failed,                     // the file took no write: nothing saved
    };
    // The entries of the two combo boxes.
    enum class List { Attachment, Link };

    // uuid names a link of an attachment to an object (entity mode) or an
    // attachment (project mode); load() tells which.
    AttachmentEditing(ProjectSession &session, Story &shown, const QString &uuid, bool isNew,
                      bool editingContent = false);
    ~AttachmentEditing();

    // Reads the link or the attachment, the linked attachment and the type
    // lists; false when a record cannot be read.
    bool load();

    bool isEntityMode() const;
    QString headingKey() const;
    // Entity mode: "FORTHIS" and the object's kind, localised; empty otherwise.
    QString entityCaption() const;
    QString title() const;
    QString description() const;
    QString linkDescription() const;
    QByteArray thumbnail() const;

    QStringList titles(List list) const;
    int selected(List list) const;
    void setSelected(List list, int index);
    // The entry of the record's stored type; -1 when not in the list.
    int storedIndex(List list) const;
    // The colours ("r|g|b|a") the popup shows: the link's type, else the
    // attachment's type, else none (empty).
    QString fill() const;
    QString textColour() const;
    QString typeFill(List list, int index) const;
    QString typeTextColour(List list, int index) const;

    // The add-new type question of a list (nothing for a list not shown);
    // whether a live type of the title exists as that list compares titles;
    // and the add, its own step, selecting the new type.
    std::optional<NewTypeQuestion> newTypeQuestion(List list) const;
    bool typeExists(List list, const QString &title) const;
    std::optional<int> addType(List list, const QString &title);

    CloseAnswer close(const QString &title, const QString &description,
                      const QString &linkDescription, Outcome &outcome);
    Outcome escape();


private:
    EditorTypeList *list(List which) const;
    Attachment *attachment() const;
    EntityAttachment *link() const;

    bool m_editingContent;
    struct Holders;
    std::unique_ptr<Holders> m_holders;
    std::unique_ptr<EditorTypeList> m_attachmentTypes;
    std::unique_ptr<EditorTypeList> m_linkTypes;
    int m_selectedAttachmentType = -1;
    int m_selectedLinkType = -1;
};
