/*
 * Runs one editor for ten kinds of record, from notes and facts to scene members and chapter
 * titles. load() wraps the record in a Target, which gives the kinds a common face, works out
 * which rows the editor shows and, for kinds with a type, loads the list of types. The selected
 * type lives in m_selected as an index into that list and reaches the record in close(), which
 * checks it, fills the record and saves it. escape() handles dismissal and deletes a new record if
 * its kind has a delete title. load() has to return true before the rest is of use.
 */
#include "viewmodels/editors/NoteEditing.h"

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "master/MasterOrdering.h"
#include "platform/StringTable.h"
#include "records/annotations/EntityFact.h"
#include "records/annotations/EntityNote.h"
#include "records/annotations/EntityTracking.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardLabel.h"
#include "records/picklists/BoardLabelType.h"
#include "records/picklists/EntityFactTopic.h"
#include "records/picklists/EntityNoteType.h"
#include "records/picklists/EntityTrackingType.h"
#include "records/picklists/NoteType.h"
#include "records/scenes/Note.h"
#include "records/scenes/SceneCardCharacter.h"
#include "records/scenes/SceneCardRelationship.h"
#include "records/scenes/SceneCardThing.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"
#include "viewmodels/common/EditStep.h"
#include "viewmodels/cards/EntityNames.h"
#include "viewmodels/editors/EditorTypeList.h"
#include "viewmodels/editors/RecordSteps.h"

namespace {

// A tracking entry of this entity type gets no type list: load() leaves its type fixed, so it can
// be neither changed nor added to.
constexpr qint64 kBoardCardTracking = 10;

// The keys of one kind: headings, undo titles and what its type list is.
struct KindKeys {
    // keysOf() does not read this field; it finds the row by position.
    NoteKind kind;
    const char *newHeading;
    const char *heading;
    const char *undoTitle;
    const char *deleteTitle;    // "" for the kinds that dismissing never deletes
};

// The rows have to stand in the order of the NoteKind values, counted from 0, because the value is
// the index. A row out of place would give a kind the headings and undo titles of another.
constexpr KindKeys kKindKeys[] = {
    {NoteKind::BoardEntity, "EDITBOARDENTITY", "EDITBOARDENTITY", "EDITINGBOARDENTITY", ""},
    {NoteKind::BoardLabel, "ADDLABEL", "EDITLABEL", "EDITINGBOARDLABEL", ""},
    {NoteKind::EntityFact, "ADDFACT", "EDITFACT", "EDITINGENTITYFACT", "DELETEENTITYFACT"},
    {NoteKind::EntityNote, "ADDNOTE", "EDITNOTE", "EDITINGENTITYNOTE", "DELETEENTITYNOTE"},
    {NoteKind::Tracking, "ADDTRACKING", "EDITTRACKING", "EDITINGTRACKING", "DELETEENTITYTRACKING"},
    {NoteKind::GeneralNote, "", "", "EDITINGNOTE", ""},
    {NoteKind::SceneCharacter, "ADDCHARACTERTOSCENE", "EDITCHARACTERINSCENE",
     "EDITINGSCENECHARACTER", "DELETESCENECHARACTER"},
    {NoteKind::SceneRelationship, "ADDRELATIONSHIPTOSCENE", "EDITRELATIONSHIPINSCENE",
     "EDITINGSCENERELATIONSHIP", "DELETESCENERELATIONSHIP"},
    {NoteKind::SceneThing, "ADDTHINGTOSCENE", "EDITTHINGINSCENE", "EDITINGSCENETHING",
     "DELETESCENETHING"},
    {NoteKind::Chapter, "EDITCHAPTERTITLE", "EDITCHAPTERTITLE", "CHANGECHAPTERTITLE", ""},
};

const KindKeys &keysOf(NoteKind kind)
{
    // There is no range check, so a new kind needs its row before this is called for it.
    return kKindKeys[int(kind)];
}

// Decides in close() whether the first text of a new record joins the step that added it.
bool isSceneMember(NoteKind kind)
{
    return kind == NoteKind::SceneCharacter || kind == NoteKind::SceneRelationship
           || kind == NoteKind::SceneThing;
}

} // namespace

