/*
 * Binds a board placement together with the scene card it points to and carries out the edits made
 * to that card. Dates, location, colour codes and the emotional-change type are set on the held
 * card and then written by saveCard as one undo step; texts go through SceneBeatText and dropped
 * files and images through EntityDrops. The location list is independent of the bound card and is
 * read on construction and on reloadLocations. Without a bound card the edits return false.
 */
#include "viewmodels/fullviews/SceneFullViewPresenter.h"

#include "core/EntityType.h"
#include "core/DateHelpers.h"
#include "core/Story.h"
#include "core/TextHelpers.h"
#include "platform/StringTable.h"
#include "records/board/BoardEntity.h"
#include "records/picklists/ColorCode.h"
#include "records/scenes/SceneCard.h"
#include "records/world/SceneLocation.h"
#include "session/UndoableEdit.h"
#include "viewmodels/cards/SceneBeatText.h"
#include "viewmodels/fullviews/EntityDrops.h"
#include "viewmodels/fullviews/FullViewPresenter.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 kSceneCardType = entityCode(EntityType::SceneCard);

} // namespace

namespace {

// The six colour-code slots of a card.
struct ColorSlot {
    QString (SceneCard::*get)() const;
    void (SceneCard::*set)(const QString &);
};
// Pairs each slot's getter with its setter, so that one index serves reading and writing. Slots
// count from 1 and the array from 0: slot 3 is kColorSlots[2].
const ColorSlot kColorSlots[6] = {
    {&SceneCard::colorCode1UUID, &SceneCard::setColorCode1UUID},
    {&SceneCard::colorCode2UUID, &SceneCard::setColorCode2UUID},
    {&SceneCard::colorCode3UUID, &SceneCard::setColorCode3UUID},
    {&SceneCard::colorCode4UUID, &SceneCard::setColorCode4UUID},
    {&SceneCard::colorCode5UUID, &SceneCard::setColorCode5UUID},
    {&SceneCard::colorCode6UUID, &SceneCard::setColorCode6UUID},
};

} // namespace

SceneFullViewPresenter::SceneFullViewPresenter(ProjectSession &session, Story &shownStory)
    : m_session(session), m_shownStory(shownStory)
{
    reloadLocations();
}

SceneFullViewPresenter::~SceneFullViewPresenter() = default;

bool SceneFullViewPresenter::bind(const QString &boardEntityUUID)
{
    // Both records go before the lookup, so a failed bind leaves nothing shown rather than the
    // previous scene.
    m_card.release();
    m_entity.release();
    // Showing nothing on request counts as success, unlike a key that finds no placement.
    if (boardEntityUUID.isEmpty())
        return true;
    Story &project = m_session.project();
    m_entity = records<BoardEntity>(project).retainForUUID(boardEntityUUID);
    if (!m_entity)
        return false;
    m_card = records<SceneCard>(project).retainForUUID(m_entity->entityUUID());
    if (!m_card) {
        // A placement is not kept without its card: isBound looks at the card alone, and
        // boardEntity must agree with it.
        m_entity.release();
        return false;
    }
    return true;
}

QString SceneFullViewPresenter::boardEntityUUID() const
{
    return m_entity ? m_entity->uuid() : QString();
}

QString SceneFullViewPresenter::sceneCardUUID() const
{
    return m_card ? m_card->uuid() : QString();
}

QString SceneFullViewPresenter::windowTitle() const
{
    // Both values go into one arg call, which replaces the markers in a single pass; with two
    // chained calls a story title containing "%2" would take in the heading.
    return u"%1 - Scenes - %2"_s.arg(m_shownStory.title(),
                                     m_card ? m_card->sceneHeading() : QString());
}

QString SceneFullViewPresenter::pageText() const
{
    return m_entity ? QString::number(m_entity->pageNumber()) : QString();
}

