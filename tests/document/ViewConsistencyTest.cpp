#include "DocumentFixture.h"
#include "ListRowDrags.h"
#include "ViewSnapshots.h"
#include "WindowDrops.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "core/EntityType.h"
#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "document/Document.h"
#include "document/EpisodeWindows.h"
#include "document/DocumentController.h"
#include "document/MainWindowController.h"
#include "viewmodels/storyworld/StoryWorldCommands.h"
#include "records/board/Board.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardEntityPayoff.h"
#include "records/board/BoardEntitySetup.h"
#include "records/board/BoardFilterEntity.h"
#include "records/board/BoardLabel.h"
#include "records/board/BoardSequence.h"
#include "records/board/BoardSequenceBoardSceneCard.h"
#include "records/annotations/EntityFact.h"
#include "records/annotations/EntityNote.h"
#include "records/annotations/EntityTracking.h"
#include "records/beatsheets/Act.h"
#include "records/beatsheets/BeatSheetReview.h"
#include "records/beatsheets/BeatSheetReviewBeat.h"
#include "records/picklists/BoardLabelType.h"
#include "records/picklists/ColorCode.h"
#include "records/picklists/EntityAttachmentType.h"
#include "records/picklists/EntityFactTopic.h"
#include "records/picklists/EntityTrackingType.h"
#include "records/picklists/RelationshipMemberType.h"
#include "records/picklists/SequenceType.h"
#include "records/project/LoglineReview.h"
#include "records/project/ReportSetting.h"
#include "records/project/SavedSearch.h"
#include "records/project/Writer.h"
#include "records/scenes/SceneCardRelationship.h"
#include "records/scenes/SceneCardThing.h"
#include "records/scenes/ScriptVersion.h"
#include "records/scenes/ScriptVersionParagraph.h"
#include "records/setups/PayoffEntity.h"
#include "records/world/RelationshipMemberConflict.h"
#include "core/ScriptStyle.h"
#include "records/beatsheets/Beat.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/beatsheets/BeatSheetSection.h"
#include "records/beatsheets/BeatSheetStyle.h"
#include "records/picklists/AttachmentType.h"
#include "records/picklists/CharacterType.h"
#include "records/picklists/NoteType.h"
#include "records/picklists/EntityNoteType.h"
#include "records/picklists/RelationshipType.h"
#include "records/project/Genre.h"
#include "records/project/GreenlightChecklistQuestion.h"
#include "records/project/Logline.h"
#include "records/project/StoryGroup.h"
#include "records/scenes/SceneCard.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/RelationshipMember.h"
#include "records/scenes/Note.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"
#include "records/setups/SetupEntity.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"
#include "session/ProjectSession.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "views/beats/BeatSection.h"
#include "views/boards/BoardsSection.h"
#include "views/cards/SequenceCardViewController.h"
#include "views/common/BeatSectionTabViewController.h"
#include "views/beats/BeatSheetSelectorViewController.h"
#include "views/beats/TitleLoglineViewController.h"
#include "views/beats/TitlePaneSection.h"
#include "views/boards/ScriptCommands.h"
#include "interchange/FinalDraftWriter.h"
#include "controls/AlertViewController.h"
#include "controls/CustomTextField.h"
#include "platform/StringTable.h"
#include "session/ComparableFollower.h"
#include "session/RecordSubscriptions.h"
#include "projectfile/ProjectFile.h"
#include "views/fullviews/BeatFullView.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewFrame.h"
#include "views/fullviews/FullViewSliderItem.h"
#include "views/fullviews/SceneFullViewWindow.h"
#include "views/fullviews/SetupPayoffView.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"
#include "views/notes/GeneralNotesSection.h"
#include "TabStripClicks.h"
#include "app/preferences/BeatSheetStylesWindow.h"
#include "app/preferences/PreferenceListWindow.h"
#include "app/preferences/Preferences.h"
#include "viewmodels/cardlists/PreferenceListModel.h"
#include "views/cardlists/PreferenceItemRow.h"
#include "views/cardlists/PreferenceListView.h"
#include "views/cardlists/PreferenceTitleSheet.h"
#include "views/fullviews/FieldTextEdit.h"

#include <QAction>
#include <QBuffer>
#include <QApplication>
#include <QCoreApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QRandomGenerator>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <initializer_list>
#include <iostream>
#include <optional>
#include <span>
#include <vector>

namespace {

struct Kind {
    const char *name;
    ProjectKind project;
};

const Kind kKinds[] = {{"Movie", {1, 1}}, {"TVSeries", {2, 2}}, {"NovelByChapter", {4, 3}}};

// The sessions run in blocks, each block one case, so that the shards of the
// program share them: kBlocks per kind of project, kSessions sessions each
// (54 in all, three a process, so that each stays short on a busy machine),
// unless the program is run with --view-consistency-sessions=N (N in all);
// --view-consistency-seed=S starts the seeds elsewhere.
constexpr int kBlocks = 6;
constexpr int kSessions = 3;

struct Block {
    Kind kind;
    int block;
};

std::vector<Block> blocks()
{
    std::vector<Block> all;
    for (const Kind &kind : kKinds) {
        for (int block = 0; block < kBlocks; ++block)
            all.push_back({kind, block});
    }
    return all;
}

int argumentValue(const QString &name, int fallback)
{
    const QString prefix = QStringLiteral("--%1=").arg(name);
    for (const QString &argument : QCoreApplication::arguments()) {
        if (argument.startsWith(prefix))
            return argument.mid(prefix.size()).toInt();
    }
    return fallback;
}

constexpr int kSteps = 30;

// The pick-list window of the character types (its list type).
constexpr int kCharacterTypes = 1;

// The first line where two snapshots part, for a failure's message.
QString firstParting(const QStringList &held, const QStringList &afresh)
{
    for (qsizetype line = 0; line < std::max(held.size(), afresh.size()); ++line) {
        const QString shown = line < held.size() ? held.at(line) : QStringLiteral("(nothing)");
        const QString read = line < afresh.size() ? afresh.at(line) : QStringLiteral("(nothing)");
        if (shown != read)
            return QStringLiteral("line %1: holds \"%2\"\n  afresh \"%3\"").arg(line).arg(shown, read);
    }
    return QString();
}

// Every live follower of the session holds what the same follower built on
// the file opened afresh (headless: a project object and a session, no
// window) holds; the differences, each naming its row and the first line
// where the two part (empty: none); only those of one row where only names it.
QString followersDiffer(DocumentFixture &fixture, const QString &file, ProjectSession &session,
                        std::optional<Follower> only = std::nullopt)
{
    static int copies = 0;
    const QString copy = fixture.path(QStringLiteral("followers-%1.qmkiv").arg(++copies));
    if (!ViewSnapshots::copyProject(file, copy))
        return QStringLiteral("the file could not be copied");
    QStringList differences;
    {
        std::unique_ptr<ProjectFile> opened = ProjectFile::open(copy);
        if (!opened)
            return QStringLiteral("the copy did not open");
        auto fresh = std::make_unique<ProjectSession>(opened->story());
        for (const auto &[row, contexts] : session.subscriptions().liveContexts()) {
            if (only && row != *only)
                continue;
            const QString name = QString::fromLatin1(Followers::name(row));
            for (QObject *context : contexts) {
                const auto *follower = dynamic_cast<const ComparableFollower *>(context);
                if (!follower) {
                    differences << name + QStringLiteral(": its follower holds no snapshot");
                    continue;
                }
                const std::unique_ptr<QObject> built = follower->buildOn(*fresh);
                const auto *again = dynamic_cast<const ComparableFollower *>(built.get());
                if (!again) {
                    differences << name + QStringLiteral(": the follower could not be built on the file");
                    continue;
                }
                if (const QString parting = firstParting(follower->snapshot(), again->snapshot()); !parting.isEmpty())
                    differences << name + QStringLiteral(" ") + parting;
            }
        }
        fresh.reset();                      // before the project object it observes
    }
    QFile::remove(copy);
    return differences.join(u'\n');
}

// One session: a project of the kind in its window, with a character and a
// thing full view and a scene full view open (and, in a series, the window of
// its first episode); every step one edit through a window, or Undo or Redo.
class Session
{
public:
    Session(DocumentFixture &fixture, const Kind &kind, quint32 seed, int steps = kSteps)
        : m_fixture(fixture), m_random(seed), m_steps(steps)
    {
        RecordSubscriptions::sitesSinceAsked();    // what came before is not this session's
        m_file = fixture.completedProjectFile(kind.project,
                                              QStringLiteral("%1-%2").arg(kind.name).arg(seed));
        m_document = fixture.open(m_file);
        if (!m_document)
            return;
        m_document->windowBecameKey();
        m_undo = fixture.app().menus().action(MenuItem::mnuEUndo);
        m_redo = fixture.app().menus().action(MenuItem::mnuERedo);
        Story &project = *m_document->currentStory();
        // Ann of the first character type, whose stripe her board card draws.
        const QString characterType = CharacterType::firstCharacterTypeUUID(project);
        for (const char *name : {"Ann", "Bob"}) {
            inserted<Character>(project, [&](Character &made) {
                made.setCharacterName(QString::fromLatin1(name));
                made.setStoryUUID(project.uuid());
                if (qstrcmp(name, "Ann") == 0)
                    made.setCharacterTypeUUID(characterType);
            });
        }
        auto thing = inserted<Thing>(project, [&](Thing &made) {
            made.setTitle(QStringLiteral("Locket"));
            made.setStoryUUID(project.uuid());
        });
        const QString character = fileValue(
            m_file, QStringLiteral("SELECT CharacterUUID FROM tblCharacter WHERE DeletedFlag = 0 "
                                   "ORDER BY rowid LIMIT 1"));
        // Ann's card on the board shown, the holding area open.
        Board *board = m_document->boards() ? m_document->boards()->currentBoard() : nullptr;
        if (board && !board->beatBoardSections.empty()) {
            inserted<BoardEntity>(project, [&](BoardEntity &entity) {
                entity.setBoardUUID(board->boardUUID());
                entity.setEntityType(1);
                entity.setEntityUUID(character);
                entity.setOnBoardFlag(1);
                entity.setWidth(300);
                entity.setHeight(70);
                entity.setBeatBoardSectionUUID(board->beatBoardSections.front()->uuid());
            });
        }
        // A relationship of Ann and the locket, its window open below.
        std::shared_ptr<Relationship> relationship;
        if (thing) {
            relationship = inserted<Relationship>(project, [&](Relationship &made) {
                made.setTitle(QStringLiteral("Keepers"));
                made.setStoryUUID(project.uuid());
                made.setRelationshipTypeUUID(fileValue(
                    m_file, QStringLiteral("SELECT RelationshipTypeUUID FROM tblRelationshipType "
                                           "WHERE DeletedFlag = 0 ORDER BY rowid LIMIT 1")));
            });
        }
        if (relationship) {
            const std::pair<int, QString> members[] = {{1, character}, {3, thing->uuid()}};
            for (const auto &[type, uuid] : members) {
                // Of a member type of its kind, whose title the relationship's card draws.
                const QString memberType = fileValue(
                    m_file, QStringLiteral("SELECT RelationshipMemberTypeUUID FROM tblRelationshipMemberType "
                                           "WHERE DeletedFlag = 0 AND EntityType = %1 ORDER BY rowid LIMIT 1")
                                .arg(type));
                inserted<RelationshipMember>(project, [&](RelationshipMember &made) {
                    made.setRelationshipUUID(relationship->uuid());
                    made.setEntityType(type);
                    made.setEntityUUID(uuid);
                    made.setRelationshipMemberTypeUUID(memberType);
                    made.setDescription(QStringLiteral("Keeps it"));
                    made.setSortOrder(type);
                });
            }
        }
        // Ann, the locket and the relationship pictured, for steps that
        // delete a picture their cards and windows show.
        RecordChanges pictures;
        givePicture(EntityType::Character, character, pictures);
        if (thing)
            givePicture(EntityType::Thing, thing->uuid(), pictures);
        if (relationship)
            givePicture(EntityType::Relationship, relationship->uuid(), pictures);
        // A location, its window open below.
        const auto location = inserted<SceneLocation>(project, [&](SceneLocation &made) {
            made.setTitle(QStringLiteral("HARBOUR"));
            made.setStoryUUID(project.uuid());
        });
        // A set-up with its pay-off, its window open below.
        const auto payoff = inserted<Payoff>(project, [&](Payoff &made) {
            made.setTitle(QStringLiteral("SHOT"));
            made.setDescription(QStringLiteral("answered"));
            made.setStoryUUID(project.uuid());
        });
        const auto setup = inserted<Setup>(project, [&](Setup &made) {
            made.setTitle(QStringLiteral("GUN"));
            made.setDescription(QStringLiteral("planted"));
            made.setStoryUUID(project.uuid());
            made.setPayoffUUID(payoff ? payoff->uuid() : QString());
        });
        project.setBlotboxSectionShowing(1);
        project.setGeneralNotesSectionShowing(1);
        ChangeContext none;
        project.save(none);                 // in the file, for the window opened afresh
        RecordChanges opened;               // and the window laid out for it
        opened.setSource(RecordChanges::Source::Sync);
        opened.add(Story::kTableNumber, project.uuid(), RecordChange::Updated,
                   {Story::BlotboxSectionShowingColumn, Story::GeneralNotesSectionShowingColumn});
        m_document->session()->publishChanges(opened);
        m_document->sections().boardsSection->reload();
        m_document->sections().fullViews->open(FullViewKind::Character, character);
        if (thing) {
            m_document->sections().fullViews->open(FullViewKind::Thing, thing->uuid());
            showTab(FullViewKind::Thing, 2);        // its relationships
        }
        if (relationship)
            m_document->sections().fullViews->open(FullViewKind::Relationship, relationship->uuid());
        const QString card = fileValue(
            m_file, QStringLiteral("SELECT BoardEntityUUID FROM tblBoardEntity WHERE EntityType = 7 "
                                   "AND DeletedFlag = 0 ORDER BY rowid LIMIT 1"));
        if (!card.isEmpty() && m_document->sections().fullViews->open(FullViewKind::SceneCard, card)) {
            // Its characters tab, whose chooser offers the characters not linked.
            if (SceneFullView *scene = ViewSnapshots::sceneView(*m_document))
                clickTab(scene->tabStrip(), 2);
        }
        if (!card.isEmpty())
            m_document->sections().fullViews->open(FullViewKind::SceneCard, card);
        if (setup)
            m_document->sections().fullViews->open(FullViewKind::Setup, setup->uuid());
        if (location)
            m_document->sections().fullViews->open(FullViewKind::SceneLocation, location->uuid());
        const QString beat = fileValue(
            m_file, QStringLiteral("SELECT BeatUUID FROM tblBeat WHERE DeletedFlag = 0 ORDER BY rowid LIMIT 1"));
        if (!beat.isEmpty())
            m_document->sections().fullViews->open(FullViewKind::Beat, beat);
        openPreferenceWindowsOnce();
        if (kind.project.fileType == 2) {
            const QString episode = fileValue(
                m_file, QStringLiteral("SELECT StoryUUID FROM tblStory WHERE StoryGroupUUID <> '' "
                                       "AND DeletedFlag = 0 ORDER BY StoryNumber LIMIT 1"));
            if (!episode.isEmpty())
                m_episode = m_document->episodes().open(episode);
        }
        ViewSnapshots::makeKey(*m_document);
        QApplication::processEvents();
    }

    ~Session()
    {
        // The windows a last step left open are closed as the writer closes them.
        if (m_document)
            closePreferenceWindows();
        if (m_document && m_document->mainWindowController())
            m_document->mainWindowController()->closeCurrentProject();
        m_fixture.settle();
    }