// The edited record, behind one face for the ten kinds.
class NoteEditing::Target
{
public:
    virtual ~Target() = default;
    virtual BaseDatabaseObject *record() const = 0;
    // The defaults serve kinds that lack a title, a type or an entity type: getters answer with an
    // empty string or 0 and setters drop the value. A kind that can be edited in one of these has
    // to override both getter and setter.
    virtual QString title() const { return QString(); }
    virtual void setTitle(const QString &) {}
    virtual QString text() const = 0;
    virtual void setText(const QString &text) = 0;
    virtual QString typeUUID() const { return QString(); }
    virtual void setTypeUUID(const QString &) {}
    virtual qint64 entityType() const { return 0; }
    // The object the record names, for the heading's caption (scene members).
    virtual QString objectName(Story &) const { return QString(); }
};

namespace {

// Holds the retained record for the subclasses, which then only map its fields to the common
// names.
template <class T>
class TargetOf : public NoteEditing::Target
{
public:
    bool load(Story &project, const QString &uuid)
    {
        m_record = records<T>(project).retainForUUID(uuid);
        return bool(m_record);
    }
    BaseDatabaseObject *record() const override { return m_record.get(); }

protected:
    // Dereferences without a check, so it may be used only after load() returned true.
    // NoteEditing::load() keeps no target whose record was not found.
    T &r() const { return *m_record; }
    Retained<T> m_record;
};

class BoardEntityTarget final : public TargetOf<BoardEntity>
{
public:
    QString text() const override { return r().description(); }
    void setText(const QString &text) override { r().setDescription(text); }
    qint64 entityType() const override { return r().entityType(); }
    QString objectName(Story &project) const override
    {
        const qint64 type = r().entityType();
        // Setups (5) and payoffs (6) are looked up in their own tables, and the rest goes through
        // EntityNames. A setup or payoff that is gone gives an empty caption.
        if (type == 5) {
            auto setup = records<Setup>(project).getForUUID(r().entityUUID());
            return setup ? setup->title() : QString();
        }
        if (type == 6) {
            auto payoff = records<Payoff>(project).getForUUID(r().entityUUID());
            return payoff ? payoff->title() : QString();
        }
        return EntityNames::nameOfEntity(project, type, r().entityUUID());
    }
};

// Has no entity type of its own, so the list is loaded with the default 0, which the label table
// ignores.
class BoardLabelTarget final : public TargetOf<BoardLabel>
{
public:
    QString text() const override { return r().description(); }
    void setText(const QString &text) override { r().setDescription(text); }
    QString typeUUID() const override { return r().boardLabelTypeUUID(); }
    void setTypeUUID(const QString &uuid) override { r().setBoardLabelTypeUUID(uuid); }
};

class FactTarget final : public TargetOf<EntityFact>
{
public:
    QString text() const override { return r().fact(); }
    void setText(const QString &text) override { r().setFact(text); }
    QString typeUUID() const override { return r().entityFactTopicUUID(); }
    void setTypeUUID(const QString &uuid) override { r().setEntityFactTopicUUID(uuid); }
    qint64 entityType() const override { return r().entityType(); }
};

class EntityNoteTarget final : public TargetOf<EntityNote>
{
public:
    QString text() const override { return r().note(); }
    void setText(const QString &text) override { r().setNote(text); }
    QString typeUUID() const override { return r().entityNoteTypeUUID(); }
    void setTypeUUID(const QString &uuid) override { r().setEntityNoteTypeUUID(uuid); }
    qint64 entityType() const override { return r().entityType(); }
};

class TrackingTarget final : public TargetOf<EntityTracking>
{
public:
    QString text() const override { return r().description(); }
    void setText(const QString &text) override { r().setDescription(text); }
    QString typeUUID() const override { return r().entityTrackingTypeUUID(); }
    void setTypeUUID(const QString &uuid) override { r().setEntityTrackingTypeUUID(uuid); }
    qint64 entityType() const override { return r().entityType(); }
};

// Title, text and type can all be edited here, so this target overrides all three pairs.
class GeneralNoteTarget final : public TargetOf<Note>
{
public:
    QString title() const override { return r().title(); }
    void setTitle(const QString &title) override { r().setTitle(title); }
    QString text() const override { return r().note(); }
    void setText(const QString &text) override { r().setNote(text); }
    QString typeUUID() const override { return r().noteTypeUUID(); }
    void setTypeUUID(const QString &uuid) override { r().setNoteTypeUUID(uuid); }
};

// EntityType chooses at compile time which key of the record names the member and which kind of
// name is looked up: 1 for characters, 3 for things and 4 for relationships.
template <class T, qint64 EntityType>
class SceneMemberTarget final : public TargetOf<T>
{
public:
    // The base class depends on T, so r() is found only through this->.
    QString text() const override { return this->r().description(); }
    void setText(const QString &text) override { this->r().setDescription(text); }
    QString objectName(Story &project) const override
    {
        return EntityNames::nameOfEntity(project, EntityType, memberUUID());
    }
    // Answers with the name kept by remember(). setTitle() stays the empty default, so closing the
    // editor cannot rename the member.
    QString title() const override { return m_name; }
    // Needs a loaded record, as objectName() reads the member's key from it. Until it is called
    // title() is empty.
    void remember(Story &project) { m_name = objectName(project); }

private:
    QString memberUUID() const
    {
        // The last branch takes every value but 1 and 3 for a relationship, so another entity type
        // would need a branch of its own.
        if constexpr (EntityType == 1)
            return this->r().characterUUID();
        else if constexpr (EntityType == 3)
            return this->r().thingUUID();
        else
            return this->r().relationshipUUID();
    }
    QString m_name;
};

// The edited record is a Story and has no text here. load() switches the note field off for
// chapters, so close() does not pass one.
class ChapterTarget final : public TargetOf<Story>
{
public:
    QString title() const override { return r().title(); }
    void setTitle(const QString &title) override { r().setTitle(title); }
    QString text() const override { return QString(); }
    void setText(const QString &) override {}
};

// Turns a failed load into a null pointer, so that one test of m_target in NoteEditing::load()
// covers all kinds.
template <class T>
std::unique_ptr<NoteEditing::Target> loaded(std::unique_ptr<T> target, Story &project,
                                            const QString &uuid)
{
    if (!target->load(project, uuid))
        return nullptr;
    return target;
}

} // namespace

