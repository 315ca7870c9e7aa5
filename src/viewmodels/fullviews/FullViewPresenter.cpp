/*
 * Turns what the user does in a full view into changes of the bound record, and answers with
 * outcomes the view acts on. Texts go through FullViewRecords and are saved inside
 * editAsOneStep(), so each commit is a single undo step; the tab shown goes to the story settings
 * instead, outside undo. bind() has to come first, since the commits refuse to run without a bound
 * object. commitName(), validate() and bind() share the close flag, which the view reads to learn
 * whether it must stay open.
 */
#include "viewmodels/fullviews/FullViewPresenter.h"

#include "viewmodels/fullviews/FullViewSettings.h"
#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "records/annotations/EntityNote.h"
#include "records/picklists/EntityNoteType.h"
#include "session/ProjectSession.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "viewmodels/fullviews/EntityDrops.h"
#include "session/UndoableEdit.h"

FullViewPresenter::FullViewPresenter(ProjectSession &session, Story &shownStory,
                                     const FullViewTraits &traits, FullViewRecords &records)
    : m_session(session), m_shown(shownStory), m_traits(traits), m_records(records)
{
}

bool FullViewPresenter::bind(const QString &uuid)
{
    m_preventClose = false;
    return m_records.bind(uuid);
}

QString FullViewPresenter::windowTitle() const
{
    // Both values go into one arg() call, so a "%2" typed in the story title is not taken for a
    // placeholder.
    return QString::fromLatin1(m_traits.windowTitleFormat).arg(m_shown.title(), m_records.field(0));
}

FullViewPresenter::NameCommit FullViewPresenter::commitName(const QString &text)
{
    if (!m_records.isBound())
        return NameCommit::Failed;
    // Upper-cased before comparing, so retyping a stored "ANNA" as "anna" counts as unchanged and
    // makes no undo step.
    const QString name = text.toUpper();
    const QString old = m_records.field(0);
    if (name == old || name.isEmpty()) {
        m_preventClose = false;
        return name.isEmpty() ? NameCommit::Empty : NameCommit::Unchanged;
    }
    // Checked after the unchanged case and before any field is set, so a refused name never
    // reaches the record.
    if (m_records.nameTakenElsewhere(name)) {
        m_preventClose = true;
        return NameCommit::Duplicate;
    }
    const EditOutcome outcome = editAsOneStep(
        m_session, QString::fromLatin1(m_traits.nameUndoKey),
        [&](UndoableEdit &edit) {
            m_records.setField(0, name);
            return m_records.save(edit.context());
        });
    if (outcome == EditOutcome::Failed)
        return NameCommit::Failed;
    // Reached only past the failure return: a failed write leaves the close flag as it was.
    m_preventClose = false;
    return old.isEmpty() ? NameCommit::Stored : NameCommit::StoredWithHint;
}

EditOutcome FullViewPresenter::commitFields(const QStringList &texts)
{
    // Requires exactly four texts, also from a kind that shows fewer fields; otherwise the loop
    // below would index past the list.
    if (!m_records.isBound() || texts.size() != FullViewRecords::kFieldCount - 1)
        return EditOutcome::Refused;
    return editAsOneStep(
        m_session, QString::fromLatin1(m_traits.fieldsUndoKey),
        [&](UndoableEdit &edit) {
            // The texts start at 0 but the fields at 1, because field 0 is the name and has its
            // own commit.
            for (int i = 1; i < FullViewRecords::kFieldCount; ++i)
                m_records.setField(i, texts[i - 1]);
            return m_records.save(edit.context());
        });
}

FullViewPresenter::Validation FullViewPresenter::validate(const QString &nameText)
{
    // This path leaves the close flag alone, so a duplicate name refused earlier still holds the
    // view open.
    if (!nameText.isEmpty() || !m_records.isBound())
        return Validation::MayClose;
    m_preventClose = true;
    return m_records.field(0).isEmpty() ? Validation::NeverNamed : Validation::BlankName;
}

