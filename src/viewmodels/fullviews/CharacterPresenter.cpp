/*
 * Holds one bound character and the list of character types, and turns the view's commits into
 * undo steps. Binding retains the character and subscribes to its row; each later change of that
 * row arrives in followRow, which may move the needs-fixing index before it signals the view.
 * Field commits go through save, while type commits go through the type list, which calls back
 * into giveType. The needs-fixing index is shared: it selects the text a commit writes and the one
 * a snapshot shows.
 */
#include "viewmodels/fullviews/CharacterPresenter.h"

#include "core/Story.h"
#include "session/ProjectSession.h"

#include <array>
#include <utility>

namespace {

using NeedsFixingGet = QString (Character::*)() const;
using NeedsFixingSet = void (Character::*)(const QString &);

struct NeedsFixingColumn {
    NeedsFixingGet get;
    NeedsFixingSet set;
    const char *name;
};

// A row's position is the needs-fixing index used throughout, so reordering rows would change
// which column an index stores to. The name must equal the column name that a change reports, or
// followRow would not recognise it.
constexpr std::array<NeedsFixingColumn, CharacterPresenter::kNeedsFixingCount> kNeedsFixing{{
    {&Character::needsFixing1, &Character::setNeedsFixing1, "NeedsFixing1"},
    {&Character::needsFixing2, &Character::setNeedsFixing2, "NeedsFixing2"},
    {&Character::needsFixing3, &Character::setNeedsFixing3, "NeedsFixing3"},
    {&Character::needsFixing4, &Character::setNeedsFixing4, "NeedsFixing4"},
    {&Character::needsFixing5, &Character::setNeedsFixing5, "NeedsFixing5"},
    {&Character::needsFixing6, &Character::setNeedsFixing6, "NeedsFixing6"},
}};

using C = Character::Col;

} // namespace

CharacterPresenter::CharacterPresenter(ProjectSession &session, Story &shownStory,
                                       QObject *parent)
    : QObject(parent), m_session(session), m_shown(shownStory)
{
    reloadTypes();
    session.subscribe(Follower::CharacterTypes, this, {CharacterType::kTableNumber},
                      [this](const MatchedChanges &) {
                          // The list is read before the signal, so a view that asks for titles or
                          // the type index in its slot gets the new ones.
                          reloadTypes();
                          emit typesChanged();
                      });
}

CharacterPresenter::~CharacterPresenter() = default;

void CharacterPresenter::bind(const QString &uuid)
{
    m_character.release(false);
    m_needsFixingIndex = 0;
    // The stored id goes back to 0 before anything is bound, so an empty or unknown UUID leaves
    // neither a character nor a row subscription behind.
    m_session.unsubscribe(std::exchange(m_rowSubscription, 0));
    if (!uuid.isEmpty())
        m_character = records<Character>(m_session.project()).retainForUUID(uuid);
    if (!m_character)
        return;
    m_rowSubscription = m_session.subscribeKey(
        Follower::CharacterView, this, Character::kTableNumber, uuid,
        [this](const MatchedChanges &changes) { followRow(changes); });
}

void CharacterPresenter::followRow(const MatchedChanges &changes)
{
    if (!m_character)
        return;
    const QString shown = m_character->uuid();
    // Compared with the text on show, not the strip's tab: a tab clicked
    // while a text was typed stores that text first, under the index it was
    // typed for, which must not turn the strip back to it.
    bool turned = false;
    changes.forEachWrittenColumn([&](const QString &uuid, const QString &column) {
        const std::optional<int> index = uuid == shown ? needsFixingOf(column) : std::nullopt;
        // Each column is compared with the index as moved so far, so among several written texts
        // the last differing one visited stays on show. With index 0 on show, writes to
        // NeedsFixing1 and then NeedsFixing3 leave index 2 and turned true.
        if (index && *index != m_needsFixingIndex) {
            m_needsFixingIndex = *index;
            turned = true;
        }
    });
    // Sent for every change of the row, also when no needs-fixing text was involved; only the
    // argument differs.
    emit characterChanged(turned);
}

QString CharacterPresenter::needsFixing(int index) const
{
    if (!m_character || index < 0 || index >= kNeedsFixingCount)
        return QString();
    return ((*m_character).*kNeedsFixing[std::size_t(index)].get)();
}

bool CharacterPresenter::showNeedsFixing(int index)
{
    if (index < 0 || index >= kNeedsFixingCount)
        return false;
    m_needsFixingIndex = index;
    return true;
}

// Checks the binding before set runs, which is why the setters passed in may dereference
// m_character without a check of their own. Both the setters and the save run inside the edit, so
// they form one step.
EditOutcome CharacterPresenter::save(const char *undoKey, const std::function<void()> &set)
{
    if (!m_character)
        return EditOutcome::Refused;
    return editAsOneStep(m_session, QString::fromLatin1(undoKey), [&](UndoableEdit &edit) {
        set();
        return m_character->save(edit.context());
    });
}

EditOutcome CharacterPresenter::commitNeedsFixing(const QString &text)
{
    // The index needs no range check: bind resets it to 0, showNeedsFixing rejects values outside
    // the range, and followRow takes it from this same table.
    const NeedsFixingColumn &column = kNeedsFixing[std::size_t(m_needsFixingIndex)];
    return save("CHANGETOCHARACTER", [&] { ((*m_character).*column.set)(text); });
}