// The placement kind goes to the base class and cannot change later. ownerHeading is shown for
// general notes alone; other kinds take their heading from the key table.
NoteEditing::NoteEditing(ProjectSession &session, Story &shown, NoteKind kind, const QString &uuid,
                         bool isNew, const QString &ownerHeading)
    : PopupEditing(session, shown, uuid, isNew,
                   kind == NoteKind::Chapter ? PopupPlacement::chapterKind()
                                             : PopupPlacement::noteKind()),
      m_kind(kind),
      m_ownerHeading(ownerHeading)
{
}

NoteEditing::~NoteEditing() = default;

// Works in three stages: the record and an empty type list, then the rows, then the list's
// entries. The last stage can fail after m_target is set, so callers have to go by the return
// value and not by whether the getters answer.
bool NoteEditing::load()
{
    Story &project = m_session.project();
    switch (m_kind) {
    case NoteKind::BoardEntity:
        m_target = loaded(std::make_unique<BoardEntityTarget>(), project, m_uuid);
        break;
    case NoteKind::BoardLabel:
        m_target = loaded(std::make_unique<BoardLabelTarget>(), project, m_uuid);
        // Made here but filled further down, because loading needs the entity type of a record
        // known to exist.
        m_types = makeEditorTypeList(EditorTypeTable::BoardLabelType);
        break;
    case NoteKind::EntityFact:
        m_target = loaded(std::make_unique<FactTarget>(), project, m_uuid);
        m_types = makeEditorTypeList(EditorTypeTable::EntityFactTopic);
        break;
    case NoteKind::EntityNote:
        m_target = loaded(std::make_unique<EntityNoteTarget>(), project, m_uuid);
        m_types = makeEditorTypeList(EditorTypeTable::EntityNoteType);
        break;
    case NoteKind::Tracking:
        m_target = loaded(std::make_unique<TrackingTarget>(), project, m_uuid);
        m_types = makeEditorTypeList(EditorTypeTable::EntityTrackingType);
        break;
    case NoteKind::GeneralNote:
        m_target = loaded(std::make_unique<GeneralNoteTarget>(), project, m_uuid);
        m_types = makeEditorTypeList(EditorTypeTable::NoteType);
        break;
    case NoteKind::SceneCharacter: {
        auto target = std::make_unique<SceneMemberTarget<SceneCardCharacter, 1>>();
        // Written out instead of using loaded(), since remember() belongs to the concrete type and
        // has to run before the pointer becomes a plain Target.
        if (target->load(project, m_uuid)) {
            target->remember(project);
            m_target = std::move(target);
        }
        break;
    }
    case NoteKind::SceneRelationship: {
        auto target = std::make_unique<SceneMemberTarget<SceneCardRelationship, 4>>();
        if (target->load(project, m_uuid)) {
            target->remember(project);
            m_target = std::move(target);
        }
        break;
    }
    case NoteKind::SceneThing: {
        auto target = std::make_unique<SceneMemberTarget<SceneCardThing, 3>>();
        if (target->load(project, m_uuid)) {
            target->remember(project);
            m_target = std::move(target);
        }
        break;
    }
    case NoteKind::Chapter:
        m_target = loaded(std::make_unique<ChapterTarget>(), project, m_uuid);
        break;
    }
    if (!m_target)
        return false;

    const KindKeys &keys = keysOf(m_kind);
    NoteEditorRows rows;
    // General notes have empty heading keys in the table, so they must not take the other branch.
    rows.heading = m_kind == NoteKind::GeneralNote
                       ? m_ownerHeading
                       : localizedString(QString::fromLatin1(m_isNew ? keys.newHeading
                                                                     : keys.heading));
    const bool boardCardTracking =
        m_kind == NoteKind::Tracking && m_target->entityType() == kBoardCardTracking;
    switch (m_kind) {
    case NoteKind::BoardEntity: {
        rows.titleRow = true;
        rows.titleCaption = m_target->objectName(project);
        const qint64 type = m_target->entityType();
        // Types 1 to 6 become 3 to 8 and anything else 0. This agrees with the fixed codes of the
        // scene members below: a character of type 1 has 3, a thing of type 3 has 5 and a
        // relationship of type 4 has 6.
        rows.themeCode = type >= 1 && type <= 6 ? int(type) + 2 : 0;
        break;
    }
    case NoteKind::BoardLabel:
        // canAddTypes is not set for labels, so newTypeQuestion() and addType() both turn them
        // down.
        rows.typeRow = rows.typeCombo = true;
        break;
    case NoteKind::EntityFact:
    case NoteKind::EntityNote:
    case NoteKind::Tracking:
        rows.typeRow = true;
        // A board card's tracking entry shows its type row, but without a combo box or a way to
        // add types.
        rows.typeCombo = !boardCardTracking;
        rows.canAddTypes = !boardCardTracking;
        break;
    case NoteKind::GeneralNote:
        rows.titleRow = rows.titleEditable = true;
        rows.typeRow = rows.typeCombo = rows.canAddTypes = true;
        break;
    case NoteKind::SceneCharacter:
        rows.titleRow = true;
        rows.titleCaption = localizedString(QStringLiteral("CHARACTER"));
        rows.noteCaption = localizedString(QStringLiteral("CHARACTERINSCENE"));
        rows.themeCode = 3;
        break;
    case NoteKind::SceneRelationship:
        rows.titleRow = true;
        rows.titleCaption = localizedString(QStringLiteral("RELATIONSHIP"));
        rows.noteCaption = localizedString(QStringLiteral("RELATIONSHIPINSCENE"));
        rows.themeCode = 6;
        break;
    case NoteKind::SceneThing:
        rows.titleRow = true;
        rows.titleCaption = localizedString(QStringLiteral("THING"));
        rows.noteCaption = localizedString(QStringLiteral("THINGINSCENE"));
        rows.themeCode = 5;
        break;
    case NoteKind::Chapter:
        rows.titleRow = rows.titleEditable = true;
        // Makes close() leave the text alone.
        rows.noteField = false;
        rows.themeCode = 2;
        break;
    }
    m_rows = rows;

    // With the list gone, close() skips the type check and writes no type, and the fixed colour
    // getters start to answer.
    if (boardCardTracking) {
        // The copy's type is its source entry's: no list, the type is kept.
        m_types.reset();
        return true;
    }
    if (m_types) {
        if (!m_types->load(project, m_target->entityType()))
            return false;
        // A type that is not in the list (deleted, or of another entity
        // type) selects nothing, so closing asks for one.
        m_selected = m_types->indexOf(m_target->typeUUID());
    }
    return true;
}