    bool isOpen() const { return m_document != nullptr; }
    // Off, the steps are taken without comparing anything (to note the sites
    // they subscribe from).
    void setComparing(bool comparing) { m_comparing = comparing; }
    // On, a step that shows many windows in turn compares each (to catch a
    // site switched off); off, the windows are compared after the step.
    void setComparingEachWindow(bool each) { m_comparingEachWindow = each; }
    // With a site switched off, the steps are compared only once a change
    // was withheld from it since `before` (RecordSubscriptions::withheld):
    // until then every view holds what it holds with the site on, which the
    // run without a switch compared.
    void compareOnceWithheldSince(int before) { m_withheldBefore = before; }
    const QStringList &log() const { return m_log; }
    // The sites subscribed from since it began while the sites are noted
    // (RecordSubscriptions::noteSites): its windows', its steps' and its
    // comparisons'. A site switched off that it did not reach leaves its run
    // as it was.
    QSet<QString> reached()
    {
        const QStringList sites = RecordSubscriptions::sitesSinceAsked();
        return QSet<QString>(sites.begin(), sites.end());
    }

    // Runs the steps; the first step whose views differ from the file opened
    // afresh (0: none).
    int run()
    {
        for (int step = 1; step <= m_steps; ++step) {
            if (!this->step(nullptr, step == m_steps))
                return step;
        }
        return 0;
    }

    // Runs the named steps in turn; the first whose views differ from the
    // file opened afresh (0: none). A script's paths are the ones random
    // sessions meet seldom: every window is compared after each of its steps.
    int run(const std::vector<const char *> &script)
    {
        m_windowsEvery = 1;
        for (std::size_t step = 0; step < script.size(); ++step) {
            if (!this->step(script[step], step + 1 == script.size()))
                return int(step) + 1;
        }
        return 0;
    }

    // How many steps were followed by the comparison of every window.
    int windowComparisons() const { return m_windowComparisons; }

    // One step, the one named or a random one; false when a view does not
    // show what it shows built afresh (the difference is in mismatch). The
    // last step of a session compares every window too.
    bool step(const char *named = nullptr, bool last = false)
    {
        std::vector<std::pair<const char *, std::function<bool()>>> steps{
            {"add a thing with the full view's +", [this] { return addInFullView(FullViewKind::Thing); }},
            {"delete the thing shown in its full view",
             [this] { return deleteInFullView(FullViewKind::Thing); }},
            {"delete the character shown in its full view",
             [this] { return deleteInFullView(FullViewKind::Character); }},
            {"add a thing from the Story menu",
             [this] { return !m_document->storyWorld()->addThing().isEmpty(); }},
            {"add a location from the Story menu",
             [this] { return !m_document->storyWorld()->addLocation().isEmpty(); }},
            {"rename the character in its full view", [this] { return renameCharacter(); }},
            {"show another tab of the beat section", [this] { return showTab(); }},
            {"move a board card to the holding area", [this] { return toHoldingArea(); }},
            {"delete a card of the board", [this] { return deleteCard(); }},
            {"type a page count", [this] { return typePageCount(); }},
            {"drag a board card to another place", [this] { return moveCard(); }},
            {"drag a board card to another place, then Edit > Undo",
             [this] { return moveCard() && (QApplication::processEvents(), trigger(m_undo)); }},
            {"drop a character on a scene card of the board", [this] { return linkByDrop(); }},
            {"drag a row of the beat section's list to another place", [this] { return reorderList(); }},
            {"a partner's batch renames the thing", [this] { return partnerRenames(); }},
            {"a partner's batch writes a row of each family", [this] { return partnerBatch(); }},
            {"a partner's batch gives the character shown a picture",
             [this] { return partnerGivesPicture(FullViewKind::Character, EntityType::Character); }},
            {"a partner's batch gives the thing shown a picture",
             [this] { return partnerGivesPicture(FullViewKind::Thing, EntityType::Thing); }},
            {"a partner's batch gives the relationship shown a picture",
             [this] { return partnerGivesPicture(FullViewKind::Relationship, EntityType::Relationship); }},
            {"a partner's batch deletes the picture of the character shown",
             [this] { return partnerDeletesPicture(FullViewKind::Character); }},
            {"a partner's batch deletes the picture of the thing shown",
             [this] { return partnerDeletesPicture(FullViewKind::Thing); }},
            {"a partner's batch deletes the picture of the relationship shown",
             [this] { return partnerDeletesPicture(FullViewKind::Relationship); }},
            {"a partner's batch shows or hides the holding area", [this] { return partnerHolds(); }},
            {"show a tab of the thing's full view",
             [this] { return showTab(FullViewKind::Thing, m_random.bounded(4)); }},
            {"a partner's batch writes a member of the relationship",
             [this] { return partnerWritesMember(); }},
            {"double-click the notes board", [this] { return addNoteOnBoard(); }},
            {"drag a card of the notes board", [this] { return moveNote(); }},
            {"choose a layout of the notes board in the View menu", [this] { return chooseNotesLayout(); }},
            {"a partner's batch writes a note of the notes board", [this] { return partnerWritesNote(); }},
            {"add a character type in its pick-list window",
             [this] { return addToList(MenuItem::mnuQMKPCharacterTypes, kCharacterTypes, "Type"); }},
            {"add a scene-card colour code, a sequence type, a label type or an act in its pick-list window",
             [this] { return addToBoardList(); }},
            {"a partner's batch retitles a character type, its pick-list window open",
             [this] {
                 return partnerRetitles<CharacterType>(openListWindow(MenuItem::mnuQMKPCharacterTypes, kCharacterTypes), "CharacterTypeUUID", "tblCharacterType", "Kind");
             }},
            {"add a beat-sheet style in the styles window", [this] { return addStyle(); }},
            {"a partner's batch retitles a beat-sheet style, the styles window open",
             [this] {
                 return partnerRetitles<BeatSheetStyle>(openStylesWindow(), "BeatSheetStyleUUID", "tblBeatSheetStyle",
                                                        "Style");
             }},
            {"add a set-up with the full view's +", [this] { return addInFullView(FullViewKind::Setup); }},
            {"delete the set-up shown in its full view", [this] { return deleteInFullView(FullViewKind::Setup); }},
            {"a partner's batch writes the set-up shown or its pay-off",
             [this] { return partnerWritesSetup(); }},
            {"type in the beat full view's reminders", [this] { return typeReminders(); }},
            {"rest the mouse on a card of the scene window's slider; a partner's batch writes its scene",
             [this] { return partnerWritesHoveredScene(); }},
            {"a partner's batch writes the reminders of the beat shown", [this] { return partnerWritesReminders(); }},
            {"open the green-light list from the Story menu and tick an answer", [this] { return tickAnswer(); }},
            {"a partner's batch answers a question, the green-light list open",
             [this] { return partnerAnswers(); }},
            {"a partner's batch writes a row of each list of the project",
             [this] { return partnerWritesLists(); }},
            {"a partner's batch writes the board shown, its labels, sequences, filter and links",
             [this] { return partnerWritesBoard(); }},
            {"a partner's batch moves a sequence and a label of the board", [this] { return partnerMovesSequence(); }},
            {"drag a sequence of the board to another place", [this] { return moveSequence(); }},
            {"Edit > Undo", [this] { return trigger(m_undo); }},
            {"Edit > Undo", [this] { return trigger(m_undo); }},
            {"Edit > Redo", [this] { return trigger(m_redo); }},
        };
        // Steps only a script names, for paths the random sessions meet seldom.
        const std::size_t dealt = steps.size();
        steps.insert(steps.end(), {
            {"rest the mouse on a card of the scene window's slider; a partner's batch gives its card another page",
             [this] { return partnerWritesHoveredPage(); }},
            {"a partner's batch links every object to the set-up shown", [this] { return partnerLinksEvery(); }},
            {"a partner's batch moves a card of the board", [this] { return partnerMovesCard(); }},
            // A script's alone for now: dealt in the random sessions (Movie,
            // seed 1), a board card dragged later over the holding area and
            // let go where it stood keeps the page its place gives since a
            // partner's batch gave the beat sheet another page count, while
            // its row keeps the page stored before.
            {"a partner's batch retitles an act, the styles window open",
             [this] { return partnerRetitles<Act>(openStylesWindow(), "ActUUID", "tblAct", "Act"); }},
            {"type a title and press Return, then Edit > Undo with the focus still in the field",
             [this] { return typeThenUndo(false); }},
            {"type a logline and press Return, then Edit > Undo with the focus still in the field",
             [this] { return typeThenUndo(true); }},
            {"click in the title field; a partner's batch retitles the project",
             [this] { return partnerRetitlesProjectWhileFocused(); }},
            {"a partner's batch recolours and retitles a type of each kind", [this] { return partnerRecoloursTypes(); }},
            {"drop the relationship shown on the board", [this] { return dropRelationshipOnBoard(); }},
            {"show the pay-offs list of the beat section", [this] { return showBeatSectionTab(6); }},
            {"a partner's batch gives the objects shown a tracking entry, a note, a fact, a file and a link, each on its tab",
             [this] { return partnerAnnotatesShown(); }},
            {"a partner's batch writes the links of the set-up shown", [this] { return partnerWritesSetupLinks(); }},
            {"a partner's batch links the pay-off to the scene shown and the character to it, then the location too and writes its link",
             [this] { return partnerLinksPayoffShownInScene(); }},
            {"a partner's batch retitles the location shown",
             [this] { return partnerRetitlesShown<SceneLocation>(FullViewKind::SceneLocation); }},
            {"a partner's batch retitles the relationship shown",
             [this] { return partnerRetitlesShown<Relationship>(FullViewKind::Relationship); }},
            {"unlink the pay-off of the set-up shown in its full view", [this] { return unlinkPayoff(); }},
            {"link the set-up shown to a free pay-off in its full view", [this] { return linkFreePayoff(); }},
            {"import a Final Draft script from the File menu", [this] { return importScript(); }},
            {"a partner's batch retitles a row of each pick list, its window open in turn",
             [this] { return partnerRetitlesEveryList(); }},
        });
        closePreferenceWindows();
        leaveSliderCard();
        // The steps are dealt as from a shuffled deck: a session takes every
        // kind of step once before it takes any again, so that its kSteps
        // steps reach the windows and families evenly.
        std::size_t kind = 0;
        if (named) {
            while (kind < steps.size() && qstrcmp(steps[kind].first, named) != 0)
                ++kind;
            if (kind == steps.size()) {
                mismatch = QStringLiteral("no step is named \"%1\"").arg(QLatin1String(named));
                return false;
            }
        } else {
            if (m_deck.empty()) {
                for (int each = 0; each < int(dealt); ++each)
                    m_deck.push_back(each);
                std::shuffle(m_deck.begin(), m_deck.end(), m_random);
            }
            kind = std::size_t(m_deck.back());
            m_deck.pop_back();
        }
        const auto &[name, action] = steps[kind];
        m_stepMismatch.clear();
        const bool done = action();
        m_log << QString::fromLatin1(name) + (done ? QString() : QStringLiteral(" (nothing)"));
        if (!m_stepMismatch.isEmpty()) {
            mismatch = m_stepMismatch;
            return false;
        }
        QApplication::processEvents();
        // An editor the step opened is closed as the writer leaves it, an
        // alert it left open answered with its first button.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            for (QWidget *editor : window->findChildren<QWidget *>()) {
                if (editor->inherits("PopoverEditor") && editor->isVisible())
                    editor->close();
            }
        }
        QApplication::processEvents();
        if (AlertViewController *alert = shownAlert())
            clickAlertButton(alert, 1);
        m_fixture.settle();
        return consistent(last);
    }

    QString mismatch;

