#pragma once

#include "core/RecordAccessor.h"
#include "records/picklists/CharacterType.h"
#include "records/world/Character.h"
#include "session/ComparableFollower.h"
#include "viewmodels/common/EditStep.h"
#include "viewmodels/fullviews/ObjectTypeList.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class ProjectSession;
struct MatchedChanges;
class Story;

// What the full character view does beyond the frame, widget-free: the
// number, the plain fields (gender, age, description, wants, needs) stored
// together, the six needs-fixing texts of which one is on show, and the
// character's type with its pick list. The frame's presenter keeps the name.
//
// It is the view's follower of the character's row and of the character
// types: it follows every change of them the same way (an edit in any
// window, an undo or redo, a partner's batch), holds what it read and tells
// the view. Following the view's own edit reads the value it stored.
class CharacterPresenter final : public QObject, public ComparableFollower
{
    Q_OBJECT

public:
    // The texts stored together in one "CHARACTERCHANGES" step.
    struct PlainFields {
        QString gender, age, description, wants, needs;
    };
    static constexpr int kNeedsFixingCount = 6;

    // Reads the character types.
    CharacterPresenter(ProjectSession &session, Story &shownStory, QObject *parent = nullptr);
    ~CharacterPresenter() override;

    // Holds the live character of uuid ("" or none: nothing) and follows its
    // row; the first needs-fixing text is on show again.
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

    // Reads the character types again, in sort order; false when they could
    // not be read.
    bool reloadTypes();
    QStringList typeTitles() const { return m_types.titles(); }
    // The index of the character's type; -1 without one or for a deleted one.
    int typeIndex() const;
    // Gives the character the listed type ("CHANGEDCHARACTERTYPE").
    EditOutcome chooseType(int index);
    // Adds a type of the title after the others and gives it to the
    // character, in one step ("ADDCHARACTERTYPE").
    EditOutcome addType(const QString &title);

    // The index (0 to 5) of a needs-fixing column by its name
    // ("NeedsFixing3": 2); none for any other column.
    static std::optional<int> needsFixingOf(const QString &column);

    // The bound character's row was written. A needs-fixing text other than
    // the one on show that was written is on show now (stripTurned), so that
    // the view turns its strip to it; the view's own commit, stored into the
    // text on show, turns nothing.
    Q_SIGNAL void characterChanged(bool stripTurned);
    // The character types were read again.
    Q_SIGNAL void typesChanged();

    // The character's number, type (and the types offered), gender, age,
    // name, description, wants, needs and the needs-fixing text on show.
    QStringList snapshot() const override;
    // The same character with the same needs-fixing text on show.
    std::unique_ptr<QObject> buildOn(ProjectSession &session) const override;

private:
    EditOutcome save(const char *undoKey, const std::function<void()> &set);
    bool giveType(const QString &typeUUID, ChangeContext &context);
    void followRow(const MatchedChanges &changes);

    ProjectSession &m_session;
    Story &m_shown;
    std::shared_ptr<Story> m_heldStory;     // the shown story, when built on another session
    Retained<Character> m_character;
    ObjectTypeList<CharacterType> m_types;
    int m_needsFixingIndex = 0;
    int m_rowSubscription = 0;              // the bound character's row; 0 none
};