QString NoteEditing::uuid() const
{
    return m_uuid;
}

QString NoteEditing::title() const
{
    return m_target ? m_target->title() : QString();
}

QString NoteEditing::text() const
{
    return m_target ? m_target->text() : QString();
}

qint64 NoteEditing::entityType() const
{
    return m_target ? m_target->entityType() : 0;
}

QStringList NoteEditing::typeTitles() const
{
    // Titles come in the order of the list, so a position in the combo box can be passed straight
    // to setSelectedType().
    QStringList titles;
    for (int i = 0; m_types && i < m_types->size(); ++i)
        titles << m_types->title(i);
    return titles;
}

void NoteEditing::setSelectedType(int index)
{
    // Any index outside the list means no selection. With four types, 3 is kept while 4 becomes
    // -1, and close() then answers BlankType, except for labels.
    m_selected = m_types && index >= 0 && index < m_types->size() ? index : -1;
}

QString NoteEditing::typeFill(int index) const
{
    return m_types && index >= 0 && index < m_types->size() ? m_types->fill(index) : QString();
}

QString NoteEditing::typeTextColour(int index) const
{
    return m_types && index >= 0 && index < m_types->size() ? m_types->textColour(index)
                                                            : QString();
}

int NoteEditing::storedTypeIndex() const
{
    // Looks up the type the record holds now, which differs from m_selected after another choice
    // until close() writes it.
    return m_types && m_target ? m_types->indexOf(m_target->typeUUID()) : -1;
}

