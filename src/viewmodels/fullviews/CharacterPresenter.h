#pragma once

#include "core/RecordAccessor.h"
#include "records/picklists/CharacterType.h"
#include "records/world/Character.h"
#include "viewmodels/common/EditStep.h"
#include "viewmodels/fullviews/ObjectTypeList.h"

#include <QString>

#include <optional>

class ProjectSession;
class Story;

// What the full character view does beyond the frame, widget-free: the
// number, the plain fields (gender, age, description, wants, needs) stored
// together, the six needs-fixing texts of which one is on show, and the
// character's type with its pick list. The frame's presenter keeps the name.
class CharacterPresenter
{
public:
    // The texts stored together in one "CHARACTERCHANGES" step.
    struct PlainFields {
        QString gender, age, description, wants, needs;
    };
    static constexpr int kNeedsFixingCount = 6;

    CharacterPresenter(ProjectSession &session, Story &shownStory);

    // Holds the live character of uuid ("" or none: nothing); the first
    // needs-fixing text is on show again.
    void bind(const QString &uuid);
    bool isBound() const { return bool(m_character); }
    const Character *character() const { return m_character.get(); }

    // The text of needs-fixing index 0 to 5 ("" outside them).
    QString needsFixing(int index) const;
    // The index on show, which a needs-fixing commit stores to.
    int needsFixingIndex() const { return m_needsFixingIndex; }
    // Shows another index; false outside 0 to 5 (the index stays).
    bool showNeedsFixing(int index);
    // Stores the text into the index on show ("CHANGETOCHARACTER").
    EditOutcome commitNeedsFixing(const QString &text);

    enum class NumberCommit {
        Unchanged,      // the same number, letter case aside: nothing written
        Empty,          // an empty number is never stored
        Duplicate,      // another live character has it, case ignored: refused
        Stored,         // one "CHARACTERNAMECHANGE" step
        Failed,         // nothing bound, or the file took no write
    };
    NumberCommit commitNumber(const QString &text);
    // The five fields in one step; only those that differ are written.
    EditOutcome commitPlainFields(const PlainFields &fields);

    // The character types, in sort order; false when they could not be read.
    bool reloadTypes();
    QStringList typeTitles() const { return m_types.titles(); }
    // The index of the character's type; -1 without one or for a deleted one.
    int typeIndex() const;
    // Gives the character the listed type ("CHANGEDCHARACTERTYPE").
    EditOutcome chooseType(int index);
    // Adds a type of the title after the others and gives it to the
    // character, in one step ("ADDCHARACTERTYPE").
    EditOutcome addType(const QString &title);

    // A field event of a needs-fixing column, "NeedsFixing<n>" with the
    // flag part ("NeedsFixing3|1", a text written elsewhere): the index (0 to
    // 5) and whether the strip moves to it (the flag 1); none for any other field.
    struct NeedsFixingChange {
        int index = 0;
        bool movesStrip = false;
        bool operator==(const NeedsFixingChange &) const = default;
    };
    static std::optional<NeedsFixingChange> needsFixingChange(const QString &field);


private:
    EditOutcome save(const char *undoKey, const std::function<void()> &set);
    bool giveType(const QString &typeUUID, ChangeContext &context);

    ProjectSession &m_session;
    Story &m_shown;
    Retained<Character> m_character;
    ObjectTypeList<CharacterType> m_types;
    int m_needsFixingIndex = 0;
};
