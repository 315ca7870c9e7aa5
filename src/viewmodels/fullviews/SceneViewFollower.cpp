/*
 * Holds what is shown for one bound scene placement and refreshes it when stored records change.
 * Binding goes through the presenter, whose card key then decides which script and picture are
 * loaded. After that, two subscriptions and the picture follower's signal sort each change by the
 * part it touches. Title, page and picture are compared with a held copy and signalled only when
 * they differ, and the script is compared line by line with what is stored before the model is
 * replaced. With nothing bound, both subscriptions return at once.
 */
#include "viewmodels/fullviews/SceneViewFollower.h"

#include "core/Story.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/board/BoardEntity.h"
#include "records/project/ProjectSettings.h"
#include "records/scenes/SceneCard.h"
#include "records/scenes/ScriptVersion.h"
#include "records/scenes/ScriptVersionParagraph.h"
#include "records/world/SceneLocation.h"
#include "session/ProjectSession.h"
#include "session/ComparableFollower.h"
#include "viewmodels/cards/PictureFollower.h"
#include "viewmodels/fullviews/FullViewSettings.h"
#include "viewmodels/editors/AttachmentFiles.h"


using namespace Qt::StringLiterals;

namespace {

bool isRowOf(const RecordChangeRow &row, int table, const QString &key)
{
    return row.table == table && row.key == key;
}

} // namespace

SceneViewFollower::SceneViewFollower(ProjectSession &session, Story &shownStory, QObject *parent)
    : StoryFollower(session, shownStory, parent),
      m_presenter(session, shownStory),
      m_script(session, ScriptModel::writingOf(shownStory.writingStyle())),
      m_pictures(new PictureFollower(session, PictureFollower::Mode::Follow, this))
{
    // Gives m_title its first value; the signal this may emit reaches nobody, as no one can have
    // connected during construction.
    readTitle();
    follow();
}

SceneViewFollower::~SceneViewFollower() = default;

void SceneViewFollower::follow()
{
    // The window title names the story, and the page label the card's page,
    // which a new page count or a move on the board changes.
    m_session.subscribe(
        Follower::SceneViewPage, this,
        {Story::kTableNumber, BoardEntity::kTableNumber, BeatSheet::kTableNumber},
        [this](const MatchedChanges &changes) {
            const QString entity = m_presenter.boardEntityUUID();
            if (entity.isEmpty())
                return;
            if (changes.any([](const RecordChangeRow &row) { return row.table == Story::kTableNumber; }))
                readTitle();
            // The page count of any beat sheet counts, but only the bound placement's own row
            // does. readPage() compares the text, so an unrelated beat sheet causes no signal.
            if (changes.wrote(BeatSheet::kTableNumber, {BeatSheet::PageCountColumn})
                || changes.any([&entity](const RecordChangeRow &row) {
                       return isRowOf(row, BoardEntity::kTableNumber, entity);
                   }))
                readPage();
        });
    // The card's fields, its location and the locations offered, and its script.
    m_session.subscribe(
        Follower::SceneViewCard, this,
        {SceneCard::kTableNumber, ScriptVersion::kTableNumber, ScriptVersionParagraph::kTableNumber,
         SceneLocation::kTableNumber},
        [this](const MatchedChanges &changes) {
            const QString card = m_presenter.sceneCardUUID();
            if (card.isEmpty())
                return;
            const bool cardWritten = changes.any([&card](const RecordChangeRow &row) {
                return isRowOf(row, SceneCard::kTableNumber, card);
            });
            // Unlike the title, the fields are announced without a comparison, so any write to the
            // card's row leads to fieldsChanged.
            if (cardWritten) {
                readTitle();
                emit fieldsChanged();
            }
            // Any location row may alter the list offered, while the card's row matters only when
            // its location column was written. reloadLocations() comes last in the condition, so
            // it runs only for such changes.
            if (changes.any([&card](const RecordChangeRow &row) {
                    return row.table == SceneLocation::kTableNumber
                           || (isRowOf(row, SceneCard::kTableNumber, card)
                               && row.touches(SceneCard::SceneLocationUUIDColumn));
                })
                && m_presenter.reloadLocations())
                emit locationsChanged();
            // The cheap row test comes first, since scriptShowsStored() loads the whole script a
            // second time. When the model already equals the stored lines, as after its own save,
            // it is left untouched and no signal is sent.
            if (changes.any([this](const RecordChangeRow &row) { return writesScript(row); })
                && !scriptShowsStored()) {
                if (!m_script.reload())
                    m_script.load(QString());   // an unreadable script is not written over
                emit scriptChanged();
            }
        });
    // And its picture.
    connect(m_pictures, &PictureFollower::picturesChanged, this, &SceneViewFollower::readPicture);
}