CharacterPresenter::NumberCommit CharacterPresenter::commitNumber(const QString &text)
{
    if (!m_character)
        return NumberCommit::Failed;
    // Tested before the comparison, so an empty text reports Empty even when the stored number is
    // empty too.
    if (text.isEmpty())
        return NumberCommit::Empty;
    // A change of letter case alone is not stored: "12a" typed over "12A" ends here.
    if (text.toUpper() == m_character->characterNumber().toUpper())
        return NumberCommit::Unchanged;
    // The character's own UUID is left out of the search, so that its stored number does not count
    // as a duplicate.
    if (Character::characterNumberExistsExceptForCharacterUUID(m_session.project(), text,
                                                               m_character->uuid()))
        return NumberCommit::Duplicate;
    const EditOutcome outcome =
        save("CHARACTERNAMECHANGE", [&] { m_character->setCharacterNumber(text); });
    // Any outcome but Changed is reported as Failed, as the unchanged number was already dealt
    // with above.
    return outcome == EditOutcome::Changed ? NumberCommit::Stored : NumberCommit::Failed;
}

EditOutcome CharacterPresenter::commitPlainFields(const PlainFields &fields)
{
    return save("CHARACTERCHANGES", [&] {
        m_character->setGender(fields.gender);
        m_character->setAge(fields.age);
        m_character->setDescription(fields.description);
        m_character->setWants(fields.wants);
        m_character->setNeeds(fields.needs);
    });
}

bool CharacterPresenter::reloadTypes()
{
    return m_types.reload(m_session.project());
}

int CharacterPresenter::typeIndex() const
{
    return m_character ? m_types.indexOf(m_character->characterTypeUUID()) : -1;
}

// Runs as the callback of chooseType and addType, which both check the binding first. It saves
// with the context it is handed, so the character's new type joins the step that the list opened.
bool CharacterPresenter::giveType(const QString &typeUUID, ChangeContext &context)
{
    m_character->setCharacterTypeUUID(typeUUID);
    return m_character->save(context);
}

EditOutcome CharacterPresenter::chooseType(int index)
{
    if (!m_character)
        return EditOutcome::Refused;
    return m_types.choose(
        m_session, QStringLiteral("CHANGEDCHARACTERTYPE"), index,
        [this](const QString &uuid, ChangeContext &context) { return giveType(uuid, context); });
}

EditOutcome CharacterPresenter::addType(const QString &title)
{
    if (!m_character)
        return EditOutcome::Refused;
    return m_types.add(
        m_session, QStringLiteral("ADDCHARACTERTYPE"), title, m_session.project().uuid(),
        &CharacterType::maxCharacterTypeSortOrder,
        [this](const QString &uuid, ChangeContext &context) { return giveType(uuid, context); });
}

// The match is exact and respects letter case: "NeedsFixing3" gives 2, "needsfixing3" gives none.
std::optional<int> CharacterPresenter::needsFixingOf(const QString &column)
{
    for (std::size_t i = 0; i < kNeedsFixing.size(); ++i) {
        if (column == QLatin1String(kNeedsFixing[i].name))
            return int(i);
    }
    return std::nullopt;
}

QStringList CharacterPresenter::snapshot() const
{
    const Character *shown = m_character.get();
    if (!shown)
        return {QStringLiteral("character none"),
                QStringLiteral("types ") + typeTitles().join(u'|')};
    // A type that is not in the list gives -1, which must not reach at() and is shown as "(none)"
    // instead.
    const int type = typeIndex();
    // The needs-fixing label counts from 1, so index 2 reads "needs fixing 3". The text itself is
    // appended after arg() has run, so a "%1" typed by the user stays as it is.
    return {QStringLiteral("character ") + shown->uuid(),
            QStringLiteral("name ") + shown->characterName(),
            QStringLiteral("number ") + shown->characterNumber(),
            QStringLiteral("type ") + (type >= 0 ? typeTitles().at(type) : QStringLiteral("(none)")),
            QStringLiteral("types ") + typeTitles().join(u'|'),
            QStringLiteral("gender ") + shown->gender(),
            QStringLiteral("age ") + shown->age(),
            QStringLiteral("description ") + shown->description(),
            QStringLiteral("wants ") + shown->wants(),
            QStringLiteral("needs ") + shown->needs(),
            QStringLiteral("needs fixing %1 ").arg(m_needsFixingIndex + 1)
                + needsFixing(m_needsFixingIndex)};
}

std::unique_ptr<QObject> CharacterPresenter::buildOn(ProjectSession &session) const
{
    std::shared_ptr<Story> story = ComparableFollower::storyOn(session, m_shown.uuid());
    if (!story)
        return nullptr;
    auto built = std::make_unique<CharacterPresenter>(session, *story);
    // The presenter keeps only a reference to the story, so it must also own a share of it; moving
    // the pointer leaves the story where it is and the reference valid.
    built->m_heldStory = std::move(story);
    if (!m_character)
        return built;
    built->bind(m_character->uuid());
    // An unbound presenter is a valid result above, but a character that cannot be bound on the
    // other session makes the whole build fail.
    if (!built->isBound())
        return nullptr;
    // Must follow bind, which sets the index back to 0.
    built->showNeedsFixing(m_needsFixingIndex);
    return built;
}