private:
    bool comparingNow() const
    {
        return m_comparing && (!m_withheldBefore || RecordSubscriptions::withheld() > *m_withheldBefore);
    }

    // Every live follower holds what the same follower built on the file
    // opened afresh holds; and, at the session's end, after each step of a
    // script (or every --view-consistency-window-every=N steps), every open
    // window shows what the same windows show on the file opened afresh. The
    // open views are not read again.
    bool consistent(bool last)
    {
        if (!comparingNow()) {
            ViewSnapshots::makeKey(*m_document);
            QApplication::processEvents();
            return true;
        }
        mismatch = followersDiffer(m_fixture, m_file, *m_document->session());
        if (!mismatch.isEmpty())
            return false;
        const int every = m_windowsEvery;
        ++m_stepsTaken;
        if (!last && (every <= 0 || m_stepsTaken % every != 0)) {
            // The project window is the key one again, as the comparison of
            // the windows leaves it, so that the next step starts there.
            ViewSnapshots::makeKey(*m_document);
            QApplication::processEvents();
            return true;
        }
        ++m_windowComparisons;
        const QStringList shown = ViewSnapshots::everyWindow(*m_document, m_episode);
        const QStringList fresh = ViewSnapshots::afresh(m_fixture, m_file, *m_document, m_episode);
        mismatch = QString::fromStdString(ViewSnapshots::difference(shown, fresh));
        return mismatch.isEmpty();
    }

    FullObjectViewController *objects(FullViewKind kind) const
    {
        FullViewWindow *window = m_document->sections().fullViews->window(kind);
        return window ? window->objectView() : nullptr;
    }

    bool addInFullView(FullViewKind kind)
    {
        FullObjectViewController *view = objects(kind);
        if (!view)
            return false;
        QTest::mouseClick(view->addButton(), Qt::LeftButton);
        // A name, so that the new object may stay when the view moves on; a
        // name of its own: typed again, a name another thing has stays in the
        // field while the file keeps the new thing untitled (a stale field,
        // left to the full views' owners).
        if (FullViewFrame *frame = view->fullView()) {
            frame->nameField()->setFocus();
            QTest::keyClicks(frame->nameField(), QStringLiteral("New %1").arg(++m_added));
            QTest::keyClick(frame->nameField(), Qt::Key_Tab);
            frame->endEditing();            // where the focus would have left the field
        }
        return true;
    }

    bool deleteInFullView(FullViewKind kind)
    {
        FullObjectViewController *view = objects(kind);
        if (!view || view->sliderItems().size() < 2)
            return false;
        view->deleteCurrentObject();
        return true;
    }

    bool renameCharacter()
    {
        FullObjectViewController *view = objects(FullViewKind::Character);
        FullViewFrame *frame = view ? view->fullView() : nullptr;
        if (!frame)
            return false;
        frame->nameField()->setFocus();
        QTest::keyClicks(frame->nameField(), QString(QChar(u'a' + m_random.bounded(26))));
        QTest::keyClick(frame->nameField(), Qt::Key_Tab);
        frame->endEditing();                // where the focus would have left the field
        return true;
    }

    bool showTab()
    {
        BeatSectionTabViewController *strip = m_document->sections().beatSection->tabStrip();
        QPushButton *button = strip ? strip->button(1 + m_random.bounded(4)) : nullptr;
        if (!button || !button->isVisible())
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }

    // A click on the tab of the beat section's strip that carries the id.
    bool showBeatSectionTab(qint64 id)
    {
        return clickTab(m_document->sections().beatSection->tabStrip(), id);
    }

    // The relationship the relationship window shows, dragged from its list
    // and dropped on an empty place of the board shown: its card stands there.
    bool dropRelationshipOnBoard()
    {
        // Dragged from the project window's lists: the window is the key one.
        ViewSnapshots::makeKey(*m_document);
        QApplication::processEvents();
        BoardViewController *canvas = m_document->sections().boardsSection->canvas();
        const QString relationship = shownRelationship();
        if (!canvas || relationship.isEmpty())
            return false;
        // In the part of the board the window shows, where no card stands.
        QWidget *board = canvas->view();
        const QRect seen = board->visibleRegion().boundingRect();
        for (int y = seen.top() + seen.height() / 2; y < seen.bottom() - 40; y += 40) {
            for (int x = seen.left() + 40; x < seen.right() - 40; x += 80) {
                if (!board->childAt(x, y))
                    return dropStrings(board, {QStringLiteral("Relationship:") + relationship},
                                       Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, QPoint(x, y));
            }
        }
        return false;
    }

    // Each link of the set-up the set-up window shows takes another
    // description, as a partner's batch.
    bool partnerWritesSetupLinks()
    {
        const QString setup = shownObject(FullViewKind::Setup);
        const QStringList links =
            setup.isEmpty() ? QStringList()
                            : fileValue(m_file, QStringLiteral("SELECT group_concat(SetupEntityUUID, ' ') FROM "
                                                               "tblSetupEntity WHERE DeletedFlag = 0 AND SetupUUID = '%1'")
                                                    .arg(setup))
                                  .split(u' ', Qt::SkipEmptyParts);
        const QString mark = QStringLiteral("P%1").arg(m_random.bounded(1000));
        RecordChanges batch;
        for (const QString &link : links)
            partnerWrites<SetupEntity>(batch, link, {SetupEntity::DescriptionColumn}, [&](SetupEntity &written) {
                written.setDescription(QStringLiteral("Seen ") + mark);
            });
        return publishAsPartner(batch);
    }

    // A partner's batch links the pay-off of the set-up shown to the scene
    // the scene window shows and the character shown to the pay-off: the
    // scene's set-ups tab lists the pay-off's card with its link. Once the
    // card is shown another batch links the location shown to the pay-off
    // after it, and a third writes that link: the card grows by the location
    // and shows what its link says.
    bool partnerLinksPayoffShownInScene()
    {
        SceneFullView *sceneView = ViewSnapshots::sceneView(*m_document);
        const QString scene = sceneView ? sceneView->boundUUID() : QString();
        const QString setup = shownObject(FullViewKind::Setup);
        const QString payoff = setup.isEmpty() ? QString()
                                               : fileValue(m_file, QStringLiteral("SELECT PayoffUUID FROM tblSetup "
                                                                                  "WHERE SetupUUID = '%1'").arg(setup));
        const QString character = shownObject(FullViewKind::Character);
        const QString location = shownObject(FullViewKind::SceneLocation);
        if (scene.isEmpty() || payoff.isEmpty() || character.isEmpty() || location.isEmpty())
            return false;
        const QString mark = QStringLiteral("P%1").arg(m_random.bounded(1000));
        int order = 0;
        const auto link = [&](RecordChanges &batch, EntityType type, const QString &object) {
            return partnerInserts<PayoffEntity>(batch, [&](PayoffEntity &made) {
                made.setPayoffUUID(payoff);
                made.setEntityType(entityCode(type));
                made.setEntityUUID(object);
                made.setDescription(QStringLiteral("Paid ") + mark);
                made.setSortOrder(++order);
            });
        };
        RecordChanges shown;
        partnerInserts<BoardEntityPayoff>(shown, [&](BoardEntityPayoff &made) {
            made.setBoardEntityUUID(scene);
            made.setPayoffUUID(payoff);
        });
        const auto first = link(shown, EntityType::Character, character);
        if (!first || !publishAsPartner(shown))
            return false;
        m_fixture.settle();
        // Only the rows naming the pay-off tell the card of a link added.
        RecordChanges added;
        const auto second = link(added, EntityType::SceneLocation, location);
        if (!second || !publishAsPartner(added))
            return false;
        m_fixture.settle();
        RecordChanges written;
        partnerWrites<PayoffEntity>(written, second->uuid(), {PayoffEntity::DescriptionColumn},
                                    [&](PayoffEntity &link) { link.setDescription(QStringLiteral("Kept ") + mark); });
        return publishAsPartner(written);
    }

    SetupPayoffView *setupView() const
    {
        FullObjectViewController *view = objects(FullViewKind::Setup);
        return view ? dynamic_cast<SetupPayoffView *>(view->pane()) : nullptr;
    }

    // The unlink button of the set-up window, its question answered Yes.
    bool unlinkPayoff()
    {
        SetupPayoffView *view = setupView();
        if (!view || !view->unlinkButton()->isVisible())
            return false;
        QTest::mouseClick(view->unlinkButton(), Qt::LeftButton);
        return true;
    }

    // A click on the first of the free pay-offs the set-up window lists, its
    // question answered Yes.
    bool linkFreePayoff()
    {
        SetupPayoffView *view = setupView();
        CardListView *free = view ? view->partnerList() : nullptr;
        if (!free || !free->isVisible() || !free->model() || free->model()->rowCount() == 0)
            return false;
        const QPoint row = free->rowRect(0).center();
        QTest::mouseClick(free->viewport(), Qt::LeftButton, Qt::NoModifier, row);
        return true;
    }

    // A partner's batch gives each object a full view shows a row that one
    // of its tabs lists, of a type of its kind, and the views show those
    // tabs: the character a note, the location a fact, the relationship a
    // tracking entry and the set-up a file; and the set-up is linked to the
    // scene the scene window shows, whose set-ups tab then shows its card
    // with its links. So a card of each kind of type is in view.
    bool partnerAnnotatesShown()
    {
        const QString character = shownObject(FullViewKind::Character);
        const QString location = shownObject(FullViewKind::SceneLocation);
        const QString relationship = shownRelationship();
        const QString setup = shownObject(FullViewKind::Setup);
        SceneFullView *sceneView = ViewSnapshots::sceneView(*m_document);
        const QString scene = sceneView ? sceneView->boundUUID() : QString();
        const QString file = anyKey(liveKeys("AttachmentUUID", "tblAttachment"));
        SetupPayoffView *setupPane = setupView();
        if (character.isEmpty() || location.isEmpty() || relationship.isEmpty() || setup.isEmpty()
            || scene.isEmpty() || file.isEmpty() || !setupPane)
            return false;
        const auto typeOf = [this](const char *key, const char *table, EntityType kind) {
            return anyKey(QStringLiteral("SELECT %1 AS Name FROM %2 WHERE DeletedFlag = 0 AND EntityType = %3")
                              .arg(QLatin1String(key), QLatin1String(table))
                              .arg(entityCode(kind)));
        };
        const QString mark = QStringLiteral("P%1").arg(m_random.bounded(1000));
        RecordChanges batch;
        partnerInserts<EntityNote>(batch, [&](EntityNote &made) {
            made.setEntityType(entityCode(EntityType::Character));
            made.setEntityUUID(character);
            made.setEntityNoteTypeUUID(typeOf("EntityNoteTypeUUID", "tblEntityNoteType", EntityType::Character));
            made.setNote(QStringLiteral("Noted ") + mark);
            made.setSortOrder(1);
        });
        partnerInserts<EntityFact>(batch, [&](EntityFact &made) {
            made.setEntityType(entityCode(EntityType::SceneLocation));
            made.setEntityUUID(location);
            made.setEntityFactTopicUUID(typeOf("EntityFactTopicUUID", "tblEntityFactTopic", EntityType::SceneLocation));
            made.setFact(QStringLiteral("Known ") + mark);
            made.setSortOrder(1);
        });
        partnerInserts<EntityTracking>(batch, [&](EntityTracking &made) {
            made.setEntityType(entityCode(EntityType::Relationship));
            made.setEntityUUID(relationship);
            made.setEntityTrackingTypeUUID(
                typeOf("EntityTrackingTypeUUID", "tblEntityTrackingType", EntityType::Relationship));
            made.setDescription(QStringLiteral("Tracked ") + mark);
            made.setSortOrder(1);
        });
        partnerInserts<EntityAttachment>(batch, [&](EntityAttachment &made) {
            made.setEntityType(entityCode(EntityType::Setup));
            made.setEntityUUID(setup);
            made.setAttachmentUUID(file);
            made.setEntityAttachmentTypeUUID(
                typeOf("EntityAttachmentTypeUUID", "tblEntityAttachmentType", EntityType::Setup));
            made.setDescription(QStringLiteral("Filed ") + mark);
            made.setSortOrder(1);
        });
        partnerInserts<BoardEntitySetup>(batch, [&](BoardEntitySetup &made) {
            made.setBoardEntityUUID(scene);
            made.setSetupUUID(setup);
        });
        if (!publishAsPartner(batch))
            return false;
        // The tabs of notes, facts, tracking, attachments and set-ups.
        return showTab(FullViewKind::Character, 0) && showTab(FullViewKind::SceneLocation, 5)
               && showTab(FullViewKind::Relationship, 5) && clickTab(setupPane->tabStrip(), 1)
               && clickTab(sceneView->tabStrip(), 5);
    }

    // The object the full view of the kind shows takes another title, as a
    // partner's batch of that row alone.
    template <class T>
    bool partnerRetitlesShown(FullViewKind kind)
    {
        RecordChanges batch;
        partnerWrites<T>(batch, shownObject(kind), {T::TitleColumn}, [&](T &written) {
            written.setTitle(QStringLiteral("Partner %1").arg(m_random.bounded(1000)));
        });
        return publishAsPartner(batch);
    }

    // A card of the shown board, chosen at random; empty when it has none.
    QString boardCard()
    {
        Board *board = m_document->boards() ? m_document->boards()->currentBoard() : nullptr;
        if (!board || board->boardEntities.empty())
            return QString();
        const auto &cards = board->boardEntities.records();
        return cards[m_random.bounded(int(cards.size()))]->uuid();
    }

    // Dropped on the holding area's list.
    bool toHoldingArea()
    {
        const QString card = boardCard();
        CardListView *holding = m_document->sections().boardsSection->holdingAreaList();
        if (card.isEmpty() || !holding)
            return false;
        return dropStrings(holding->viewport(), {QStringLiteral("BoardEntity:") + card}, Qt::MoveAction,
                           QPoint(20, 10));
    }

    // Dropped on the toolbar's trash, and the question answered Yes. A
    // window too narrow for the whole toolbar shows the trash once its »
    // is clicked, and hides it again on a second click.
    bool deleteCard()
    {
        const QString card = boardCard();
        QToolBar *bar = m_document->mainWindowController()->tbMainToolbar();
        QWidget *trash = nullptr;
        for (QAction *action : bar->actions()) {
            if (action->objectName() == QLatin1String("tbTrash"))
                trash = bar->widgetForAction(action);
        }
        if (card.isEmpty() || !trash)
            return false;
        auto *more = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
        const bool folded = !trash->isVisible() && more && more->isVisible();
        if (folded) {
            QTest::mouseClick(more, Qt::LeftButton);
            spinUntil([trash] { return trash->isVisible(); }, 1000);
        }
        const bool dropped = trash->isVisible() && dropStrings(trash, {QStringLiteral("BoardEntity:") + card});
        if (folded && trash->isVisible()) {
            QTest::mouseClick(more, Qt::LeftButton);
            spinUntil([trash] { return !trash->isVisible(); }, 1000);
        }
        if (!dropped)
            return false;
        m_fixture.settle();
        if (AlertViewController *alert = shownAlert();
            alert && !clickAlertButton(alert, localizedString(QStringLiteral("YES"))))
            clickAlertButton(alert, 1);
        return true;
    }

    bool typePageCount()
    {
        BeatSheetSelectorViewController *selector = m_document->sections().beatSection->selector();
        CustomTextField *pages = selector ? selector->txtPages() : nullptr;
        if (!pages || !pages->isVisible() || !pages->isEnabled())
            return false;
        pages->selectAll();
        QTest::keyClick(pages, Qt::Key_Backspace);
        QTest::keyClicks(pages, QString::number(90 + 10 * m_random.bounded(30)));
        QTest::keyClick(pages, Qt::Key_Return);
        return true;
    }

    // A card the canvas shows, at random; nullptr when it shows none.
    CardViewController *canvasCard(const std::function<bool(const CardViewController &)> &fits)
    {
        BoardsSection *section = m_document->sections().boardsSection;
        BoardViewController *canvas = section ? section->canvas() : nullptr;
        if (!canvas)
            return nullptr;
        std::vector<CardViewController *> cards;
        for (CardViewController *card : canvas->controls()) {
            if (card->view() && card->view()->isVisible() && fits(*card))
                cards.push_back(card);
        }
        return cards.empty() ? nullptr : cards[m_random.bounded(int(cards.size()))];
    }

    // A board card (of an object, not a sequence) pressed near its top left
    // corner, moved and let go.
    bool moveCard()
    {
        return dragCard(canvasCard([](const CardViewController &card) { return card.boardEntity() != nullptr; }));
    }

    // A sequence card, whose widget stays while it stores the place it shows.
    bool moveSequence()
    {
        return dragCard(canvasCard([](const CardViewController &card) {
            return dynamic_cast<const SequenceCardViewController *>(&card) != nullptr;
        }));
    }

    bool dragCard(CardViewController *card)
    {
        if (!card)
            return false;
        QWidget *view = card->view();
        const QPoint from(12, 6);
        const QPoint to = from + QPoint(20 + m_random.bounded(60), 10 + m_random.bounded(40));
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        for (int i = 1; i <= 3; ++i) {
            const QPoint at = from + (to - from) * i / 3;
            QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(view->mapToGlobal(at)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view, &move);
        }
        QTest::mouseRelease(view, Qt::LeftButton, {}, to);
        return true;
    }

    bool linkByDrop()
    {
        CardViewController *card = canvasCard([](const CardViewController &shown) {
            return shown.boardEntity() && shown.boardEntity()->entityType() == BoardEntity::kSceneCardType;
        });
        const QString character = fileValue(
            m_file, QStringLiteral("SELECT CharacterUUID FROM tblCharacter WHERE DeletedFlag = 0 "
                                   "ORDER BY random() LIMIT 1"));
        if (!card || character.isEmpty())
            return false;
        return dropStrings(card->view(), {QStringLiteral("Character:") + character});
    }

    bool reorderList()
    {
        CardListView *list = m_document->sections().beatSection->list();
        const int rows = list && list->model() ? list->model()->rowCount() : 0;
        // A row the list lets the writer drag (a divider, a beat or a story
        // alone in its group drags nothing).
        std::vector<int> dragged;
        for (int row = 0; row < rows; ++row) {
            if (!list->model()->dragString(row).isEmpty())
                dragged.push_back(row);
        }
        if (dragged.size() < 2)
            return false;
        return dragRowWithinList(*list, dragged[m_random.bounded(int(dragged.size()))],
                                 m_random.bounded(rows + 1));
    }

    // The file written without undo and its rows published, as a partner's
    // batch is applied.
    bool partnerRenames()
    {
        FullObjectViewController *view = objects(FullViewKind::Thing);
        if (!view || view->shownUUID().isEmpty())
            return false;
        const auto thing = records<Thing>(*m_document->currentStory()).forUUID(view->shownUUID());
        if (!thing)
            return false;
        thing->setTitle(QStringLiteral("Partner %1").arg(m_random.bounded(1000)));
        ChangeContext none;
        if (!thing->save(none))
            return false;
        RecordChanges batch;
        batch.setSource(RecordChanges::Source::Sync);
        batch.add(Thing::kTableNumber, thing->uuid(), RecordChange::Updated, {Thing::TitleColumn});
        m_document->session()->publishChanges(batch);
        return true;
    }

    // The query of the table's live keys, in the order they were written.
    static QString liveKeys(const char *key, const char *table)
    {
        return QStringLiteral("SELECT %1 AS Name FROM %2 WHERE DeletedFlag = 0 ORDER BY rowid")
            .arg(QLatin1String(key), QLatin1String(table));
    }

    // One of the file's keys the query lists, at random; empty when it lists none.
    QString anyKey(const QString &query)
    {
        const QStringList keys =
            fileValue(m_file, QStringLiteral("SELECT group_concat(Name, ' ') FROM (%1)").arg(query))
                .split(u' ', Qt::SkipEmptyParts);
        return keys.isEmpty() ? QString() : keys[m_random.bounded(int(keys.size()))];
    }

    // The record's columns written in the file without undo and added to the
    // partner's batch.
    template <class T>
    void partnerWrites(RecordChanges &batch, const QString &uuid, std::vector<int> columns,
                       const std::function<void(T &)> &write)
    {
        const auto record = uuid.isEmpty() ? nullptr : records<T>(*m_document->currentStory()).getForUUID(uuid);
        if (!record)
            return;
        write(*record);
        ChangeContext none;
        if (record->save(none))
            batch.add(T::kTableNumber, uuid, RecordChange::Updated, std::move(columns));
    }

    // A partner's batch of one row of each family, as sync applies one: the
    // project's title, a logline, a genre, a beat sheet's title and page
    // count, a story group, a beat, a scene's heading and description, a
    // note's type, a note type, a relationship type, an attachment type, the relationship,
    // the location and the character shown.
    bool partnerBatch()
    {
        const QString mark = QStringLiteral("P%1").arg(m_random.bounded(1000));
        const auto live = &Session::liveKeys;
        RecordChanges batch;
        Story &project = *m_document->currentStory();
        project.setTitle(QStringLiteral("Title ") + mark);
        ChangeContext none;
        if (project.save(none))
            batch.add(Story::kTableNumber, project.uuid(), RecordChange::Updated, {Story::TitleColumn});
        partnerWrites<Logline>(batch, anyKey(live("LoglineUUID", "tblLogline")), {Logline::LoglineColumn},
                               [&](Logline &line) { line.setLogline(QStringLiteral("Logline ") + mark); });
        partnerWrites<Genre>(batch, anyKey(live("GenreUUID", "tblGenre")), {Genre::TitleColumn},
                             [&](Genre &genre) { genre.setTitle(QStringLiteral("Genre ") + mark); });
        partnerWrites<BeatSheet>(batch, anyKey(live("BeatSheetUUID", "tblBeatSheet")),
                                 {BeatSheet::TitleColumn, BeatSheet::PageCountColumn},
                                 [&](BeatSheet &sheet) {
                                     sheet.setTitle(QStringLiteral("Sheet ") + mark);
                                     sheet.setPageCount(90 + 10 * m_random.bounded(30));
                                 });
        partnerWrites<StoryGroup>(batch, anyKey(live("StoryGroupUUID", "tblStoryGroup")),
                                  {StoryGroup::TitleColumn}, [&](StoryGroup &group) {
                                      group.setTitle(QStringLiteral("Group ") + mark);
                                  });
        partnerWrites<Beat>(batch, anyKey(live("BeatUUID", "tblBeat")), {Beat::DescriptionColumn},
                            [&](Beat &beat) { beat.setDescription(QStringLiteral("Beat ") + mark); });
        // The scene the scene view shows, or another.
        SceneFullView *sceneView = ViewSnapshots::sceneView(*m_document);
        const QString scene = sceneView && m_random.bounded(2) ? sceneView->presenter().sceneCardUUID()
                                                               : anyKey(live("SceneCardUUID", "tblSceneCard"));
        partnerWrites<SceneCard>(batch, scene, {SceneCard::SceneHeadingColumn, SceneCard::DescriptionColumn},
                                 [&](SceneCard &card) {
                                     card.setSceneHeading(QStringLiteral("INT. SCENE ") + mark);
                                     card.setDescription(QStringLiteral("Scene ") + mark);
                                 });
        partnerWrites<EntityNoteType>(batch, anyKey(live("EntityNoteTypeUUID", "tblEntityNoteType")),
                                      {EntityNoteType::TitleColumn}, [&](EntityNoteType &type) {
                                          type.setTitle(QStringLiteral("Type ") + mark);
                                      });
        partnerWrites<RelationshipType>(batch, anyKey(live("RelationshipTypeUUID", "tblRelationshipType")),
                                        {RelationshipType::TitleColumn}, [&](RelationshipType &type) {
                                            type.setTitle(QStringLiteral("Kind ") + mark);
                                        });
        partnerWrites<NoteType>(batch, anyKey(live("NoteTypeUUID", "tblNoteType")), {NoteType::TitleColumn},
                                [&](NoteType &type) { type.setTitle(QStringLiteral("Notes ") + mark); });
        partnerWrites<AttachmentType>(batch, anyKey(live("AttachmentTypeUUID", "tblAttachmentType")),
                                      {AttachmentType::TitleColumn}, [&](AttachmentType &type) {
                                          type.setTitle(QStringLiteral("Media ") + mark);
                                      });
        partnerWrites<Relationship>(batch, shownRelationship(), {Relationship::TitleColumn},
                                    [&](Relationship &relationship) {
                                        relationship.setTitle(QStringLiteral("Bond ") + mark);
                                    });
        if (FullObjectViewController *view = objects(FullViewKind::SceneLocation))
            partnerWrites<SceneLocation>(batch, view->shownUUID(), {SceneLocation::TitleColumn},
                                         [&](SceneLocation &location) {
                                             location.setTitle(QStringLiteral("PLACE ") + mark);
                                         });
        if (FullObjectViewController *view = objects(FullViewKind::Character))
            partnerWrites<Character>(batch, view->shownUUID(),
                                     {Character::CharacterNameColumn, Character::AgeColumn,
                                      Character::DescriptionColumn},
                                     [&](Character &character) {
                                         character.setCharacterName(QStringLiteral("Char ") + mark);
                                         character.setAge(mark);
                                         character.setDescription(QStringLiteral("Who ") + mark);
                                     });
        return publishAsPartner(batch);
    }

    // The story shown in the window opens or closes its holding area, as a
    // partner's window left it.
    bool partnerHolds()
    {
        Story *shown = m_document->thisStory();
        if (!shown)
            return false;
        shown->setBlotboxSectionShowing(shown->blotboxSectionShowing() ? 0 : 1);
        ChangeContext none;
        if (!shown->save(none))
            return false;
        RecordChanges batch;
        batch.setSource(RecordChanges::Source::Sync);
        batch.add(Story::kTableNumber, shown->uuid(), RecordChange::Updated,
                  {Story::BlotboxSectionShowingColumn});
        m_document->session()->publishChanges(batch);
        return true;
    }

    // A new picture of one colour made the object's primary image in the
    // file in place of the one it had, without undo; its rows added to batch.
    bool givePicture(EntityType type, const QString &object, RecordChanges &batch)
    {
        QImage image(24, 24, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(m_random.bounded(360), 200, 200));
        QByteArray png;
        QBuffer buffer(&png);
        Story &project = *m_document->currentStory();
        const auto attachment = image.save(&buffer, "PNG")
                                    ? inserted<Attachment>(project, [&project](Attachment &made) {
                                          made.setObjectType(Attachment::FileObject);
                                          made.setStoryUUID(project.uuid());
                                      })
                                    : nullptr;
        ChangeContext none;
        if (!attachment || !attachment->saveThumbnail(png, none))
            return false;
        const QStringList primary =
            fileValue(m_file, QStringLiteral("SELECT group_concat(EntityAttachmentUUID, ' ') FROM tblEntityAttachment "
                                             "WHERE DeletedFlag = 0 AND PrimaryImageFlag = 1 AND EntityUUID = '%1'")
                                  .arg(object))
                .split(u' ', Qt::SkipEmptyParts);
        if (!EntityAttachment::clearPrimaryImageForEntity(project, object, none))
            return false;
        for (const QString &was : primary)
            batch.add(EntityAttachment::kTableNumber, was, RecordChange::Updated, {EntityAttachment::PrimaryImageFlagColumn});
        const auto link = inserted<EntityAttachment>(project, [&](EntityAttachment &made) {
            made.setEntityType(qint64(type));
            made.setEntityUUID(object);
            made.setAttachmentUUID(attachment->uuid());
            made.setPrimaryImageFlag(1);
        });
        if (!link)
            return false;
        batch.add(Attachment::kTableNumber, attachment->uuid(), RecordChange::Inserted);
        batch.add(EntityAttachment::kTableNumber, link->uuid(), RecordChange::Inserted);
        return true;
    }

    // A new picture of the object the full view of the kind shows, told as a
    // partner's batch.
    bool partnerGivesPicture(FullViewKind kind, EntityType type)
    {
        FullObjectViewController *view = objects(kind);
        RecordChanges batch;
        batch.setSource(RecordChanges::Source::Sync);
        if (!view || view->shownUUID().isEmpty() || !givePicture(type, view->shownUUID(), batch))
            return false;
        m_document->session()->publishChanges(batch);
        return true;
    }

    // The picture of the object the full view of the kind shows deleted in
    // the file, its links to objects kept, and told as a partner's batch.
    bool partnerDeletesPicture(FullViewKind kind)
    {
        FullObjectViewController *view = objects(kind);
        Story &project = *m_document->currentStory();
        const auto attachment = view && !view->shownUUID().isEmpty()
                                    ? Attachment::getPrimaryImageAttachmentForEntityUUID(project,
                                                                                         view->shownUUID())
                                    : nullptr;
        ChangeContext none;
        if (!attachment || !attachment->deleteFromDatabaseWithGroupUUID(QString(), none))
            return false;
        RecordChanges batch;
        batch.setSource(RecordChanges::Source::Sync);
        batch.add(Attachment::kTableNumber, attachment->uuid(), RecordChange::Deleted);
        m_document->session()->publishChanges(batch);
        return true;
    }

    // A click on the tab of the full view's strip.
    bool showTab(FullViewKind kind, int tab)
    {
        FullObjectViewController *view = objects(kind);
        FullViewFrame *frame = view ? view->fullView() : nullptr;
        return frame && clickTab(frame->tabStrip(), tab);
    }

    // The key of the object the full view of the kind shows (empty: none).
    QString shownObject(FullViewKind kind) const
    {
        FullObjectViewController *view = objects(kind);
        return view ? view->shownUUID() : QString();
    }

    // The relationship the relationship window shows.
    QString shownRelationship() const { return shownObject(FullViewKind::Relationship); }

    // A member of the relationship shown takes another description, as a
    // partner's batch. (No conflict is added: a conflict's card in the
    // relationship window's members pane is left cut by its row.)
    bool partnerWritesMember()
    {
        const QString relationship = shownRelationship();
        const QString member = relationship.isEmpty() ? QString() : anyKey(QStringLiteral(
            "SELECT RelationshipMemberUUID AS Name FROM tblRelationshipMember WHERE DeletedFlag = 0 "
            "AND RelationshipUUID = '%1'").arg(relationship));
        if (member.isEmpty())
            return false;
        const QString mark = QStringLiteral("P%1").arg(m_random.bounded(1000));
        RecordChanges batch;
        partnerWrites<RelationshipMember>(batch, member, {RelationshipMember::DescriptionColumn},
                                          [&](RelationshipMember &written) {
                                              written.setDescription(QStringLiteral("Member ") + mark);
                                          });
        return publishAsPartner(batch);
    }

    GeneralNotesBoard *notesBoard() const
    {
        GeneralNotesSection *section = m_document->sections().notesSection;
        GeneralNotesBoard *board = section ? section->board() : nullptr;
        return board && board->view() && board->view()->isVisible() ? board : nullptr;
    }

    // A double click in a note column of the board, or anywhere on the free
    // board: a new note, its editor open.
    bool addNoteOnBoard()
    {
        GeneralNotesBoard *board = notesBoard();
        if (!board)
            return false;
        QPoint at(20 + m_random.bounded(std::max(1, board->view()->width() - 40)),
                  40 + m_random.bounded(std::max(1, board->view()->height() - 80)));
        std::vector<const NotesBoardLayout::Column *> notes;
        for (const NotesBoardLayout::Column &column : board->columns()) {
            if (column.kind == NotesBoardLayout::Kind::Note)
                notes.push_back(&column);
        }
        if (!notes.empty())
            at.setX(int(notes[m_random.bounded(int(notes.size()))]->label.center().x()));
        QTest::mouseDClick(board->view(), Qt::LeftButton, {}, at);
        return true;
    }

    // A card of the board pressed, moved and let go.
    bool moveNote()
    {
        GeneralNotesBoard *board = notesBoard();
        if (!board || board->cards().empty())
            return false;
        QWidget *card = board->cards()[m_random.bounded(int(board->cards().size()))]->view();
        const QPoint from(20, 10);
        const QPoint to = from + QPoint(m_random.bounded(300) - 100, 20 + m_random.bounded(120));
        QTest::mousePress(card, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(card->mapToGlobal(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(card, &move);
        QTest::mouseRelease(card, Qt::LeftButton, {}, to);
        return true;
    }

    bool chooseNotesLayout()
    {
        const MenuItem items[] = {MenuItem::mnuVNLSMyLayout, MenuItem::mnuVNLSNotesAttachments,
                                  MenuItem::mnuVNLSAttachmentsNotes, MenuItem::mnuVNLSAlternatingLayout};
        return notesBoard() && trigger(m_fixture.app().menus().action(items[m_random.bounded(4)]));
    }

    // A note of the board takes another title and text, or a new note comes,
    // as a partner's batch.
    bool partnerWritesNote()
    {
        Story *shown = m_document->thisStory();
        if (!shown || !notesBoard())
            return false;
        const QString mark = QStringLiteral("P%1").arg(m_random.bounded(1000));
        RecordChanges batch;
        const QString note = anyKey(QStringLiteral(
            "SELECT NoteUUID AS Name FROM tblNote WHERE DeletedFlag = 0 AND StoryUUID = '%1'").arg(shown->uuid()));
        if (!note.isEmpty() && m_random.bounded(3)) {
            partnerWrites<Note>(batch, note, {Note::TitleColumn, Note::NoteColumn}, [&](Note &written) {
                written.setTitle(QStringLiteral("Note ") + mark);
                written.setNote(QStringLiteral("Said ") + mark);
            });
        } else {
            partnerInserts<Note>(batch, [&](Note &written) {
                // Last of its type, as the partner's "+" puts it.
                const QString type = fileValue(
                    m_file, QStringLiteral("SELECT NoteTypeUUID FROM tblNoteType WHERE DeletedFlag = 0 "
                                           "ORDER BY rowid LIMIT 1"));
                written.setStoryUUID(shown->uuid());
                written.setNoteTypeUUID(type);
                written.setFixedLayoutSortOrder(
                    fileValue(m_file, QStringLiteral("SELECT COALESCE(MAX(FixedLayoutSortOrder), 0) + 1 "
                                                     "FROM tblNote WHERE DeletedFlag = 0 AND "
                                                     "NoteTypeUUID = '%1'").arg(type))
                        .toInt());
                written.setTitle(QStringLiteral("Note ") + mark);
                written.setPercentageLeft(0.1);
                written.setPercentageTop(0.1);
                written.setWidth(250);
                written.setHeight(125);
            });
        }
        return publishAsPartner(batch);
    }

    // The green-light list over the project window, opened by its Story menu
    // item (once) and turned to another topic by Next; nullptr when it did not open.
    GreenlightChecklistViewController *openGreenlightList()
    {
        GreenlightChecklistViewController *sheet = ViewSnapshots::greenlightList(*m_document);
        if (!sheet && trigger(m_fixture.app().menus().action(MenuItem::mnuSRGreenlightChecklist))) {
            QApplication::processEvents();
            sheet = ViewSnapshots::greenlightList(*m_document);
            for (int topic = m_random.bounded(3); sheet && topic > 0; --topic)
                QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
        }
        return sheet;
    }

    // A click on a question's box of the topic shown: its answer is written at once.
    bool tickAnswer()
    {
        GreenlightChecklistViewController *sheet = openGreenlightList();
        std::vector<QCheckBox *> boxes;
        for (int row = 1; sheet && row <= GreenlightTopics::kMaximumRows; ++row) {
            if (sheet->checkBox(row)->isVisible() && sheet->checkBox(row)->isEnabled())
                boxes.push_back(sheet->checkBox(row));
        }
        if (boxes.empty())
            return false;
        QTest::mouseClick(boxes[m_random.bounded(int(boxes.size()))], Qt::LeftButton);
        return true;
    }

    // An answer the list shows flipped by a partner, the list open.
    bool partnerAnswers()
    {
        Story *shown = m_document->thisStory();
        GreenlightChecklistViewController *sheet = shown ? openGreenlightList() : nullptr;
        const auto topic = sheet ? sheet->answers().topic() : std::nullopt;
        if (!topic)
            return false;
        RecordChanges batch;
        partnerWrites<GreenlightChecklistQuestion>(
            batch,
            anyKey(QStringLiteral("SELECT GreenlightChecklistQuestionUUID AS Name FROM tblGreenlightChecklistQuestion "
                                  "WHERE DeletedFlag = 0 AND StoryUUID = '%1' AND QuestionNumber = %2")
                       .arg(shown->uuid())
                       .arg(topic->questionOfRow(1 + m_random.bounded(2)))),
            {GreenlightChecklistQuestion::AnswerColumn},
            [](GreenlightChecklistQuestion &question) { question.setAnswer(question.answer() == 1 ? 0 : 1); });
        return publishAsPartner(batch);
    }

    // The project's character types window and style editor, as Preferences
    // holds them.
    Preferences &preferences() const { return m_fixture.controller().preferences(); }
    // The project's pick-list window open (one at a time: they are application-modal).
    PreferenceListWindow *listWindow() const
    {
        PreferenceListWindow *open = preferences().listWindow();
        return open && open->scope().session == m_document->session() ? open : nullptr;
    }

    // The pick-list window and the style editor, each opened by its menu item
    // and closed again, so that the sites of what they follow are noted.
    void openPreferenceWindowsOnce()
    {
        const bool opened = openListWindow(MenuItem::mnuQMKPCharacterTypes, kCharacterTypes)
                            && (closePreferenceWindows(), openStylesWindow());
        closePreferenceWindows();
        EXPECT_TRUE(opened);
    }

    bool openStylesWindow()
    {
        if (!preferences().stylesWindow())
            trigger(m_fixture.app().menus().action(MenuItem::mnuQMKPBeatSheetStyles));
        QApplication::processEvents();
        return preferences().stylesWindow() != nullptr;
    }

    // The list's window, opened by its menu item unless it is the one open.
    bool openListWindow(MenuItem item, int listType)
    {
        if (listWindow() && listWindow()->listType() != listType)
            closePreferenceWindows();
        if (!listWindow())
            trigger(m_fixture.app().menus().action(item));
        QApplication::processEvents();
        return listWindow() && listWindow()->listType() == listType;
    }

    // A window a step left open is closed as the writer goes on (they are
    // application-modal).
    void closePreferenceWindows()
    {
        if (PreferenceListWindow *open = listWindow())
            open->close();
        if (BeatSheetStylesWindow *styles = preferences().stylesWindow())
            styles->reject();
        if (GreenlightChecklistViewController *sheet = ViewSnapshots::greenlightList(*m_document))
            QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
        spinUntil([this] {
            return !listWindow() && !preferences().stylesWindow() && !ViewSnapshots::greenlightList(*m_document);
        }, 2000);
    }

    // The add button, a title typed in the sheet and its Save clicked; the
    // window stays open.
    bool addToList(MenuItem item, int listType, const char *title)
    {
        if (!openListWindow(item, listType))
            return false;
        QTest::mouseClick(listWindow()->addButton(), Qt::LeftButton);
        PreferenceTitleSheet *sheet = listWindow()->list()->titleSheet();
        if (!sheet)
            return false;
        QTest::keyClicks(sheet->textField(), QStringLiteral("%1 %2").arg(QLatin1String(title)).arg(++m_added));
        for (QPushButton *button : sheet->findChildren<QPushButton *>()) {
            if (button->text() == localizedString(QStringLiteral("SAVE"))) {
                QTest::mouseClick(button, Qt::LeftButton);
                return true;
            }
        }
        return false;
    }

    // A row added to one of the lists the board's cards, sequences, labels
    // and bands are drawn with, at random.
    bool addToBoardList()
    {
        const struct {
            MenuItem item;
            int listType;
            const char *title;
        } lists[] = {{MenuItem::mnuQMKPSceneCardColorCodes, 33, "Colour"},
                     {MenuItem::mnuQMKPSequenceTypes, 34, "Run"},
                     {MenuItem::mnuQMKPLabelTypes, 35, "Label"},
                     {MenuItem::mnuQMKPActs, 32, "Act"}};
        const auto &list = lists[m_random.bounded(int(std::size(lists)))];
        return addToList(list.item, list.listType, list.title);
    }

    // A partner's batch retitles a row of the list a window shows, once it is
    // open.
    template <class T>
    bool partnerRetitles(bool open, const char *key, const char *table, const char *title)
    {
        if (!open)
            return false;
        RecordChanges batch;
        partnerRewritesRow<T>(batch, key, table, title, false);
        return publishAsPartner(batch);
    }

    // A row of the table at random takes another title; rewritten as a
    // whole, the colour and the place in its list too, where it has them (it
    // goes last).
    template <class T>
    void partnerRewritesRow(RecordChanges &batch, const char *key, const char *table, const char *title, bool whole)
    {
        std::vector<int> columns{T::TitleColumn};
        constexpr bool coloured = requires(T &row) { row.setFillColor(QString()); };
        constexpr bool ordered = requires(T &row) { row.setSortOrder(qint64()); };
        if constexpr (coloured) {
            if (whole)
                columns.push_back(T::FillColorColumn);
        }
        if constexpr (ordered) {
            if (whole)
                columns.push_back(T::SortOrderColumn);
        }
        const qint64 last = whole && ordered
                                ? fileValue(m_file, QStringLiteral("SELECT COALESCE(MAX(SortOrder), 0) + 1 FROM %1 "
                                                                   "WHERE DeletedFlag = 0").arg(QLatin1String(table)))
                                      .toLongLong()
                                : 0;
        const QColor colour = QColor::fromHsv(m_random.bounded(360), 200, 200);
        partnerWrites<T>(batch, anyKey(liveKeys(key, table)), std::move(columns), [&](T &row) {
            row.setTitle(QStringLiteral("%1 P%2").arg(QLatin1String(title)).arg(m_random.bounded(1000)));
            if constexpr (coloured) {
                if (whole)
                    row.setFillColor(QStringLiteral("%1|%2|%3|255").arg(colour.red()).arg(colour.green()).arg(colour.blue()));
            }
            if constexpr (ordered) {
                if (whole)
                    row.setSortOrder(last);
            }
        });
    }

    // A title or logline field of the window's title pane; nullptr when none shows.
    CustomTextField *titlePaneField(bool logline) const
    {
        TitlePaneSection *section = m_document->sections().titlePaneSection;
        TitleLoglineViewController *pane = section ? section->pane() : nullptr;
        CustomTextField *field = pane ? (logline ? pane->txtLogline() : pane->txtTitle()) : nullptr;
        return field && field->isVisible() && field->isEnabled() ? field : nullptr;
    }

    // A click in the field, its text replaced by typing and Return pressed
    // (which stores it; the field keeps the focus), then Edit > Undo: the
    // field shows what the file holds again while it has the focus.
    bool typeThenUndo(bool logline)
    {
        CustomTextField *field = titlePaneField(logline);
        if (!field)
            return false;
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QStringLiteral("Typed %1").arg(++m_added));
        QTest::keyClick(field, Qt::Key_Return);
        QApplication::processEvents();
        return field->hasFocus() && trigger(m_undo);
    }

    // The focus in the title field, nothing typed, and a partner's batch
    // retitles the project: the field shows the partner's title.
    bool partnerRetitlesProjectWhileFocused()
    {
        CustomTextField *field = titlePaneField(false);
        if (!field)
            return false;
        QTest::mouseClick(field, Qt::LeftButton);
        Story &project = *m_document->currentStory();
        project.setTitle(QStringLiteral("Partner title %1").arg(m_random.bounded(1000)));
        ChangeContext none;
        if (!field->hasFocus() || !project.save(none))
            return false;
        RecordChanges batch;
        batch.add(Story::kTableNumber, project.uuid(), RecordChange::Updated, {Story::TitleColumn});
        return publishAsPartner(batch);
    }

    // The key of a type the used query lists (a column of the rows that
    // name their type, as "Name"), else any live one.
    QString usedType(const char *key, const char *table, const QString &used)
    {
        const QString shown = used.isEmpty() ? QString() : anyKey(used);
        return shown.isEmpty() ? anyKey(liveKeys(key, table)) : shown;
    }

    // A type's row takes another title and other colours (its indicator,
    // fill and text colours, where it has them), written without undo and
    // added to the partner's batch.
    template <class T>
    void partnerRecolours(RecordChanges &batch, const QString &uuid, const char *title)
    {
        std::vector<int> columns{T::TitleColumn};
        constexpr bool indicator = requires(T &row) { row.setIndicatorColor(QString()); };
        constexpr bool fill = requires(T &row) { row.setFillColor(QString()); };
        constexpr bool text = requires(T &row) { row.setTextColor(QString()); };
        if constexpr (indicator)
            columns.push_back(T::IndicatorColorColumn);
        if constexpr (fill)
            columns.push_back(T::FillColorColumn);
        if constexpr (text)
            columns.push_back(T::TextColorColumn);
        const auto colour = [this] {
            const QColor made = QColor::fromHsv(m_random.bounded(360), 200, 50 + m_random.bounded(200));
            return QStringLiteral("%1|%2|%3|255").arg(made.red()).arg(made.green()).arg(made.blue());
        };
        partnerWrites<T>(batch, uuid, std::move(columns), [&](T &row) {
            row.setTitle(QStringLiteral("%1 P%2").arg(QLatin1String(title)).arg(m_random.bounded(1000)));
            if constexpr (indicator)
                row.setIndicatorColor(colour());
            if constexpr (fill)
                row.setFillColor(colour());
            if constexpr (text)
                row.setTextColor(colour());
        });
    }

    // A partner's batch recolours and retitles a type of each kind, the one
    // a card in view draws where there is one: the type of a character with
    // a board card, of a relationship with a board card (else of the one
    // shown), the types of the tracking entries, notes, facts and files of
    // the objects the full views show, of the members of the relationship
    // shown, of a note, a board's sequence and label, and an attachment type
    // and a scene colour code.
    bool partnerRecoloursTypes()
    {
        const auto used = [](const char *key, const char *table) {
            return QStringLiteral("SELECT %1 AS Name FROM %2 WHERE DeletedFlag = 0 AND %1 <> ''")
                .arg(QLatin1String(key), QLatin1String(table));
        };
        // The objects the full views show, as an SQL list.
        QStringList shown;
        for (FullViewKind kind : {FullViewKind::Character, FullViewKind::SceneLocation, FullViewKind::Thing,
                                  FullViewKind::Relationship, FullViewKind::Setup}) {
            if (const QString key = shownObject(kind); !key.isEmpty())
                shown << u'\'' + key + u'\'';
        }
        if (SceneFullView *scene = ViewSnapshots::sceneView(*m_document))
            shown << u'\'' + scene->presenter().sceneCardUUID() + u'\'';
        // A type of the rows of the objects shown, else of any row.
        const auto usedInView = [&](const char *key, const char *table) {
            const QString inView = used(key, table) + QStringLiteral(" AND EntityUUID IN (%1)").arg(shown.join(u','));
            return shown.isEmpty() || anyKey(inView).isEmpty() ? used(key, table) : inView;
        };
        RecordChanges batch;
        partnerRecolours<CharacterType>(
            batch,
            usedType("CharacterTypeUUID", "tblCharacterType",
                     QStringLiteral("SELECT CharacterTypeUUID AS Name FROM tblCharacter WHERE DeletedFlag = 0 AND "
                                    "CharacterTypeUUID <> '' AND CharacterUUID IN (SELECT EntityUUID FROM "
                                    "tblBoardEntity WHERE DeletedFlag = 0 AND EntityType = 1)")),
            "Kind");
        const QString relationship = shownRelationship();
        const QString onBoard = QStringLiteral(
            "SELECT RelationshipTypeUUID AS Name FROM tblRelationship WHERE DeletedFlag = 0 AND "
            "RelationshipTypeUUID <> '' AND RelationshipUUID IN (SELECT EntityUUID FROM tblBoardEntity WHERE "
            "DeletedFlag = 0 AND EntityType = 4 AND OnBoardFlag = 1)");
        partnerRecolours<RelationshipType>(
            batch,
            usedType("RelationshipTypeUUID", "tblRelationshipType",
                     !anyKey(onBoard).isEmpty() ? onBoard
                     : relationship.isEmpty()   ? QString()
                                                : QStringLiteral("SELECT RelationshipTypeUUID AS Name FROM "
                                                                 "tblRelationship WHERE RelationshipUUID = '%1'")
                                                    .arg(relationship)),
            "Bond");
        partnerRecolours<RelationshipMemberType>(
            batch,
            usedType("RelationshipMemberTypeUUID", "tblRelationshipMemberType",
                     used("RelationshipMemberTypeUUID", "tblRelationshipMember")
                         + QStringLiteral(" AND RelationshipUUID = '%1'").arg(relationship)),
            "Role");
        partnerRecolours<EntityAttachmentType>(
            batch, usedType("EntityAttachmentTypeUUID", "tblEntityAttachmentType",
                            usedInView("EntityAttachmentTypeUUID", "tblEntityAttachment")),
            "Media");
        partnerRecolours<EntityTrackingType>(
            batch, usedType("EntityTrackingTypeUUID", "tblEntityTrackingType",
                            usedInView("EntityTrackingTypeUUID", "tblEntityTracking")),
            "Track");
        partnerRecolours<EntityFactTopic>(
            batch, usedType("EntityFactTopicUUID", "tblEntityFactTopic", usedInView("EntityFactTopicUUID", "tblEntityFact")),
            "Topic");
        partnerRecolours<NoteType>(batch, usedType("NoteTypeUUID", "tblNoteType", used("NoteTypeUUID", "tblNote")),
                                   "Notes");
        partnerRecolours<EntityNoteType>(
            batch, usedType("EntityNoteTypeUUID", "tblEntityNoteType", usedInView("EntityNoteTypeUUID", "tblEntityNote")),
            "Noted");
        partnerRecolours<SequenceType>(
            batch, usedType("SequenceTypeUUID", "tblSequenceType", used("SequenceTypeUUID", "tblBoardSequence")),
            "Run");
        partnerRecolours<BoardLabelType>(
            batch, usedType("BoardLabelTypeUUID", "tblBoardLabelType", used("BoardLabelTypeUUID", "tblBoardLabel")),
            "Label");
        partnerRecolours<AttachmentType>(batch, anyKey(liveKeys("AttachmentTypeUUID", "tblAttachmentType")), "File");
        partnerRecolours<ColorCode>(batch, anyKey(liveKeys("ColorCodeUUID", "tblColorCode")), "Colour");
        // And the beat of a scene card the board shows, whose guidance the card draws.
        const QString beat = anyKey(QStringLiteral(
            "SELECT BeatUUID AS Name FROM tblSceneCard WHERE DeletedFlag = 0 AND BeatUUID <> '' AND SceneCardUUID "
            "IN (SELECT EntityUUID FROM tblBoardEntity WHERE DeletedFlag = 0 AND EntityType = 7)"));
        partnerWrites<Beat>(batch, beat.isEmpty() ? anyKey(liveKeys("BeatUUID", "tblBeat")) : beat,
                            {Beat::DescriptionColumn},
                            [&](Beat &row) { row.setDescription(QStringLiteral("Beat P%1").arg(m_random.bounded(1000))); });
        return publishAsPartner(batch);
    }

    // A Final Draft script of two scenes with a speaker each, new names at
    // every import, chosen in File's import and read to its end, the
    // character and location windows' sliders open and the Story menu to
    // be read.
    bool importScript()
    {
        const int mark = ++m_added;
        ScriptExportModel model;
        const QStringList headings{QStringLiteral("INT. ATTIC %1 - DAY").arg(mark),
                                   QStringLiteral("EXT. PIER %1 - NIGHT").arg(mark)};
        for (qsizetype scene = 0; scene < headings.size(); ++scene) {
            ExportBoardObject object;
            object.entityType = kSceneCardEntityType;
            object.pageNumber = 1 + 4 * scene;
            object.scene.hasActiveVersion = true;
            object.scene.sceneHeading = headings[scene];
            object.scene.paragraphs = {{ScriptStyle::kSceneHeading, headings[scene]},
                                       {ScriptStyle::kAction, QStringLiteral("Wind at the door.")},
                                       {ScriptStyle::kCharacter, QStringLiteral("STRANGER%1").arg(mark)},
                                       {ScriptStyle::kDialogue, QStringLiteral("Who lives here?")}};
            model.objects.append(object);
        }
        const QString path = m_fixture.path(QStringLiteral("import-%1.fdx").arg(mark));
        QFile script(path);
        if (!script.open(QIODevice::WriteOnly) || script.write(FinalDraftWriter::documentBytes(model)) < 0)
            return false;
        script.close();
        m_fixture.dialogs().answers << path;
        if (!trigger(m_fixture.app().menus().action(MenuItem::mnuSImportFinalDraft)))
            return false;
        ScriptCommands &commands = m_document->sections().boardsSection->scriptCommands();
        const bool ended = spinUntil([&] { return !commands.isReading() && !commands.progressWindow(); },
                                     kWaitMilliseconds);
        QApplication::processEvents();
        return ended;
    }

    // The row takes another title, as a partner's batch; the title (empty:
    // nothing was written).
    template <class T>
    QString partnerRetitlesRow(const QString &uuid, const char *title)
    {
        const QString written = QStringLiteral("%1 P%2").arg(QLatin1String(title)).arg(m_random.bounded(1000));
        RecordChanges batch;
        partnerWrites<T>(batch, uuid, {T::TitleColumn}, [&](T &row) { row.setTitle(written); });
        return publishAsPartner(batch) ? written : QString();
    }

    // One pick list of each table the project's lists keep (the other lists
    // of a table, by object kind, follow it from the same site), each opened
    // by its menu item in turn, and the first row it shows retitled by a
    // partner's batch: while it shows, its follower holds what the same
    // follower built on the file holds and its row shows the title (checked
    // here where each window is compared: the window closes when the next
    // opens; the last is compared with every window after the step).
    bool partnerRetitlesEveryList()
    {
        const struct {
            MenuItem item;
            int listType;
            QString (Session::*write)(const QString &row, const char *title);
            const char *title;
        } lists[] = {
            {MenuItem::mnuQMKPCharacterTypes, 1, &Session::partnerRetitlesRow<CharacterType>, "Kind"},
            {MenuItem::mnuQMKPRelationshipTypes, 2, &Session::partnerRetitlesRow<RelationshipType>, "Bond"},
            {MenuItem::mnuQMKPRMTLocations, 39, &Session::partnerRetitlesRow<RelationshipMemberType>, "Role"},
            {MenuItem::mnuQMKPEFTThings, 6, &Session::partnerRetitlesRow<EntityFactTopic>, "Topic"},
            {MenuItem::mnuQMKPTTRelationships, 13, &Session::partnerRetitlesRow<EntityTrackingType>, "Track"},
            {MenuItem::mnuQMKPENTScenes, 17, &Session::partnerRetitlesRow<EntityNoteType>, "Noted"},
            {MenuItem::mnuQMKPEATPayoffs, 31, &Session::partnerRetitlesRow<EntityAttachmentType>, "Media"},
            {MenuItem::mnuQMKPActs, 32, &Session::partnerRetitlesRow<Act>, "Act"},
            {MenuItem::mnuQMKPSceneCardColorCodes, 33, &Session::partnerRetitlesRow<ColorCode>, "Colour"},
            {MenuItem::mnuQMKPSequenceTypes, 34, &Session::partnerRetitlesRow<SequenceType>, "Run"},
            {MenuItem::mnuQMKPLabelTypes, 35, &Session::partnerRetitlesRow<BoardLabelType>, "Label"},
            {MenuItem::mnuQMKPNoteTypes, 36, &Session::partnerRetitlesRow<NoteType>, "Notes"},
            {MenuItem::mnuQMKPAttachmentTypes, 37, &Session::partnerRetitlesRow<AttachmentType>, "File"},
        };
        for (const auto &list : lists) {
            const PreferenceListModel *model = openListWindow(list.item, list.listType) && listWindow()->list()
                                                   ? listWindow()->list()->model()
                                                   : nullptr;
            const QString row = model && model->rowCount() > 0 ? model->uuidAt(0) : QString();
            const QString title = row.isEmpty() ? QString() : (this->*list.write)(row, list.title);
            if (title.isEmpty())
                return false;
            QApplication::processEvents();
            if (comparingNow() && m_comparingEachWindow) {
                m_stepMismatch = followersDiffer(m_fixture, m_file, *m_document->session(), Follower::PickList);
                // The window's row shows the partner's title.
                const PreferenceListView *view = listWindow() ? listWindow()->list() : nullptr;
                for (int at = 0; view && m_stepMismatch.isEmpty() && at < view->rowCount(); ++at) {
                    const PreferenceItemRow *shown = view->rowWidget(at);
                    if (model->uuidAt(at) == row && (!shown || shown->titleText() != title))
                        m_stepMismatch = QStringLiteral("its row shows \"%1\", the file holds \"%2\"")
                                             .arg(shown ? shown->titleText() : QString(), title);
                }
            }
            if (!m_stepMismatch.isEmpty()) {
                m_stepMismatch.prepend(QStringLiteral("pick list %1: ").arg(list.listType));
                return true;
            }
        }
        return true;
    }

    // A click on the add button: the new style is written at once and shown.
    bool addStyle()
    {
        QPushButton *add = openStylesWindow()
                               ? preferences().stylesWindow()->findChild<QPushButton *>(QStringLiteral("cmdAdd"))
                               : nullptr;
        if (!add)
            return false;
        QTest::mouseClick(add, Qt::LeftButton);
        return true;
    }

    // The set-up window's set-up takes another title and description, or its
    // pay-off another description, as a partner's batch (a script's step
    // links objects to it).
    bool partnerWritesSetup()
    {
        FullObjectViewController *view = objects(FullViewKind::Setup);
        const QString setup = view ? view->shownUUID() : QString();
        if (setup.isEmpty())
            return false;
        const QString payoff = fileValue(m_file, QStringLiteral("SELECT PayoffUUID FROM tblPayoff WHERE DeletedFlag = 0 "
                                                                "ORDER BY rowid LIMIT 1"));
        const QString mark = QStringLiteral("P%1").arg(m_random.bounded(1000));
        RecordChanges batch;
        if (m_random.bounded(2)) {
            partnerWrites<Setup>(batch, setup, {Setup::TitleColumn, Setup::DescriptionColumn}, [&](Setup &written) {
                written.setTitle(QStringLiteral("Setup ") + mark);
                written.setDescription(QStringLiteral("Planted ") + mark);
            });
        } else {
            partnerWrites<Payoff>(batch, payoff, {Payoff::DescriptionColumn}, [&](Payoff &written) {
                written.setDescription(QStringLiteral("Answered ") + mark);
            });
        }
        return publishAsPartner(batch);
    }

    BeatFullView *beatView() const
    {
        FullObjectViewController *view = objects(FullViewKind::Beat);
        return view ? dynamic_cast<BeatFullView *>(view->pane()) : nullptr;
    }

    bool typeReminders()
    {
        BeatFullView *beat = beatView();
        FieldTextEdit *field = beat ? beat->remindersField() : nullptr;
        if (!field || !field->isVisible() || !field->isEnabled())
            return false;
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral(" r%1").arg(m_random.bounded(100)));
        beat->endEditing();                 // where the focus would have left the field
        return true;
    }

    // The section of the beat shown takes other reminders, as a partner's batch.
    bool partnerWritesReminders()
    {
        FullObjectViewController *view = objects(FullViewKind::Beat);
        const QString section = view && !view->shownUUID().isEmpty()
                                    ? fileValue(m_file, QStringLiteral("SELECT BeatSheetSectionUUID FROM tblBeat "
                                                                       "WHERE BeatUUID = '%1'").arg(view->shownUUID()))
                                    : QString();
        RecordChanges batch;
        partnerWrites<BeatSheetSection>(batch, section, {BeatSheetSection::UserDescriptionColumn},
                                        [&](BeatSheetSection &written) {
                                            written.setUserDescription(
                                                QStringLiteral("Remember P%1").arg(m_random.bounded(1000)));
                                        });
        return publishAsPartner(batch);
    }

    // The mouse rests on a card of the scene window's slider, at random, its
    // hover card shown (until the next step); nullptr when it shows none.
    FullViewSliderItem *hoverSliderCard()
    {
        SceneFullViewWindow *window = m_document->sections().fullViews->sceneWindow();
        if (!window || window->sliderItems().empty())
            return nullptr;
        const auto &items = window->sliderItems();
        FullViewSliderItem *item = items[m_random.bounded(int(items.size()))];
        ViewSnapshots::hover(item);
        return item->hover().card() ? item : nullptr;
    }

    // The mouse rests on a card of the scene window's slider, and a partner's
    // batch writes the card's scene.
    bool partnerWritesHoveredScene()
    {
        FullViewSliderItem *item = hoverSliderCard();
        if (!item)
            return false;
        const QString mark = QStringLiteral("P%1").arg(m_random.bounded(1000));
        RecordChanges batch;
        partnerWrites<SceneCard>(batch,
                                 fileValue(m_file, QStringLiteral("SELECT EntityUUID FROM tblBoardEntity WHERE "
                                                                  "BoardEntityUUID = '%1'").arg(item->uuid())),
                                 {SceneCard::DescriptionColumn},
                                 [&](SceneCard &card) { card.setDescription(QStringLiteral("Scene ") + mark); });
        return publishAsPartner(batch);
    }

    // The mouse rests on a card of the scene window's slider, and a partner's
    // batch gives the card another page, as a partner's window placing the
    // cards anew writes it (the slider keeps its order).
    bool partnerWritesHoveredPage()
    {
        FullViewSliderItem *item = hoverSliderCard();
        if (!item)
            return false;
        RecordChanges batch;
        partnerWrites<BoardEntity>(batch, item->uuid(), {BoardEntity::PageNumberColumn},
                                   [](BoardEntity &card) { card.setPageNumber(card.pageNumber() + 7); });
        return publishAsPartner(batch);
    }

    // Every character, location, thing and relationship not linked to the
    // set-up the set-up window shows is linked to it after its last link, as
    // a partner's batch: its link bar offers none of them any more.
    bool partnerLinksEvery()
    {
        FullObjectViewController *view = objects(FullViewKind::Setup);
        const QString setup = view ? view->shownUUID() : QString();
        if (setup.isEmpty())
            return false;
        const struct {
            EntityType type;
            const char *key;
            const char *table;
        } kinds[] = {{EntityType::Character, "CharacterUUID", "tblCharacter"},
                     {EntityType::SceneLocation, "SceneLocationUUID", "tblSceneLocation"},
                     {EntityType::Thing, "ThingUUID", "tblThing"},
                     {EntityType::Relationship, "RelationshipUUID", "tblRelationship"}};
        RecordChanges batch;
        int order = fileValue(m_file, QStringLiteral("SELECT COALESCE(MAX(SortOrder), 0) FROM tblSetupEntity "
                                                     "WHERE DeletedFlag = 0 AND SetupUUID = '%1'").arg(setup))
                        .toInt();
        for (const auto &kind : kinds) {
            const QStringList unlinked =
                fileValue(m_file, QStringLiteral("SELECT group_concat(%1, ' ') FROM %2 WHERE DeletedFlag = 0 AND %1 "
                                                 "NOT IN (SELECT EntityUUID FROM tblSetupEntity WHERE DeletedFlag = 0 "
                                                 "AND SetupUUID = '%3')")
                                      .arg(QLatin1String(kind.key), QLatin1String(kind.table), setup))
                    .split(u' ', Qt::SkipEmptyParts);
            for (const QString &object : unlinked) {
                partnerInserts<SetupEntity>(batch, [&](SetupEntity &made) {
                    made.setSetupUUID(setup);
                    made.setEntityType(entityCode(kind.type));
                    made.setEntityUUID(object);
                    made.setDescription(QStringLiteral("Seen"));
                    made.setSortOrder(++order);
                });
            }
        }
        return publishAsPartner(batch);
    }

    // The batch told as a partner's, as sync applies one; false when it holds
    // no row.
    bool publishAsPartner(RecordChanges &batch)
    {
        batch.setSource(RecordChanges::Source::Sync);
        m_document->session()->publishChanges(batch);
        return !batch.isEmpty();
    }

    // A card the board shows takes another place, as a partner's batch.
    bool partnerMovesCard()
    {
        CardViewController *card = canvasCard([](const CardViewController &shown) { return shown.boardEntity() != nullptr; });
        if (!card)
            return false;
        RecordChanges batch;
        partnerWrites<BoardEntity>(batch, card->boardEntity()->uuid(),
                                   {BoardEntity::PercentageLeftColumn, BoardEntity::PercentageTopColumn},
                                   [&](BoardEntity &moved) {
                                       moved.setPercentageLeft(std::fmod(moved.percentageLeft() + 0.05, 0.8));
                                       moved.setPercentageTop(std::fmod(moved.percentageTop() + 0.05, 0.8));
                                   });
        return publishAsPartner(batch);
    }

    // A sequence and a label of the board shown take other places, as a
    // partner's drag writes them.
    bool partnerMovesSequence()
    {
        Board *board = m_document->boards() ? m_document->boards()->currentBoard() : nullptr;
        if (!board)
            return false;
        const auto onBoard = [board](const char *column, const char *table) {
            return QStringLiteral("SELECT %1 AS Name FROM %2 WHERE DeletedFlag = 0 AND BoardUUID = '%3'")
                .arg(QLatin1String(column), QLatin1String(table), board->boardUUID());
        };
        RecordChanges batch;
        partnerWrites<BoardSequence>(batch, anyKey(onBoard("BoardSequenceUUID", "tblBoardSequence")
                                                   + QStringLiteral(" AND OnBoardFlag = 1")),
                                     {BoardSequence::PercentageLeftColumn, BoardSequence::PercentageTopColumn},
                                     [](BoardSequence &moved) {
                                         moved.setPercentageLeft(std::fmod(moved.percentageLeft() + 0.05f, 0.8f));
                                         moved.setPercentageTop(std::fmod(moved.percentageTop() + 0.05f, 0.8f));
                                     });
        partnerWrites<BoardLabel>(batch, anyKey(onBoard("BoardLabelUUID", "tblBoardLabel")),
                                  {BoardLabel::PercentageLeftColumn}, [](BoardLabel &moved) {
                                      moved.setPercentageLeft(std::fmod(moved.percentageLeft() + 0.05f, 0.8f));
                                  });
        return publishAsPartner(batch);
    }

    // A record set up by set inserted in the file without undo and added to
    // the partner's batch; nullptr when the insert failed.
    template <class T>
    std::shared_ptr<T> partnerInserts(RecordChanges &batch, const std::function<void(T &)> &set)
    {
        auto made = inserted<T>(*m_document->currentStory(), set);
        if (made)
            batch.add(T::kTableNumber, made->uuid(), RecordChange::Inserted);
        return made;
    }

    // The row deleted in the file without undo and added to the partner's batch.
    template <class T>
    void partnerDeletes(RecordChanges &batch, const QString &uuid)
    {
        const auto record = uuid.isEmpty() ? nullptr : records<T>(*m_document->currentStory()).getForUUID(uuid);
        ChangeContext none;
        if (record && record->deleteFromDatabaseWithGroupUUID(QString(), none))
            batch.add(T::kTableNumber, uuid, RecordChange::Deleted);
    }

    // A new note, fact, tracking entry or pay-off link of the character, the
    // rest of its row written by set, added to the partner's batch.
    template <class T>
    void partnerAnnotates(RecordChanges &batch, const QString &character, const std::function<void(T &)> &set)
    {
        partnerInserts<T>(batch, [&](T &made) {
            made.setEntityType(entityCode(EntityType::Character));
            made.setEntityUUID(character);
            made.setSortOrder(m_random.bounded(1000));
            set(made);
        });
    }

    // A partner's batch of a row of each list beside the stories' objects:
    // a row of each pick list retitled, recoloured and moved last; a note, a
    // fact and a tracking entry of the character shown and its link to a
    // pay-off; a review of a beat sheet and of one of its sections, a review
    // of a logline; the scene shown linked to the thing and the relationship
    // shown and given a line of script; a conflict of a member of the
    // relationship shown; a report setting, a saved search and a writer.
    bool partnerWritesLists()
    {
        const QString mark = QStringLiteral("P%1").arg(m_random.bounded(1000));
        RecordChanges batch;
        partnerRewritesRow<Act>(batch, "ActUUID", "tblAct", "Act", true);
        partnerRewritesRow<BoardLabelType>(batch, "BoardLabelTypeUUID", "tblBoardLabelType", "Label", true);
        partnerRewritesRow<ColorCode>(batch, "ColorCodeUUID", "tblColorCode", "Colour", true);
        partnerRewritesRow<EntityAttachmentType>(batch, "EntityAttachmentTypeUUID", "tblEntityAttachmentType",
                                                 "Media", true);
        partnerRewritesRow<EntityFactTopic>(batch, "EntityFactTopicUUID", "tblEntityFactTopic", "Topic", true);
        partnerRewritesRow<EntityTrackingType>(batch, "EntityTrackingTypeUUID", "tblEntityTrackingType", "Track",
                                               true);
        partnerRewritesRow<RelationshipMemberType>(batch, "RelationshipMemberTypeUUID", "tblRelationshipMemberType",
                                                   "Role", true);
        partnerRewritesRow<SequenceType>(batch, "SequenceTypeUUID", "tblSequenceType", "Run", true);
        // A type of the kind (tblEntityNoteType, ...) at random.
        const auto typeOf = [this](const char *key, const char *table, EntityType kind) {
            return anyKey(QStringLiteral("SELECT %1 AS Name FROM %2 WHERE DeletedFlag = 0 AND EntityType = %3")
                              .arg(QLatin1String(key), QLatin1String(table))
                              .arg(entityCode(kind)));
        };
        const QString character = shownObject(FullViewKind::Character);
        if (!character.isEmpty()) {
            partnerAnnotates<EntityNote>(batch, character, [&](EntityNote &made) {
                made.setEntityNoteTypeUUID(typeOf("EntityNoteTypeUUID", "tblEntityNoteType", EntityType::Character));
                made.setNote(QStringLiteral("Noted ") + mark);
            });
            partnerAnnotates<EntityFact>(batch, character, [&](EntityFact &made) {
                made.setEntityFactTopicUUID(typeOf("EntityFactTopicUUID", "tblEntityFactTopic", EntityType::Character));
                made.setFact(QStringLiteral("Fact ") + mark);
            });
            partnerAnnotates<EntityTracking>(batch, character, [&](EntityTracking &made) {
                made.setEntityTrackingTypeUUID(
                    typeOf("EntityTrackingTypeUUID", "tblEntityTrackingType", EntityType::Character));
                made.setDescription(QStringLiteral("Tracked ") + mark);
            });
            if (const QString payoff = anyKey(liveKeys("PayoffUUID", "tblPayoff")); !payoff.isEmpty()) {
                partnerWrites<Payoff>(batch, payoff, {Payoff::TitleColumn}, [&](Payoff &written) {
                    written.setTitle(QStringLiteral("PAYOFF ") + mark);
                });
                partnerAnnotates<PayoffEntity>(batch, character, [&](PayoffEntity &made) {
                    made.setPayoffUUID(payoff);
                    made.setDescription(QStringLiteral("Paid ") + mark);
                });
            }
        }
        const QString sheet = anyKey(liveKeys("BeatSheetUUID", "tblBeatSheet"));
        const QString sheetSection = sheet.isEmpty() ? QString() : anyKey(QStringLiteral(
            "SELECT BeatSheetSectionUUID AS Name FROM tblBeatSheetSection JOIN tblBeatSheet USING "
            "(BeatSheetStyleUUID) WHERE tblBeatSheetSection.DeletedFlag = 0 AND BeatSheetUUID = '%1'").arg(sheet));
        if (const auto review = sheet.isEmpty() ? nullptr : partnerInserts<BeatSheetReview>(batch, [&](BeatSheetReview &made) {
                made.setBeatSheetUUID(sheet);
                made.setSubmittedDate(QStringLiteral("2026-01-%1").arg(1 + m_random.bounded(28)));
            }); review && !sheetSection.isEmpty()) {
            partnerInserts<BeatSheetReviewBeat>(batch, [&](BeatSheetReviewBeat &made) {
                made.setBeatSheetReviewUUID(review->uuid());
                made.setBeatSheetSectionUUID(sheetSection);
                made.setReviewerComments(QStringLiteral("Reviewed ") + mark);
            });
        }
        if (const QString logline = anyKey(liveKeys("LoglineUUID", "tblLogline")); !logline.isEmpty()) {
            partnerInserts<LoglineReview>(batch, [&](LoglineReview &made) {
                made.setLoglineUUID(logline);
                made.setSubmittedDate(QStringLiteral("2026-02-%1").arg(1 + m_random.bounded(28)));
            });
        }
        if (SceneFullView *sceneView = ViewSnapshots::sceneView(*m_document)) {
            const QString scene = sceneView->presenter().sceneCardUUID();
            if (const QString thing = shownObject(FullViewKind::Thing); !scene.isEmpty() && !thing.isEmpty()) {
                partnerInserts<SceneCardThing>(batch, [&](SceneCardThing &made) {
                    made.setSceneCardUUID(scene);
                    made.setThingUUID(thing);
                    made.setDescription(QStringLiteral("Held ") + mark);
                });
            }
            if (const QString relationship = shownRelationship(); !scene.isEmpty() && !relationship.isEmpty()) {
                partnerInserts<SceneCardRelationship>(batch, [&](SceneCardRelationship &made) {
                    made.setSceneCardUUID(scene);
                    made.setRelationshipUUID(relationship);
                    made.setDescription(QStringLiteral("Bound ") + mark);
                });
            }
            // A line after the script's last of the scene's active version,
            // the version made first when it has none.
            QString version = scene.isEmpty() ? QString() : fileValue(m_file, QStringLiteral(
                "SELECT ScriptVersionUUID FROM tblScriptVersion WHERE DeletedFlag = 0 AND ActiveFlag = 1 "
                "AND SceneCardUUID = '%1' ORDER BY rowid LIMIT 1").arg(scene));
            if (version.isEmpty() && !scene.isEmpty()) {
                if (const auto made = partnerInserts<ScriptVersion>(batch, [&](ScriptVersion &written) {
                        written.setSceneCardUUID(scene);
                        written.setActiveFlag(1);
                        written.setTitle(QStringLiteral("Draft ") + mark);
                        written.setXMLString(QString());
                    }))
                    version = made->uuid();
            }
            if (!version.isEmpty()) {
                partnerInserts<ScriptVersionParagraph>(batch, [&](ScriptVersionParagraph &made) {
                    made.setScriptVersionUUID(version);
                    made.setParagraphStyle(ScriptStyle::kAction);
                    made.setParagraphText(QStringLiteral("Written by a partner ") + mark);
                    made.setSortOrder(
                        fileValue(m_file, QStringLiteral("SELECT COALESCE(MAX(SortOrder), 0) + 1 FROM "
                                                         "tblScriptVersionParagraph WHERE DeletedFlag = 0 AND "
                                                         "ScriptVersionUUID = '%1'").arg(version))
                            .toLongLong());
                });
            }
        }
        const QString relationship = shownRelationship();
        if (const QString member = relationship.isEmpty() ? QString() : anyKey(QStringLiteral(
                "SELECT RelationshipMemberUUID AS Name FROM tblRelationshipMember WHERE DeletedFlag = 0 "
                "AND RelationshipUUID = '%1'").arg(relationship));
            !member.isEmpty()) {
            partnerInserts<RelationshipMemberConflict>(batch, [&](RelationshipMemberConflict &made) {
                made.setRelationshipMemberUUID(member);
                made.setConflict(QStringLiteral("Wants ") + mark);
                made.setResolution(QStringLiteral("Gets ") + mark);
                made.setSortOrder(m_random.bounded(1000));
            });
        }
        partnerInserts<ReportSetting>(batch, [&](ReportSetting &made) {
            made.setSettingKey(QStringLiteral("QMKPartner") + mark);
            made.setSettingValue(mark);
        });
        partnerInserts<SavedSearch>(batch, [&](SavedSearch &made) {
            made.setTitle(QStringLiteral("Search ") + mark);
            made.setSearchCriteria(mark);
            made.setScenesFlag(1);
        });
        partnerInserts<Writer>(batch, [&](Writer &made) {
            made.setStoryUUID(m_document->currentStory()->uuid());
            made.setUsername(QStringLiteral("partner") + mark);
            made.setFirstName(QStringLiteral("Pat"));
            made.setLastName(mark);
        });
        return publishAsPartner(batch);
    }

    // A partner's batch of the board shown: its title; a label and a
    // sequence added (the sequence with a scene card of the board), or one
    // the board has written again or deleted; a filter entry of a character
    // added or deleted (its kind's flag kept: the filter keeps every card);
    // a scene card of the board linked to a set-up and a pay-off.
    bool partnerWritesBoard()
    {
        Board *board = m_document->boards() ? m_document->boards()->currentBoard() : nullptr;
        if (!board)
            return false;
        const QString key = board->boardUUID();
        const QString mark = QStringLiteral("P%1").arg(m_random.bounded(1000));
        const QString section = board->beatBoardSections.empty()
                                    ? QString()
                                    : board->beatBoardSections[m_random.bounded(int(board->beatBoardSections.size()))]
                                          ->uuid();
        const auto ofBoard = [&key](const char *column, const char *table) {
            return QStringLiteral("SELECT %1 AS Name FROM %2 WHERE DeletedFlag = 0 AND BoardUUID = '%3'")
                .arg(QLatin1String(column), QLatin1String(table), key);
        };
        const QString sceneCard = anyKey(ofBoard("BoardEntityUUID", "tblBoardEntity")
                                         + QStringLiteral(" AND EntityType = 7 AND OnBoardFlag = 1"));
        RecordChanges batch;
        partnerWrites<Board>(batch, key, {Board::TitleColumn},
                             [&](Board &written) { written.setTitle(QStringLiteral("Board ") + mark); });
        const QString label = anyKey(ofBoard("BoardLabelUUID", "tblBoardLabel"));
        if (label.isEmpty()) {
            partnerInserts<BoardLabel>(batch, [&](BoardLabel &made) {
                made.setBoardUUID(key);
                made.setBoardLabelTypeUUID(anyKey(liveKeys("BoardLabelTypeUUID", "tblBoardLabelType")));
                made.setDescription(QStringLiteral("Label ") + mark);
                made.setPercentageLeft(0.05f * float(1 + m_random.bounded(10)));
                made.setPercentageTop(0.05f * float(1 + m_random.bounded(10)));
                made.setWidth(200);
                made.setHeight(40);
                made.setBeatBoardSectionUUID(section);
            });
        } else if (m_random.bounded(3)) {
            partnerWrites<BoardLabel>(batch, label, {BoardLabel::DescriptionColumn, BoardLabel::PercentageTopColumn},
                                      [&](BoardLabel &written) {
                                          written.setDescription(QStringLiteral("Label ") + mark);
                                          written.setPercentageTop(std::fmod(written.percentageTop() + 0.05f, 0.8f));
                                      });
        } else {
            partnerDeletes<BoardLabel>(batch, label);
        }
        const QString sequence = anyKey(ofBoard("BoardSequenceUUID", "tblBoardSequence"));
        if (sequence.isEmpty()) {
            const auto made = partnerInserts<BoardSequence>(batch, [&](BoardSequence &written) {
                written.setBoardUUID(key);
                written.setTitle(QStringLiteral("Sequence ") + mark);
                written.setSequenceTypeUUID(anyKey(liveKeys("SequenceTypeUUID", "tblSequenceType")));
                written.setBeatBoardSectionUUID(section);
                written.setOnBoardFlag(1);
                written.setPercentageLeft(0.05f * float(1 + m_random.bounded(10)));
                written.setPercentageTop(0.05f * float(1 + m_random.bounded(10)));
                written.setWidth(300);
                written.setHeight(120);
            });
            if (made && !sceneCard.isEmpty()) {
                partnerInserts<BoardSequenceBoardSceneCard>(batch, [&](BoardSequenceBoardSceneCard &written) {
                    written.setBoardSequenceUUID(made->uuid());
                    written.setSceneCardBoardEntityUUID(sceneCard);
                    written.setSortOrder(1);
                });
            }
        } else if (m_random.bounded(3)) {
            partnerWrites<BoardSequence>(batch, sequence, {BoardSequence::TitleColumn},
                                         [&](BoardSequence &written) {
                                             written.setTitle(QStringLiteral("Sequence ") + mark);
                                         });
            partnerDeletes<BoardSequenceBoardSceneCard>(batch, anyKey(QStringLiteral(
                "SELECT BoardSequenceBoardSceneCardUUID AS Name FROM tblBoardSequenceBoardSceneCard "
                "WHERE DeletedFlag = 0 AND BoardSequenceUUID = '%1'").arg(sequence)));
        } else {
            partnerDeletes<BoardSequence>(batch, sequence);
        }
        if (const QString filter = anyKey(ofBoard("BoardFilterEntityUUID", "tblBoardFilterEntity")); filter.isEmpty()) {
            partnerInserts<BoardFilterEntity>(batch, [&](BoardFilterEntity &made) {
                made.setBoardUUID(key);
                made.setEntityType(entityCode(EntityType::Character));
                made.setEntityUUID(anyKey(liveKeys("CharacterUUID", "tblCharacter")));
            });
        } else {
            partnerDeletes<BoardFilterEntity>(batch, filter);
        }
        if (!sceneCard.isEmpty()) {
            if (const QString setup = anyKey(liveKeys("SetupUUID", "tblSetup")); !setup.isEmpty()) {
                partnerInserts<BoardEntitySetup>(batch, [&](BoardEntitySetup &made) {
                    made.setBoardEntityUUID(sceneCard);
                    made.setSetupUUID(setup);
                });
            }
            if (const QString payoff = anyKey(liveKeys("PayoffUUID", "tblPayoff")); !payoff.isEmpty()) {
                partnerInserts<BoardEntityPayoff>(batch, [&](BoardEntityPayoff &made) {
                    made.setBoardEntityUUID(sceneCard);
                    made.setPayoffUUID(payoff);
                });
            }
        }
        return publishAsPartner(batch);
    }

    // The mouse leaves the scene window's slider card it rested on.
    void leaveSliderCard()
    {
        SceneFullViewWindow *window = m_document->sections().fullViews->sceneWindow();
        for (FullViewSliderItem *item : window ? window->sliderItems() : std::vector<FullViewSliderItem *>()) {
            if (item->hover().card()) {
                QEvent leave(QEvent::Leave);
                QApplication::sendEvent(item, &leave);
            }
        }
    }

    bool trigger(QAction *action)
    {
        m_document->windowBecameKey();
        if (!action || !action->isEnabled())
            return false;
        action->trigger();
        return true;
    }

    DocumentFixture &m_fixture;
    QRandomGenerator m_random;
    QString m_file;
    Document *m_document = nullptr;
    Document *m_episode = nullptr;
    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;
    QStringList m_log;
    int m_steps = kSteps;
    int m_added = 0;
    std::vector<int> m_deck;                // the kinds of step still to deal
    int m_stepsTaken = 0;
    int m_windowComparisons = 0;
    int m_windowsEvery = argumentValue(QStringLiteral("view-consistency-window-every"), 0);
    bool m_comparing = true;
    bool m_comparingEachWindow = false;
    std::optional<int> m_withheldBefore;
    QString m_stepMismatch;                 // a difference a step found while it ran
};

