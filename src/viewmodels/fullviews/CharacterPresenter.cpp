#include "viewmodels/fullviews/CharacterPresenter.h"

#include "session/ProjectSession.h"

#include <array>

namespace {

using NeedsFixingGet = QString (Character::*)() const;
using NeedsFixingSet = void (Character::*)(const QString &);

struct NeedsFixingColumn {
    NeedsFixingGet get;
    NeedsFixingSet set;
    const char *name;
};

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

CharacterPresenter::CharacterPresenter(ProjectSession &session, Story &shownStory)
    : m_session(session), m_shown(shownStory)
{
}

void CharacterPresenter::bind(const QString &uuid)
{
    m_character.release(false);
    m_needsFixingIndex = 0;
    if (!uuid.isEmpty())
        m_character = records<Character>(m_session.project()).retainForUUID(uuid);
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
    const NeedsFixingColumn &column = kNeedsFixing[std::size_t(m_needsFixingIndex)];
    return save("CHANGETOCHARACTER", [&] { ((*m_character).*column.set)(text); });
}

CharacterPresenter::NumberCommit CharacterPresenter::commitNumber(const QString &text)
{
    if (!m_character)
        return NumberCommit::Failed;
    if (text.isEmpty())
        return NumberCommit::Empty;
    if (text.toUpper() == m_character->characterNumber().toUpper())
        return NumberCommit::Unchanged;
    if (Character::characterNumberExistsExceptForCharacterUUID(m_session.project(), text,
                                                               m_character->uuid()))
        return NumberCommit::Duplicate;
    const EditOutcome outcome =
        save("CHARACTERNAMECHANGE", [&] { m_character->setCharacterNumber(text); });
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

std::optional<CharacterPresenter::NeedsFixingChange>
CharacterPresenter::needsFixingChange(const QString &field)
{
    const QStringList parts = field.split(QLatin1Char('|'));
    for (std::size_t i = 0; i < kNeedsFixing.size(); ++i) {
        if (parts[0] == QLatin1String(kNeedsFixing[i].name))
            return NeedsFixingChange{int(i), parts.size() > 1 && parts[1].toInt() != 0};
    }
    return std::nullopt;
}