QString SceneFullViewPresenter::field(Field field) const
{
    if (!m_card)
        return QString();
    switch (field) {
    case Field::Heading:
        return m_card->sceneHeading();
    case Field::Description:
        return m_card->description();
    case Field::EmotionalChange:
        return m_card->emotionalChange();
    case Field::Conflict:
        return m_card->conflict();
    }
    return QString();
}

QString SceneFullViewPresenter::committedText(Field field, const QString &typed)
{
    // The test is for an empty text, not a blank one, so a single space is kept as typed. A
    // heading "int. bar" is stored as "INT. BAR", while a typed conflict keeps its case and an
    // empty description stays empty.
    switch (field) {
    case Field::Heading:
        return (typed.isEmpty() ? localizedString(u"SCENEHEADING"_s) : typed).toUpper();
    case Field::EmotionalChange:
        return typed.isEmpty() ? localizedString(u"EMOTIONALCHANGE"_s).toUpper() : typed;
    case Field::Conflict:
        return typed.isEmpty() ? localizedString(u"CONFLICT"_s).toUpper() : typed;
    case Field::Description:
        break;
    }
    return typed;
}

bool SceneFullViewPresenter::commit(Field field, const QString &typed)
{
    // Unchanged and Refused count as success here too; Failed alone gives false.
    return m_card
           && SceneBeatText::changeScene(m_session, *m_card, field, committedText(field, typed))
                  != EditOutcome::Failed;
}

namespace {

QString storedDate(const SceneCard &card, SceneFullViewPresenter::DateField which)
{
    return which == SceneFullViewPresenter::DateField::Start ? card.startDateTime()
                                                             : card.endDateTime();
}

} // namespace

QString SceneFullViewPresenter::dateText(DateField which) const
{
    if (!m_card)
        return QString();
    return DateHelpers::localizedShortDateTimeStringForDateTime(storedDate(*m_card, which))
        .value_or(QString());
}

QDateTime SceneFullViewPresenter::pickerDate(DateField which) const
{
    const QDateTime stored =
        m_card ? DateHelpers::timeFromString(storedDate(*m_card, which)) : QDateTime();
    // A stored text that does not parse to a valid date opens the picker on the current time as
    // well.
    return stored.isValid() ? stored : QDateTime::currentDateTime();
}

QString SceneFullViewPresenter::dateOrderAlertKey(DateField which, const QDateTime &picked) const
{
    if (!m_card || !picked.isValid())
        return QString();
    const bool start = which == DateField::Start;
    // The picked date is compared with the opposite end of the scene, so the answer does not
    // depend on whether storeDate has already stored the pick.
    const QDateTime other =
        DateHelpers::timeFromString(storedDate(*m_card, start ? DateField::End : DateField::Start));
    if (!other.isValid())
        return QString();
    // Equal dates are in order. With an end of 10:00, a start of 10:30 gives the key and a start
    // of 10:00 gives none.
    if (start)
        return picked > other ? u"STARTDATEBEFOREENDDATE"_s : QString();
    return picked < other ? u"ENDDATEAFTERSTARTDATE"_s : QString();
}

bool SceneFullViewPresenter::storeDate(DateField which, const QDateTime &picked)
{
    if (!m_card)
        return false;
    const QString text =
        picked.isValid() ? DateHelpers::dateTimeStringForTransportingFromDate(picked) : QString();
    if (which == DateField::Start) {
        m_card->setStartDateTime(text);
        return saveCard(u"SCENECHANGE"_s);
    }
    m_card->setEndDateTime(text);
    return saveCard(u"SCENECHANGE"_s);
}

// The views showing the scene follow its row: the edit announces nothing.
bool SceneFullViewPresenter::saveCard(const QString &titleKey)
{
    // The callers have already set the new value on m_card; this writes it. The title is a
    // string-table key, localized here, so callers pass keys and not finished text.
    UndoableEdit edit(m_session, localizedString(titleKey));
    if (!edit.isActive() || !m_card->save(edit.context()))
        return false;
    return edit.commit();
}