class ViewConsistency : public ::testing::TestWithParam<Block>
{
protected:
    void SetUp() override
    {
        fixture.controller().setQuestionPresenter(
            [](const QString &, const QString &, QWidget *, SectionHost::Answered answered) {
                answered(2);
            });
    }

    DocumentFixture fixture;
};

} // namespace

// Random sessions of edits made the way a writer makes them, with undo and
// redo between them: after every step each open view shows what the same
// view shows built afresh from the file.
TEST_P(ViewConsistency, EveryOpenViewShowsTheFileAfterEveryStep)
{
    const int total = argumentValue(QStringLiteral("view-consistency-sessions"),
                                    kSessions * kBlocks * int(std::size(kKinds)));
    const int sessions = (total + kBlocks * int(std::size(kKinds)) - 1) / (kBlocks * int(std::size(kKinds)));
    const int firstSeed = argumentValue(QStringLiteral("view-consistency-seed"), 1)
                          + GetParam().block * sessions;
    const Kind &kind = GetParam().kind;
    for (int seed = firstSeed; seed < firstSeed + sessions; ++seed) {
        Session session(fixture, kind, quint32(seed));
        ASSERT_TRUE(session.isOpen()) << "seed " << seed;
        if (const int step = session.run()) {
            ADD_FAILURE() << kind.name << " seed " << seed << ", step " << step << ":\n"
                          << session.log().join(u'\n').toStdString() << "\n"
                          << session.mismatch.toStdString();
            return;
        }
        std::cout << kind.name << " seed " << seed << ": every window compared after "
                  << session.windowComparisons() << " of " << kSteps << " steps" << std::endl;
    }
}