int FullViewPresenter::storedTab() const
{
    const std::optional<QString> text = FullViewSettings::value(
        m_session.project(), m_shown, *m_traits.lastTabKey);
    bool read = false;
    const int id = text ? text->toInt(&read) : 0;
    // Covers a failed read, a story without the setting and a text that is no number.
    if (!read)
        return 0;
    if (const int tab = tabOfId(id); tab >= 0)
        return tab;
    // The id one past the tracking tab reads as the facts tab.
    return tabOfId(id - 1) == 6 ? 5 : 0;
}

int FullViewPresenter::tabOfId(qint64 id) const
{
    const int missing = m_traits.missingTab;
    if (id < 0 || id > 6)
        return -1;
    // Ids from the missing tab on shift up by one. With tab 2 missing, id 1 stays 1, id 2 becomes
    // tab 3 and id 5 becomes tab 6; id 6 would be 7 and is refused.
    const int tab = missing >= 0 && id >= missing ? int(id) + 1 : int(id);
    return tab > 6 ? -1 : tab;
}

qint64 FullViewPresenter::idOfTab(int tab) const
{
    const int missing = m_traits.missingTab;
    if (tab < 0 || tab > 6 || tab == missing)
        return -1;
    // The inverse of tabOfId(): with tab 2 missing, tab 3 is stored as 2 and tab 6 as 5. The two
    // must change together, or stored tabs reopen as their neighbours.
    return missing >= 0 && tab > missing ? tab - 1 : tab;
}

bool FullViewPresenter::storeTab(int tab)
{
    const qint64 id = idOfTab(tab);
    if (id < 0)
        return false;
    return FullViewSettings::store(m_session.project(), m_shown,
                                   *m_traits.lastTabKey, QString::number(id));
}

int FullViewPresenter::listTypeOfTab(int tab) const
{
    switch (tab) {
    case 0: return 9;
    case 1: return 10;
    case 2: return 4;
    case 3: return 28;
    case 4: return m_traits.boardsDisplayType;
    case 5: return 19;
    case 6: return 20;
    default: return -1;
    }
}

int FullViewPresenter::barTypeOfTab(int tab) const
{
    // Tabs 1 and 3 have a list type but no bar type, so they fall to the default.
    switch (tab) {
    case 0: return 9;
    case 2: return 4;
    case 4: return m_traits.boardsDisplayType;
    case 5: return 19;
    case 6: return 20;
    default: return -1;
    }
}

bool FullViewPresenter::tearsDownList(int fromTab, int toTab)
{
    return (fromTab == 1 || fromTab == 3) && toTab == 4;
}

bool FullViewPresenter::acceptsImageLink(const QString &dragText) const
{
    return bool(EntityDrops::imageLinkOf(m_session.project(), dragText, m_records.boundUUID()));
}

EditOutcome FullViewPresenter::makePrimaryImage(const QString &dragText)
{
    return EntityDrops::makePrimaryImage(m_session, dragText, m_records.boundUUID());
}

QString FullViewPresenter::addNote(const QString &text)
{
    if (!m_records.isBound())
        return QString();
    return addNoteTo(m_session, m_traits.entityType, m_records.boundUUID(), text);
}

QString FullViewPresenter::addNoteTo(ProjectSession &session, int entityType,
                                     const QString &entityUUID, const QString &text)
{
    if (entityUUID.isEmpty())
        return QString();
    Story &project = session.project();
    const std::shared_ptr<EntityNoteType> type =
        EntityNoteType::getLastEntityNoteTypeForEntityType(project, entityType);
    auto note = std::make_shared<EntityNote>();
    note->setEntityType(entityType);
    note->setEntityUUID(entityUUID);
    // An entity type without any note type yet gives a note with an empty type UUID.
    note->setEntityNoteTypeUUID(type ? type->uuid() : QString());
    note->setNote(text);
    // One above the highest order among the object's notes puts the new one last: after a highest
    // of 4 it gets 5.
    note->setSortOrder(EntityNote::maxEntityNoteSortOrderForEntityUUID(project, entityUUID) + 1);
    const EditOutcome outcome =
        editAsOneStep(session, QStringLiteral("ADDENTITYNOTE"), [&](UndoableEdit &edit) {
            return note->insertIntoDatabase(project, true, edit.context());
        });
    if (outcome != EditOutcome::Changed)
        return QString();
    return note->uuid();
}