bool SceneFullViewPresenter::reloadLocations()
{
    // The read goes into a local list, so that a failure keeps the locations held so far and the
    // combo's indexes stay valid.
    RecordList<SceneLocation> read;
    if (!records<SceneLocation>(m_session.project()).retainAll(read))
        return false;
    read.sort([](const std::shared_ptr<SceneLocation> &a, const std::shared_ptr<SceneLocation> &b) {
        const int order = a->sortSceneLocationsByTitle(*b);
        // Locations whose titles compare equal are ordered by uuid, which gives them the same
        // index after each reload.
        return order != 0 ? order < 0 : a->uuid() < b->uuid();
    });
    m_locations = std::move(read);
    return true;
}

QStringList SceneFullViewPresenter::locationTitles() const
{
    QStringList titles;
    for (const std::shared_ptr<SceneLocation> &location : m_locations)
        titles << location->title();
    return titles;
}

int SceneFullViewPresenter::locationIndex() const
{
    if (!m_card || m_card->sceneLocationUUID().isEmpty())
        return -1;
    const auto &all = m_locations.records();
    const auto found = std::find_if(all.begin(), all.end(), [this](const auto &location) {
        return location->uuid() == m_card->sceneLocationUUID();
    });
    return found == all.end() ? -1 : int(found - all.begin());
}

bool SceneFullViewPresenter::chooseLocation(int index)
{
    if (!m_card)
        return false;
    // An index outside the list clears the location instead of being refused: with three
    // locations, 0 to 2 choose one, and -1 or 3 leaves the card without any.
    const bool listed = index >= 0 && std::size_t(index) < m_locations.size();
    m_card->setSceneLocationUUID(listed ? m_locations[std::size_t(index)]->uuid() : QString());
    return saveCard(u"CHANGEDSCENELOCATION"_s);
}