INSTANTIATE_TEST_SUITE_P(Projects, ViewConsistency, ::testing::ValuesIn(blocks()),
                         [](const ::testing::TestParamInfo<Block> &info) {
                             return std::string(info.param.kind.name) + "_"
                                    + std::to_string(info.param.block);
                         });

namespace {

QString argumentText(const QString &name)
{
    const QString prefix = QStringLiteral("--%1=").arg(name);
    for (const QString &argument : QCoreApplication::arguments()) {
        if (argument.startsWith(prefix))
            return argument.mid(prefix.size());
    }
    return QString();
}

// How many sessions (the kinds in turn, each on a seed of its own) a
// switched-off subscription is given to show a view that does not follow the
// file.
constexpr int kSwitchedOffSessions = 6;
// Sessions of named steps, for paths the random sessions meet seldom: a
// picture given to the character whose card stands on the board and taken
// away again, a card a partner moves, a page a partner gives the card the
// slider's hover card shows, and every object linked to the set-up shown,
// one more made and taken back, an answer a partner gives while the
// green-light list shows; and the steps that change every table a follower
// follows whatever the random sessions dealt: a row of each other list, the
// board's labels, sequences, filter and links (a sequence dragged in the
// window, whose card stays), an act retitled, a character's card's record,
// a scene linked, a setting written; in a series too, its story groups.
struct Script {
    int kind;                               // in kKinds
    quint32 seed;
    std::vector<const char *> steps;
};

const Script kScripts[] = {
    {0,
     100,
     {"a partner's batch gives the character shown a picture",
      "a partner's batch deletes the picture of the character shown", "a partner's batch moves a card of the board",
      "drag a board card to another place, then Edit > Undo",
      "rest the mouse on a card of the scene window's slider; a partner's batch gives its card another page",
      "a partner's batch links every object to the set-up shown", "add a location from the Story menu",
      "add a thing from the Story menu", "Edit > Undo", "Edit > Undo",
      "a partner's batch answers a question, the green-light list open",
      "rest the mouse on a card of the scene window's slider; a partner's batch writes its scene",
      "a partner's batch writes a row of each list of the project",
      "a partner's batch writes the board shown, its labels, sequences, filter and links",
      "a partner's batch moves a sequence and a label of the board", "drag a sequence of the board to another place",
      "rename the character in its full view", "a partner's batch retitles an act, the styles window open",
      "a partner's batch writes the board shown, its labels, sequences, filter and links",
      "drop a character on a scene card of the board", "choose a layout of the notes board in the View menu",
      "show another tab of the beat section", "a partner's batch recolours and retitles a type of each kind"}},
    {1,
     101,
     {"a partner's batch writes a row of each family",
      "a partner's batch writes the board shown, its labels, sequences, filter and links",
      "a partner's batch writes a row of each list of the project",
      "a partner's batch retitles a row of each pick list, its window open in turn"}},
};

// Scripts of what the writer sees besides the sites: what the title pane's
// fields show while one has the focus (an undo of what was just typed in
// it, a partner's title), the colours and titles of the types the cards in
// view draw (a relationship's card on the board, the tracking entries,
// notes, facts, files and members the tabs list, the board toolbar's Add
// menus), a pay-off's dot in the beat section's list as its set-up is
// unlinked, linked and the link undone, and a script imported with the
// sliders, lists and Story menu that show its characters and locations.
// Each is a session of its own, so that one that fails leaves the others to
// run. Their sites are noted and switched off with the scripts'.
const Script kWindowScripts[] = {
    {0,
     102,
     {"type a title and press Return, then Edit > Undo with the focus still in the field",
      "type a logline and press Return, then Edit > Undo with the focus still in the field",
      "click in the title field; a partner's batch retitles the project"}},
    {0,
     103,
     {"a partner's batch gives the objects shown a tracking entry, a note, a fact, a file and a link, each on its tab",
      "drop the relationship shown on the board",
      "a partner's batch recolours and retitles a type of each kind",
      "a partner's batch links every object to the set-up shown", "a partner's batch writes the links of the set-up shown",
      "a partner's batch links the pay-off to the scene shown and the character to it, then the location too and writes its link",
      "rename the character in its full view",
      "a partner's batch retitles the location shown", "a partner's batch retitles the relationship shown",
      "a partner's batch renames the thing"}},
    {0,
     105,
     {"show the pay-offs list of the beat section", "unlink the pay-off of the set-up shown in its full view",
      "link the set-up shown to a free pay-off in its full view", "Edit > Undo"}},
    {0, 104, {"import a Final Draft script from the File menu"}},
};

// The sites of the followers that follow one table of many, one for each:
// a pick list's window its list's table, a story-world object's frame its
// kind's (the character's view and the other kinds follow through their
// presenters).
const char *const kVariantSites[] = {
    "PickList tblCharacterType", "PickList tblRelationshipType", "PickList tblRelationshipMemberType",
    "PickList tblEntityFactTopic", "PickList tblEntityTrackingType", "PickList tblEntityNoteType",
    "PickList tblEntityAttachmentType", "PickList tblAct", "PickList tblColorCode", "PickList tblSequenceType",
    "PickList tblBoardLabelType", "PickList tblNoteType", "PickList tblAttachmentType",
    "FullViewFields tblSceneLocation", "FullViewFields tblThing", "FullViewFields tblRelationship",
};

// The sites of what the cards draw beside their own record, each a table a
// card follows by key or by the column that names its record: every one is
// noted, so that each is switched off in turn.
const char *const kCardSites[] = {
    "CardRow tblCharacterType", "CardRow tblRelationshipType",
    "CardRow tblEntityFactTopic", "CardRow tblEntityTrackingType", "CardRow tblEntityNoteType",
    "CardRow tblEntityAttachmentType", "CardRow tblSequenceType", "CardRow tblBoardLabelType",
    "CardRow tblColorCode", "CardRow tblSetupEntity", "CardRow tblCharacter", "CardRow tblSceneLocation",
    "CardRow tblThing", "CardRow tblRelationship", "CardRowsNaming tblSetup", "CardRowsNaming tblSetupEntity",
    "CardRowsNaming tblPayoffEntity",
};

// How many subscriptions a run samples, unless --switch-off= names them.
constexpr int kSample = 2;

// The seed of the sites a run samples: a hash (FNV-1a) of the commit the
// build was configured at (--switch-off-commit=HASH), so that a commit
// always tries the same sites and a red run belongs to its commit; 1 when
// the build knows none.
quint32 commitSeed(const QString &commit)
{
    if (commit.isEmpty())
        return 1;
    quint32 hash = 2166136261u;
    for (const char byte : commit.toLatin1()) {
        hash ^= quint8(byte);
        hash *= 16777619u;
    }
    return hash;
}

} // namespace