QString NoteEditing::fixedTypeFill() const
{
    // Answers for tracking entries without a list. Where there is a list, typeFill() is the one to
    // ask.
    if (m_types || m_kind != NoteKind::Tracking || !m_target)
        return QString();
    // The type is read from the project by key, as no list holds it here. One that is not found
    // gives an empty colour.
    auto type = records<EntityTrackingType>(m_session.project()).getForUUID(m_target->typeUUID());
    return type ? type->fillColor() : QString();
}

QString NoteEditing::fixedTypeTextColour() const
{
    if (m_types || m_kind != NoteKind::Tracking || !m_target)
        return QString();
    auto type = records<EntityTrackingType>(m_session.project()).getForUUID(m_target->typeUUID());
    return type ? type->textColor() : QString();
}

std::optional<NewTypeQuestion> NoteEditing::newTypeQuestion() const
{
    // Both tests are needed: labels have a list but take no new types.
    if (!m_rows.canAddTypes || !m_types)
        return std::nullopt;
    return m_types->newTypeQuestion();
}

bool NoteEditing::typeExists(const QString &title) const
{
    // False without a list. How titles are compared is left to the table.
    return m_types && m_types->exists(m_session.project(), title);
}

std::optional<int> NoteEditing::addType(const QString &title)
{
    // A title of spaces alone is refused, but an accepted one is passed on untrimmed. Repeated
    // titles are not tested, so callers ask typeExists() first.
    if (!m_types || !m_rows.canAddTypes || title.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<int> index = m_types->add(m_session, m_shown, title);
    // Selected only after the type was written; a failed add keeps the earlier choice. The record
    // itself gets the new type at close().
    if (index)
        m_selected = *index;
    return index;
}

NoteEditing::CloseAnswer NoteEditing::close(const QString &title, const QString &text,
                                            Outcome &outcome)
{
    outcome = Outcome{};
    outcome.isNew = m_isNew;
    if (!m_target)
        return CloseAnswer::Failed;
    const bool checksType = m_types && m_kind != NoteKind::BoardLabel;
    // Comes before any setter, so an editor that stays open to ask for a type has not altered the
    // record.
    if (checksType && m_selected < 0)
        return CloseAnswer::BlankType;

    // A label keeps the type last chosen, or none when none was.
    const QString typeUUID = m_types && m_selected >= 0 ? m_types->uuid(m_selected)
                                                         : m_target->typeUUID();
    // Has to be compared before setTypeUUID() below; afterwards both keys would be the same and no
    // change would be seen.
    outcome.typeChanged = m_types && typeUUID != m_target->typeUUID();
    if (m_types)
        m_target->setTypeUUID(typeUUID);
    // Scene members and board entities show a title that cannot be edited, so what the caller
    // passes for it is dropped.
    if (m_rows.titleEditable)
        m_target->setTitle(title);
    if (m_rows.noteField)
        m_target->setText(text);

    BaseDatabaseObject *record = m_target->record();
    // Other new kinds go on to the ordinary save under their own undo title.
    if (isSceneMember(m_kind) && m_isNew) {
        // Adding the member is already on the undo stack; its first text is
        // part of that step.
        if (RecordSteps::saveFirstFields(m_session, undoTitleKey(), *record)
            == EditOutcome::Failed)
            return CloseAnswer::Failed;
        // Reported as changed whenever the write did not fail, even if no text was entered.
        outcome.changed = true;
        return CloseAnswer::Closed;
    }
    const EditOutcome written = RecordSteps::save(m_session, undoTitleKey(), *record);
    if (written == EditOutcome::Failed)
        return CloseAnswer::Failed;
    outcome.changed = written == EditOutcome::Changed;
    // Keeps the two flags consistent: typeChanged is not reported without changed.
    if (!outcome.changed)
        outcome.typeChanged = false;
    return CloseAnswer::Closed;
}

NoteEditing::Outcome NoteEditing::escape()
{
    Outcome outcome;
    outcome.isNew = m_isNew;
    // A new fact is deleted when dismissed, while a new general note has an empty delete title and
    // stays. In the second case, as for existing records, deletedUUID remains empty.
    if (!m_target || !m_isNew || deleteTitleKey().isEmpty())
        return outcome;
    // The key is reported only after the removal succeeded, so callers do not drop a record that
    // is still there.
    if (RecordSteps::remove(m_session, deleteTitleKey(), *m_target->record()))
        outcome.deletedUUID = m_uuid;
    return outcome;
}

QString NoteEditing::undoTitleKey() const
{
    return QString::fromLatin1(keysOf(m_kind).undoTitle);
}

// An empty result is a rule and not just a lack of text: it tells escape() to delete nothing.
QString NoteEditing::deleteTitleKey() const
{
    return QString::fromLatin1(keysOf(m_kind).deleteTitle);
}
