#pragma once

#include <QString>
#include <QWidget>

#include <functional>

// An editor that floats over a project window's content: the note and
// attachment editors of the notes board, and the editors of a board card's
// note, a board label and a tracking entry. The editor saves its record
// itself (with its own undo step) and then tells that it is done; it never
// deletes itself. One whose new record the user dismissed deletes it first
// and tells recordDeleted.
class PopoverEditor : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Selects the first occurrence of a search term, ignoring case
    // (termRange), in the field that the request's search field names; false
    // when the field does not hold it or the editor has no such field.
    virtual bool selectText(const QString &) { return false; }
    // Ends the editing as the Done button does (saving what was typed); an
    // editor that must ask something first stays open.
    virtual void endEditing() {}

    Q_SIGNAL void doneEditing(bool changed, bool typeChanged);
    Q_SIGNAL void recordDeleted(const QString &uuid);
};

// What an editor is opened for.
struct EditRequest {
    enum class Kind {
        Note,
        Attachment,
        BoardEntity,
        BoardLabel,
        Tracking,
        EntityNote,
        EntityFact,
        SceneCharacter,
        SceneRelationship,
        SceneThing,
        Chapter,
        SetupEntity,
        PayoffEntity,
        MemberConflict,
        RelationshipMember,
    };
    Kind kind = Kind::Note;
    QString uuid;               // the record edited (a board entity, label, entry...)
    bool isNew = false;
    bool editingContent = false;    // attachments: the stored file rather than the fields
    QString selectText{};           // a search term to select, or empty
    int searchField = 0;            // the search hit's field code (86 to 89), or 0
};

// Makes the editor of a request as a child of parent; nullptr when there is
// none for the request's kind.
using EditorFactory = std::function<PopoverEditor *(QWidget *parent, const EditRequest &request)>;