namespace {

// Runs each script with every view compared with the file opened afresh
// after each step; each script is told on its own, and a step that does
// nothing proves nothing.
void runComparedScripts(std::span<const Script> scripts)
{
    DocumentFixture fixture;
    fixture.controller().setQuestionPresenter(
        [](const QString &, const QString &, QWidget *, SectionHost::Answered answered) {
            answered(2);
        });
    for (const Script &script : scripts) {
        Session session(fixture, kKinds[script.kind], script.seed);
        ASSERT_TRUE(session.isOpen());
        const int failed = session.run(script.steps);
        EXPECT_EQ(failed, 0) << "script of seed " << script.seed << ", step " << failed << ":\n"
                             << session.log().join(u'\n').toStdString() << "\n"
                             << session.mismatch.toStdString();
        const QStringList idle = session.log().filter(QStringLiteral(" (nothing)"));
        EXPECT_TRUE(failed || idle.isEmpty()) << "script of seed " << script.seed << ":\n"
                                              << idle.join(u'\n').toStdString();
    }
}

} // namespace

// Every view shows what the file opened afresh shows after each step of the
// sessions of named steps.
TEST(Scripts, EveryViewShowsTheFileAfterEachStep)
{
    runComparedScripts(kScripts);
}

// Every window shows what the same windows show on the file opened afresh
// after each step of the scripts of focused fields, types and imports.
TEST(WindowScripts, EveryWindowShowsTheFileAfterEachStep)
{
    runComparedScripts(kWindowScripts);
}

