#pragma once

#include "viewmodels/editors/EditorTypeList.h"
#include "viewmodels/editors/PopupEditing.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class ProjectSession;
class Story;

// The ten kinds of small text record the note editor edits.
enum class NoteKind {
    BoardEntity,        // the note of a card on a board
    BoardLabel,
    EntityFact,
    EntityNote,
    Tracking,           // a tracking entry (entity type 10: a board card's copy)
    GeneralNote,        // a note of the general notes board
    SceneCharacter,
    SceneRelationship,
    SceneThing,
    Chapter,            // the title of a member story of a novel told by chapters
};

// What the editor of a kind shows: its heading, the title row, the type row
// and the note field, and where its colours come from.
struct NoteEditorRows {
    QString heading;            // localised
    bool titleRow = false;
    bool titleEditable = false;
    QString titleCaption;       // localised; empty: the editor's own caption
    bool typeRow = false;       // the caption of the type row is shown
    bool typeCombo = false;     // the type combo box is shown
    bool canAddTypes = false;
    bool noteField = true;
    QString noteCaption;        // localised caption over the note field, or empty
    int themeCode = 0;          // a theme colour code, 0: the type's colours
};

// The record a note editor edits, without widgets: what it shows, its type
// list, the add-new type question, and what closing and dismissing write.
// Every write is one undo step on the session (none for an unchanged close);
// the placement is stored without undo.
class NoteEditing final : public PopupEditing
{
public:
    // What an end of editing reports to the editor's owner.
    struct Outcome {
        bool changed = false;       // the save produced undo text (new scene members: yes)
        bool typeChanged = false;
        bool isNew = false;
        QString deletedUUID;        // the new record that dismissing deleted
    };
    enum class CloseAnswer {
        Closed,
        BlankType,      // no type chosen: nothing saved, the editor stays open
        Failed,         // the file took no write: nothing saved, the editor stays open
    };

    // shown is the story shown in the window (the main or a member story);
    // ownerHeading is the heading a general note's owner gives.
    NoteEditing(ProjectSession &session, Story &shown, NoteKind kind, const QString &uuid,
                bool isNew, const QString &ownerHeading = {});
    ~NoteEditing();

    // Reads the record and its type list; false when the record is missing or
    // cannot be read (nothing may be edited then).
    bool load();

    NoteKind kind() const { return m_kind; }
    QString uuid() const;
    const NoteEditorRows &rows() const { return m_rows; }
    QString title() const;
    QString text() const;
    // The board card's or tracking entry's entity type; 0 for other kinds.
    qint64 entityType() const;

    // The type list: titles in sort order, the selected entry (-1: none) and
    // the colours ("r|g|b|a") of an entry.
    QStringList typeTitles() const;
    int selectedType() const { return m_selected; }
    void setSelectedType(int index);
    QString typeFill(int index) const;
    QString typeTextColour(int index) const;
    // The entry of the record's stored type; -1 when it is not in the list.
    int storedTypeIndex() const;
    // The colours of the type of a board card's tracking entry, whose list is
    // not loaded; empty otherwise.
    QString fixedTypeFill() const;
    QString fixedTypeTextColour() const;

    // The add-new type question; nothing for a kind that adds none.
    std::optional<NewTypeQuestion> newTypeQuestion() const;
    // Whether a live type of the kind's list has the title, ignoring case.
    bool typeExists(const QString &title) const;
    // Stores a new type of that title at the end of the list as its own undo
    // step and selects it; its index, nothing when it could not be written.
    std::optional<int> addType(const QString &title);

    // Copies the fields into the record and saves it as one undo step.
    CloseAnswer close(const QString &title, const QString &text, Outcome &outcome);
    // Deletes a new record of a kind that may delete it, as one undo step.
    Outcome escape();

    QString undoTitleKey() const;
    QString deleteTitleKey() const;

    class Target;

private:
    NoteKind m_kind;
    QString m_ownerHeading;
    NoteEditorRows m_rows;
    std::unique_ptr<Target> m_target;
    std::unique_ptr<EditorTypeList> m_types;
    int m_selected = -1;
};