int SceneFullViewPresenter::indexOfLocationTitle(const QString &name) const
{
    const auto &all = m_locations.records();
    const auto found = std::find_if(all.begin(), all.end(), [&name](const auto &location) {
        // Whole titles are compared, without trimming; among several matches the first in list
        // order wins.
        return location->title().compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == all.end() ? -1 : int(found - all.begin());
}

bool SceneFullViewPresenter::addLocation(const QString &name)
{
    // The name is brought into its stored form before the checks, so " cafe " is tested and
    // inserted as "CAFE".
    const QString title = name.trimmed().toUpper();
    Story &project = m_session.project();
    // m_locations is only as recent as its last reload, so the project is asked as well as the
    // list.
    if (!m_card || title.isEmpty() || locationNameTaken(title)
        || SceneLocation::sceneLocationTitleExistsExceptForSceneLocationUUID(project, title, QString()))
        return false;
    UndoableEdit edit(m_session, localizedString(u"ADDLOCATION"_s));
    if (!edit.isActive())
        return false;
    auto location = std::make_shared<SceneLocation>();
    location->setStoryUUID(project.uuid());
    location->setTitle(title);
    // The new location goes after the others: with a highest sort order of 7 it gets 8. The combo
    // is not affected, as reloadLocations sorts by title.
    location->setSortOrder(SceneLocation::maxSortOrderForSceneLocation(project) + 1);
    if (!location->insertIntoDatabase(project, true, edit.context()))
        return false;
    // The insertion and the card's reference to it share one edit, so a single undo takes back
    // both.
    m_card->setSceneLocationUUID(location->uuid());
    if (!m_card->save(edit.context()) || !edit.commit())
        return false;
    // The list the combo shows, read with the new location (the view reads
    // none while the writer types the name).
    reloadLocations();
    // The location is stored by now, so the outcome of the reload does not change the answer.
    return true;
}

bool SceneFullViewPresenter::cycleEmotionalChange()
{
    if (!m_card)
        return false;
    const qint64 type = m_card->emotionalChangeType();
    if (type < 0 || type > 2)
        return true;                        // an unknown type stays as it is
    // The remainder wraps the last type to the first: 0 becomes 1, 1 becomes 2, and 2 becomes (2 +
    // 1) % 3 = 0.
    m_card->setEmotionalChangeType((type + 1) % 3);
    return saveCard(u"CHANGEDEMOTIONALCHANGE"_s);
}

QString SceneFullViewPresenter::colorCode(int slot) const
{
    if (!m_card || slot < 1 || slot > 6)
        return QString();
    return ((*m_card).*kColorSlots[slot - 1].get)();
}

std::optional<SceneFullViewPresenter::ColorLook> SceneFullViewPresenter::colorLook(int slot) const
{
    const auto code = records<ColorCode>(m_session.project()).getForUUID(colorCode(slot));
    if (!code)
        return std::nullopt;
    return ColorLook{code->fillColor(), code->title()};
}

QString SceneFullViewPresenter::colorCodeOfDrag(const QString &string) const
{
    // For "PreferenceItem:4:ColorCode:K" the parts are numbered 0 to 3 and the key K is part 3.
    // The row in part 1 is not examined, and parts after the key are ignored.
    const QStringList parts = string.split(u':');
    if (parts.size() < 4 || parts[0] != u"PreferenceItem"_s || parts[2] != u"ColorCode"_s)
        return QString();
    const Retained<ColorCode> code = records<ColorCode>(m_session.project()).retainForUUID(parts[3]);
    return code ? code->uuid() : QString();
}

bool SceneFullViewPresenter::dropColorCode(int slot, const QString &string)
{
    const QString uuid = colorCodeOfDrag(string);
    // The empty check must come first: setColorCode takes an empty uuid as the order to empty the
    // slot, so a drag of some other text would otherwise erase the code there.
    return !uuid.isEmpty() && setColorCode(slot, uuid);
}

bool SceneFullViewPresenter::clearColorCode(int slot)
{
    return setColorCode(slot, QString());
}

bool SceneFullViewPresenter::setColorCode(int slot, const QString &uuid)
{
    // The range check guards the array access below, as slot 0 or 7 would fall outside the six
    // entries.
    if (!m_card || slot < 1 || slot > 6)
        return false;
    const ColorSlot &colorSlot = kColorSlots[slot - 1];
    ((*m_card).*colorSlot.set)(uuid);
    return saveCard(u"CHANGESCENECOLORCODE"_s);
}

bool SceneFullViewPresenter::dropText(const QString &text)
{
    // The answer of addNoteTo is read as a key: an empty one means that no note was stored.
    return m_card
           && !FullViewPresenter::addNoteTo(m_session, kSceneCardType, m_card->uuid(), text).isEmpty();
}

bool SceneFullViewPresenter::dropFile(const QString &path, bool onPicture)
{
    if (!m_card)
        return false;
    // Another kind of file dropped on the picture is still attached, only not as the primary
    // image.
    const bool primary = onPicture && TextHelpers::stringIsImageFile(path);
    return !EntityDrops::attachFile(m_session, m_shownStory, {kSceneCardType, m_card->uuid()},
                                    path, primary)
                .isEmpty();
}

bool SceneFullViewPresenter::dropImageData(const QByteArray &data, bool onPicture)
{
    if (!m_card)
        return false;
    // Unlike dropFile, this makes no image test of its own; the place of the drop alone decides
    // whether the image becomes primary.
    return !EntityDrops::attachImageData(m_session, m_shownStory, {kSceneCardType, m_card->uuid()},
                                         data, onPicture)
                .isEmpty();
}

bool SceneFullViewPresenter::acceptsImageLink(const QString &dragText) const
{
    return m_card && bool(EntityDrops::imageLinkOf(m_session.project(), dragText, m_card->uuid()));
}

bool SceneFullViewPresenter::dropImageLink(const QString &dragText)
{
    // Only Changed counts, in contrast to commit: dropping the link of the image that is already
    // primary stores no step and gives false.
    return m_card
           && EntityDrops::makePrimaryImage(m_session, dragText, m_card->uuid())
                  == EditOutcome::Changed;
}