bool SceneViewFollower::bind(const QString &boardEntityUUID)
{
    // The presenter must be bound first: the script, title, page and picture below are all taken
    // from the placement and card it holds.
    bool bound = m_presenter.bind(boardEntityUUID);
    // A failed bind is followed by binding the empty key, so the former card does not stay shown.
    // The result still reports the first attempt.
    if (!bound)
        m_presenter.bind(QString());
    if (!m_script.load(m_presenter.sceneCardUUID()))
        m_script.load(QString());
    // Title and page are assigned directly, without their signals, so a caller has to read them
    // after bind() returns.
    m_title = m_presenter.windowTitle();
    m_page = m_presenter.pageText();
    const QString card = m_presenter.sceneCardUUID();
    // The picture is asked for only after show() has named the card as the one to follow.
    m_pictures->show({{PictureFollower::kSceneCardType, card}});
    m_picture = m_pictures->picture(card);
    return bound;
}

void SceneViewFollower::readTitle()
{
    const QString title = m_presenter.windowTitle();
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged();
}

void SceneViewFollower::readPage()
{
    const QString page = m_presenter.pageText();
    if (page == m_page)
        return;
    m_page = page;
    emit pageChanged();
}

void SceneViewFollower::readPicture()
{
    std::optional<QByteArray> picture = m_pictures->picture(m_presenter.sceneCardUUID());
    if (picture == m_picture)
        return;
    m_picture = std::move(picture);
    emit pictureChanged();
}

// Errs on the side of true: a needless true costs one comparison in scriptShowsStored(), while a
// wrong false would leave an outdated script on view.
bool SceneViewFollower::writesScript(const RecordChangeRow &row) const
{
    const QString version = m_script.scriptVersionUUID();
    // While the script has no version key, the row may be the version just created for this card,
    // so any version row counts.
    if (row.table == ScriptVersion::kTableNumber)
        return version.isEmpty() || row.key == version;
    if (row.table != ScriptVersionParagraph::kTableNumber)
        return false;
    const auto paragraph = records<ScriptVersionParagraph>(m_session.project()).getForUUID(row.key);
    // A paragraph that cannot be found, for instance a deleted one, can no longer tell which
    // version it belonged to, so it counts as well. With version V1 shown, a paragraph found under
    // V2 does not.
    return version.isEmpty() || !paragraph || paragraph->scriptVersionUUID() == version;
}

bool SceneViewFollower::scriptShowsStored() const
{
    // A second script in the same writing is loaded beside the one shown, so the comparison leaves
    // the model being edited as it is.
    SceneScript stored(m_session, m_script.model().writing());
    // A script that cannot be read counts as different; the caller then tries a reload and, if
    // that fails too, shows an empty script.
    if (!stored.load(m_script.sceneCardUUID()))
        return false;
    const std::vector<ScriptModel::SavePlan::Line> held = m_script.model().savePlan().lines;
    const std::vector<ScriptModel::SavePlan::Line> read = stored.model().savePlan().lines;
    if (held.size() != read.size())
        return false;
    for (std::size_t n = 0; n < held.size(); ++n) {
        // Equal text is not enough once a line knows its row. A held line without a uuid matches
        // the same code and text stored under P7, but a held line with uuid P3 does not, and the
        // script is read again.
        if (held[n].code != read[n].code || held[n].text != read[n].text
            || (!held[n].uuid.isEmpty() && held[n].uuid != read[n].uuid))
            return false;
    }
    return true;
}