// The property can fail: with one subscription switched off in turn, a
// session shows a view that differs from the file opened afresh. A run
// samples kSample sites (by the commit, or --switch-off-seed=S);
// --switch-off-sample=K takes the K-th of them alone, its sessions noting the
// sites without comparing (the run without a switch checks what they note);
// --switch-off=all takes every site (--switch-off-part=K/N every N-th from
// the K-th), --switch-off=SITE the one,
// --switch-off=none none; --switch-off-list prints them.
TEST(SwitchOff, EverySubscriptionSwitchedOffMakesTheViewsDifferFromTheFile)
{
    DocumentFixture fixture;
    fixture.controller().setQuestionPresenter(
        [](const QString &, const QString &, QWidget *, SectionHost::Answered answered) {
            answered(2);
        });
    const QString asked = argumentText(QStringLiteral("switch-off"));
    const int sampled = argumentValue(QStringLiteral("switch-off-sample"), -1);
    const bool checking = sampled < 0;
    // The sites a session of each kind subscribes from, each on a seed of its
    // own so that between them they deal every kind of step and open every
    // window the steps open. They only note the sites: the shards compare
    // the same sessions (the first block of each kind holds its seed).
    RecordSubscriptions::noteSites(true);
    // The sites each session and script reached: with a site switched off,
    // one that did not reach it runs as it did and cannot tell it.
    std::map<std::pair<int, quint32>, QSet<QString>> sessionReached;     // by kind and seed
    for (int kind = 0; kind < int(std::size(kKinds)); ++kind) {
        const quint32 seed = quint32(1 + kind);
        Session session(fixture, kKinds[kind], seed);
        ASSERT_TRUE(session.isOpen());
        session.setComparing(false);
        ASSERT_EQ(session.run(), 0) << kKinds[kind].name << ":\n"
                                    << session.log().join(u'\n').toStdString() << "\n"
                                    << session.mismatch.toStdString();
        sessionReached[{kind, seed}] = session.reached();
    }
    // The scripts and then the window scripts (their steps reach cards the
    // others do not show). Their own entries compare their views: here they
    // only note their sites.
    std::vector<const Script *> scripts;
    for (const Script &script : kScripts)
        scripts.push_back(&script);
    for (const Script &script : kWindowScripts)
        scripts.push_back(&script);
    std::map<const Script *, QSet<QString>> scriptReached;
    for (const Script *each : scripts) {
        const Script &script = *each;
        Session session(fixture, kKinds[script.kind], script.seed);
        ASSERT_TRUE(session.isOpen());
        session.setComparing(false);
        // Each script is told on its own: one that fails leaves the others to run.
        const int failed = session.run(script.steps);
        EXPECT_EQ(failed, 0) << "script of seed " << script.seed << ":\n"
                             << session.log().join(u'\n').toStdString() << "\n"
                             << session.mismatch.toStdString();
        // A script's step that does nothing proves nothing.
        const QStringList idle = session.log().filter(QStringLiteral(" (nothing)"));
        EXPECT_TRUE(failed || idle.isEmpty()) << "script of seed " << script.seed << ":\n"
                                              << idle.join(u'\n').toStdString();
        scriptReached[each] = session.reached();
    }
    RecordSubscriptions::noteSites(false);
    QStringList sites = RecordSubscriptions::sites();
    sites.sort();
    if (QCoreApplication::arguments().contains(QStringLiteral("--switch-off-list"))) {
        for (const QString &site : sites)
            std::cout << site.toStdString() << "\n";
    }
    if (checking) {
        // The followers are the rows of followers.def: every one is built and
        // compared by the sessions, and told of a row of each table it follows.
        EXPECT_EQ(RecordSubscriptions::notBuilt().join(u'\n').toStdString(), "")
            << "no session built these followers";
        EXPECT_EQ(sites.filter(QRegularExpression(QStringLiteral("^unnamed "))).join(u'\n').toStdString(), "")
            << "these subscriptions name no follower";
        // A follower that follows another table for each of its windows is a
        // site for each: every one is noted, so that each can be switched off.
        QStringList unnoted;
        for (const char *site : kVariantSites) {
            if (!sites.contains(QLatin1String(site)))
                unnoted << QLatin1String(site);
        }
        for (const char *site : kCardSites) {
            if (!sites.contains(QLatin1String(site)))
                unnoted << QLatin1String(site);
        }
        EXPECT_EQ(unnoted.join(u'\n').toStdString(), "") << "no session subscribed from these sites";
        QStringList unchanged = RecordSubscriptions::notChanged();
        unchanged.sort();
        EXPECT_EQ(unchanged.join(u'\n').toStdString(), "") << "followed tables (\"Follower table\") no step changes";
    }
    if (QCoreApplication::arguments().contains(QStringLiteral("--switch-off-list"))
        || asked == QLatin1String("none"))
        return;
    QStringList sample;
    if (asked == QLatin1String("all")) {
        // --switch-off-part=K/N: every N-th site from the K-th, for N
        // processes that share the whole check.
        const QStringList part = argumentText(QStringLiteral("switch-off-part")).split(u'/');
        const int parts = part.size() == 2 ? std::max(1, part[1].toInt()) : 1;
        const int first = part.size() == 2 ? part[0].toInt() : 0;
        for (qsizetype each = first; each < sites.size(); each += parts)
            sample << sites[each];
    } else if (!asked.isEmpty()) {
        sample << asked;
    } else {
        const QString commit = argumentText(QStringLiteral("switch-off-commit"));
        const int seed = argumentValue(QStringLiteral("switch-off-seed"), int(commitSeed(commit) % 100000));
        QRandomGenerator pick{quint32(seed)};
        while (sample.size() < std::min<qsizetype>(kSample, sites.size())) {
            const QString site = sites[pick.bounded(int(sites.size()))];
            if (!sample.contains(site))
                sample << site;
        }
        if (sampled >= 0)
            sample = sample.mid(sampled, 1);
        std::cout << "switch-off commit " << (commit.isEmpty() ? "(none)" : commit.toStdString()) << ", seed "
                  << seed << "\n";
    }
    QStringList notCaught;
    for (const QString &site : sample) {
        RecordSubscriptions::switchOff(site);
        // The scripts first (they are short), then the random sessions.
        std::string caughtBy;
        for (const Script *each : scripts) {
            const Script &script = *each;
            if (!scriptReached[each].contains(site))
                continue;
            const int withheld = RecordSubscriptions::withheld();
            Session run(fixture, kKinds[script.kind], script.seed);
            ASSERT_TRUE(run.isOpen());
            run.setComparingEachWindow(true);
            run.compareOnceWithheldSince(withheld);
            if (const int step = run.run(script.steps)) {
                caughtBy = "script of seed " + std::to_string(script.seed) + ", step " + std::to_string(step);
                break;
            }
        }
        for (int session = 0; session < kSwitchedOffSessions && caughtBy.empty(); ++session) {
            const int kind = session % int(std::size(kKinds));
            const quint32 seed = quint32(1 + session);
            if (const auto noted = sessionReached.find({kind, seed});
                noted != sessionReached.end() && !noted->second.contains(site))
                continue;
            const int withheld = RecordSubscriptions::withheld();
            Session run(fixture, kKinds[kind], seed);
            ASSERT_TRUE(run.isOpen());
            run.compareOnceWithheldSince(withheld);
            if (run.run())
                caughtBy = "session " + std::to_string(session + 1);
        }
        RecordSubscriptions::switchOff(QString());
        std::cout << (caughtBy.empty() ? "NOT caught " : "caught ") << site.toStdString();
        if (!caughtBy.empty())
            std::cout << " (" << caughtBy << ")";
        std::cout << std::endl;
        if (caughtBy.empty())
            notCaught << site;
    }
    EXPECT_TRUE(notCaught.isEmpty()) << "switched off, these let every view follow the file:\n"
                                     << notCaught.join(u'\n').toStdString();
}