int SceneViewFollower::storedTab() const
{
    const std::optional<qint64> tab = StorySettings::QMKLastSceneTabSectionSelected.read(
        m_session.project(), m_shown.uuid());
    return tab ? int(*tab) : -1;
}

std::optional<double> SceneViewFollower::storedUpperShare() const
{
    return StorySettings::QMKFullSceneSplitterPercentage.read(m_session.project(),
                                                              m_shown.uuid());
}

// View settings: a write the file refuses costs only the next opening's place.
void SceneViewFollower::storeTab(int tabID)
{
    // The key and the text form both come from the setting that storedTab() reads, so the two must
    // go on using the same one.
    const auto &setting = StorySettings::QMKLastSceneTabSectionSelected;
    FullViewSettings::store(m_session.project(), m_shown, setting.key(),
                            setting.textOf(tabID));
}

void SceneViewFollower::storeUpperShare(double share)
{
    const auto &setting = StorySettings::QMKFullSceneSplitterPercentage;
    FullViewSettings::store(m_session.project(), m_shown, setting.key(),
                            setting.textOf(share));
}

// Describes the state as text lines in a fixed order, so two followers showing the same thing give
// equal lists. Title, page and picture come from the held copies and the rest from the presenter
// and the script model, so a held copy that was not refreshed shows up as a difference.
QStringList SceneViewFollower::snapshot() const
{
    using Field = SceneFullViewPresenter::Field;
    using DateField = SceneFullViewPresenter::DateField;
    QStringList lines;
    lines << u"shows "_s + m_presenter.boardEntityUUID();
    lines << u"title "_s + m_title;
    lines << u"page "_s + m_page;
    for (const auto &[name, field] : {std::pair{"heading", Field::Heading},
                                      std::pair{"description", Field::Description},
                                      std::pair{"emotional change", Field::EmotionalChange},
                                      std::pair{"conflict", Field::Conflict}})
        lines << QLatin1String(name) + u' ' + m_presenter.field(field);
    const SceneCard *card = m_presenter.card();
    // With no card bound the type is written as 0, the same line a card of type 0 gives.
    lines << u"emotional change type %1"_s.arg(card ? card->emotionalChangeType() : 0);
    lines << u"dates %1 to %2"_s.arg(m_presenter.dateText(DateField::Start),
                                     m_presenter.dateText(DateField::End));
    // The colour slots count from 1, not 0.
    for (int slot = 1; slot <= 6; ++slot)
        lines << u"colour %1 %2"_s.arg(slot).arg(m_presenter.colorCode(slot));
    lines << u"locations "_s + m_presenter.locationTitles().join(u'|');
    lines << u"location %1"_s.arg(m_presenter.locationIndex());
    for (const ScriptModel::SavePlan::Line &line : m_script.model().savePlan().lines)
        lines << u"script %1 %2"_s.arg(line.code).arg(line.text);
    lines << u"picture "_s + AttachmentFiles::pictureKey(m_picture);
    return lines;
}

std::unique_ptr<QObject> SceneViewFollower::buildOn(ProjectSession &session) const
{
    std::shared_ptr<Story> story = ComparableFollower::storyOn(session, m_shown.uuid());
    if (!story)
        return nullptr;
    // Built without a parent, so the returned pointer is its only owner; a QObject parent would
    // delete it as well.
    auto built = std::make_unique<SceneViewFollower>(session, *story);
    // Keeps the looked-up story alive for the follower built on it. m_ownStory is declared before
    // the presenter, and members are destroyed in reverse order, so the story is released after
    // the presenter that was given it.
    built->m_ownStory = std::move(story);
    if (!built->bind(m_presenter.boardEntityUUID()))
        return nullptr;
    return built;
}
